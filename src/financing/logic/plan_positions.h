#pragma once

#include "financing/logic/plan_draft.h"

namespace fondara {

/// The part of a plan's save that writes the entries into its positions and sums them up in the
/// plan, as `target` wants them. A changed amount of a plan that stays approved is booked as a
/// correction. Gives the keys of those corrections in the section log, and puts into `stored`,
/// when given, the positions of the entries that take part as they are now stored, by key.
///
/// Call it inside a transaction, which a failure must roll back.
Result<std::vector<int>> savePositions(Store& store, const Row& plan, Planstatus target,
                                       std::vector<PlanEntry>& entries,
                                       std::vector<Row>* stored = nullptr);

/// Deletes positions with their section-log bookings, approvals, corrections and reservations.
void removePositions(Store& store, const std::vector<int>& positionIds);

/// The answer to a save that would override what another workstation has made of the plan.
Failure planChangedElsewhere();

} // namespace fondara
