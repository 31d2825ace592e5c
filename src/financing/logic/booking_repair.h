#pragma once

// The steps of the daily maintenance that mend the two booking logs. They look at the bookings
// that are dated in `years`, or at the plans that begin in them.

#include "accounts/logic/years.h"
#include "store/store.h"

namespace fondara {

/// Deletes the bookings of plans that have no amount or no position, and fills missing links.
void repairAccountLog(Store& store, Years years);

/// Fills missing links. A booking without a position stays.
void repairSectionLog(Store& store, Years years);

/// Where only one of two twins is cancelled, cancels the other. Their links must be complete.
void cancelTwins(Store& store, Years years);

/// Books the reservation or approval of every position that has no booking at all.
void addMissingPlanBookings(Store& store, Years years);

} // namespace fondara
