#pragma once

#include "framework/base_form.h"

namespace fondara {

/// Clears the local folder of the workstation whose number the clerk types.
class CleanApForm : public BaseForm
{
public:
    explicit CleanApForm(Desk& desk);

private:
    int m_workstation = 0;
};

} // namespace fondara
