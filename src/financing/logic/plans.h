#pragma once

// Creating and deleting plans and their positions. Each command is one transaction.

#include "store/store.h"

namespace fondara {

/// Sets the section's phase to the number of its approved and settled plans, and gives it.
int checkFiPhasePlausib(Store& store, int sectionId);

/// The section's first plan of that phase; 0 when there is none.
int planOfPhase(Store& store, int sectionId, int phase);

/// The plan of the section's next phase, for the given years. A finance clerk (right 35) starts in
/// planning with a reservation, all others with a proposal. Refused when that phase has a plan.
Result<int> createPlan(Store& store, int sectionId, int firstYear, int lastYear,
                       bool isFinanceClerk);

/// A year before this one is none.
inline constexpr int firstBudgetYear = 1998;
/// Puts this year in place of a first or last year that is none.
void mendPlanYears(Store& store, int planId);

/// Refused while it has positions. Its account-log rows go with it, and the section's remaining
/// plans are numbered anew.
Outcome deletePlan(Store& store, int planId);

/// The test that comes before "Wollen sie die Finanzierungsposition löschen?".
Outcome checkDeletePosition(Store& store, int positionId);
/// Deletes it with its bookings, and recomputes the whole project.
Outcome deletePosition(Store& store, int positionId);

} // namespace fondara
