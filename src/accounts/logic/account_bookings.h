#pragma once

// The bookings that belong to no project: transfers, money from old projects, and budgets.
//
// A new booking is stored at once, without an amount: insert a row with the values of its new...
// function. When the clerk saves, hand the row with the entries to its save... function instead of
// storing the buffer; on success discard the buffer and read the row again. Each save is one
// transaction. The checks and limits for the boxes are in account_limits.h.

#include "store/store.h"

namespace fondara {

// A transfer between payable profiles or years: two rows of `bpktoprofil`, and no stored total.

/// Refuses when the profile has nothing to transfer.
Result<Assignments> newTransfer(Store& store, int jahr, int kpId);
/// From `kp_id` in `hhj_id` to `gkto_id` in `thhj_id`. The access level needs right 26.
Outcome saveTransfer(Store& store, int levelId, const Row& entered);

// Money that comes back from an old project: a row of `bpktoprofil`.

Assignments newOldProjectBooking(int jahr, int kpId);
/// Into `gkto_id` in `hhj_id`. Recomputes the profile's year, and raises the booked totals of the
/// profile, its group account and the year. The access level needs right 29.
Outcome saveOldProjectBooking(Store& store, int levelId, const Row& entered);
/// The title follows the note, also when that is changed later.
QString oldProjectTitle(const QString& note);

// The budget of a profile, out of that of its group account: a row of `bpktoprofil`, and no
// stored total. A negative one gives money back.

Assignments newProfileBudget(Store& store, int jahr, int kpId);
Outcome saveProfileBudget(Store& store, const Row& entered);

// The budget of a group account: a row of `bpbgfmag`. It has no limit, and moves the stored
// budgets of the group account and the year.

Assignments newGroupBudget(int jahr, int fmagId);
Outcome saveGroupBudget(Store& store, const Row& entered);
void deleteGroupBudget(Store& store, int id);

/// The first entry that a budget booking of either table lacks, for the focus; else null.
const Field* missingBudgetEntry(const Row& entered);

} // namespace fondara
