#pragma once

#include "financing/ui/plan_form/plan_entries.h"
#include "framework/form_lu.h"
#include "framework/grid/grid.h"

namespace fondara {

/// The grid in which the clerk enters the amounts of the current row of `plans`.
Grid& entryGrid(FormLu& form, PlanEntries& entries, const Cursor& plans);

/// The balance of a row of `ve2fma`. An account that is not payable has none.
Money kontostand(const Row& entryRow);

} // namespace fondara
