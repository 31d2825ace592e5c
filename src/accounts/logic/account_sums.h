#pragma once

// The totals of the budget years. A profile's come from its bookings and valid locks; a group
// account's from its budget bookings and the STORED totals of its profiles; a year's from the
// STORED totals of its payable group accounts. So recompute from the bottom up.
//
// Each recomputation is one statement, writes only the rows that differ, and creates none.

#include "accounts/logic/years.h"
#include "accounts/tables/budget_year.h"
#include "store/store.h"

namespace fondara {

// All accounts of a level: the daily maintenance, and the button of the account management.

enum class DeletedYears { Include, Skip };

void sumFmaHhj(Store& store, Years years);
/// Leaves the count `anzfma` as it is.
void sumFmagHhj(Store& store, Years years);
/// Rounds to whole units.
void sumHhj(Store& store, Years years, DeletedYears deleted = DeletedYears::Include);

// What one form shows.

void refHhjfma(Store& store, int jahr, int kpId);
/// Every profile of the group account.
void refHhjfmaOfGroup(Store& store, int jahr, int fmagId);
/// Also counts the profiles.
void refHhjfmag(Store& store, int jahr, int fmagId);
/// Keeps the cents. Also fills an empty period, and turns one that runs backwards.
void refHhj(Store& store, int jahr);

// The same totals without storing them, in a row of `hhj_fma`, `hhj_fmag` or `hhj` that holds
// nothing else. They are 0 where the table has no such row.

Row sumHhjfma(Store& store, int jahr, int kpId);
Row sumHhjfmag(Store& store, int jahr, int fmagId);
Row sumHhjYear(Store& store, int jahr);

// A level together with those below it, straight from the bookings. These leave the locked
// amounts of profiles and group accounts, and the reserved total of the year, as they are.

void rebuildHhjfma(Store& store, int jahr, int kpId);
void rebuildHhjfmag(Store& store, int jahr, int fmagId);
void rebuildHhj(Store& store, int jahr);

// The totals over all years, in `ktoprofil` and `fmag`.

/// Every profile of the group account, from its rows of `hhj_fma`.
void refFmaprofil(Store& store, int fmagId);
/// The group account, from its profiles.
void refFmag(Store& store, int fmagId);

/// Deletes the year rows of profiles that are gone, or whose group account or type is.
void packVe2fma(Store& store);

} // namespace fondara
