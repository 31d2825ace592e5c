#pragma once

// The bookings that saving a plan writes. These are steps of that save and run in its transaction.

#include "financing/logic/plan_draft.h"
#include "financing/tables/bookings.h"

namespace fondara {

struct PositionAmount
{
    Row position;
    Money amount;
};

/// A row of the section log against the position, not yet stored.
Row sectionBooking(Store& store, const Row& position, Buchungsart kind, Money amount);
/// A row of the account log against the position, not yet stored.
Row accountBooking(Store& store, const Row& position, Buchungsart kind, Money amount);

/// Deletes every booking of the plan from both logs, cancelled or not.
void deleteFpBuchungen(Store& store, int planId);

/// One reservation for each position.
void reserviereFiPlan(Store& store, const Row& plan);

/// One approval for each of the plan's `positions`, as just stored, with an approved amount; an
/// account that is not payable pays out at once. Raises the approved totals of the account years
/// and moves the section on to the next phase. Dating the plan is the caller's, with its status.
void genehmigeFiPlan(Store& store, const Row& plan, const std::vector<Row>& positions);

/// A correction in each log for each amount. Gives the keys of those in the section log.
std::vector<int> korrekturFiPos(Store& store, const Row& plan,
                                const std::vector<PositionAmount>& corrections);

} // namespace fondara
