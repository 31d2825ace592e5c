#pragma once

#include "framework/base_form.h"

namespace fondara {

/// Which urgencies belong to which project category. It starts on the current project's.
class Vkpadlk : public BaseForm
{
public:
    explicit Vkpadlk(Desk& desk);

private:
    int m_katId;
};

} // namespace fondara
