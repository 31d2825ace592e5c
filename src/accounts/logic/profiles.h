#pragma once

// Making and removing profiles and group accounts. Each command is one transaction, and keeps the
// year rows and the account tree in step.

#include "base/result.h"
#include "store/store.h"

namespace fondara {

/// Places the type under the group account, and gives the profile, also one that was there.
/// Refuses unless both are payable or neither is.
Result<int> addKp(Store& store, int fmagId, int fmaId);

/// Refuses while a booking, even a cancelled one, or a financing position names the profile. The
/// refusal for a position has no message. A booking that was begun and never saved does not count,
/// and goes with the profile.
Outcome loeschFreigabeKp(Store& store, int kpId);
/// After that check; its year rows, managers, locks and rights go with it.
Outcome deleteKp(Store& store, int kpId);

/// Refuses while one of its profiles could not be removed.
Outcome loeschFreigabeGk(Store& store, int fmagId);
/// After that check; its profiles, year rows and budget bookings go with it.
Outcome deleteGk(Store& store, int fmagId);

/// Lets everything that names the old profile name the new one. Both profiles stay, and no stored
/// total changes. Where both have a row for one year or one clerk, that of the new one is kept.
void kontenuebernahme(Store& store, int oldKpId, int newKpId);

/// The clerks who have a right to the profile, and all financial clerks.
std::vector<int> entitledClerks(Store& store, int kpId);
/// From now on exactly `clerks` have a right of their own.
Outcome saveKpRechte(Store& store, int kpId, const std::vector<int>& clerks);

/// The rows of `ktofuehrer` that the lists of a year show: those that begin or end in it.
Predicate managersOf(int kpId, int jahr);

} // namespace fondara
