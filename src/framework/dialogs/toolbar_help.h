#pragma once

#include "framework/base_form.h"

namespace fondara {

/// Explains the buttons of the toolbars.
class ToolbarHelp : public BaseForm
{
public:
    explicit ToolbarHelp(Desk& desk);
};

} // namespace fondara
