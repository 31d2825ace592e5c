#pragma once

#include "accounts/logic/section_list.h"

namespace fondara {

class Sheet;

/// What one profile finances in one budget year.
struct AccountYear
{
    int jahr;
    int kpId;
    Money budget;
    std::vector<Row> sections;  ///< of `kp_ba_list`; at least one
    std::vector<Row> positions; ///< of `hhj_fppliste`
    std::vector<Row> profiles;  ///< of `kp_ktosum`
};

/// Lays the year out as the "ALPHA Liste": a row for each section, with the budget that is left
/// after it, and a column for each other profile that helps to finance them. `beginsRow` is told
/// the number of each section's row.
void writeAlphaSheet(Sheet& sheet, const AccountYear& year, const MonumentMarks& monuments,
                     const std::function<void(int row)>& beginsRow);

} // namespace fondara
