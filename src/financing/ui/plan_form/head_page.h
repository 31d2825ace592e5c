#pragma once

#include "framework/layout.h"
#include "shell/logic/app.h"

namespace fondara {

/// The first page of the plan form: clerks, dates and totals of the current row of `plans`, and
/// its positions as they are stored. `corrections` gives the plan's total of those.
Item headPage(App& app, Cursor& plans, Cursor& positions, std::function<Money()> corrections);

} // namespace fondara
