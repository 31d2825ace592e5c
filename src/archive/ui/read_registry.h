#pragma once

#include "framework/base_form.h"

namespace fondara {

/// Starts an office program for a new file, which the clerk then links into the archive.
class ReadRegistry : public BaseForm
{
public:
    ReadRegistry(Desk& desk, const Arguments& arguments);

    void runApp();

private:
    int m_chosen = 0;
};

} // namespace fondara
