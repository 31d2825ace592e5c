#pragma once

// The columns of the lists of the account management and the account viewer.

#include "accounts/logic/section_list.h"
#include "framework/grid/grid_column.h"

namespace fondara::accountLists {

using Columns = std::vector<GridColumn>;

/// Over `vhhj`.
Columns years();
/// Over `ve1fmag`: one group account through the years, and all of them in one year.
Columns groupYears();
Columns groups();
/// Likewise over `ve2fma`.
Columns profileYears();
Columns profiles();
/// Over `vktof`.
Columns managers();

/// Over `sbkpviewlst`.
Columns clerksAccounts();
/// Over `kp_ba_list`.
Columns sections(MonumentMarks monuments);
/// Over `kp_ktosum`.
Columns distribution();

} // namespace fondara::accountLists
