#pragma once

// The life of a plan: proposal -> planning (reserved or not) -> approved -> settled. The clerk
// chooses a status, which only prepares the move, and the next save performs it:
//
//     PlanDraft draft = loadPlanDraft(store, planId);
//     chooseStatus(store, draft, Planstatus::Genehmigt, isFinanceClerk);
//     checkApproval(draft, planRow);       // then "Soll der Finanzierungsplan genehmigt werden?"
//     saveFiPlan(store, draft);
//     sumSectionAndProject(store, baId);   // or saveFiPlan(store, draft, true)
//
// Each command is one transaction. When it fails, neither the store nor the draft has changed.

#include "financing/logic/plan_draft.h"

namespace fondara {

/// Refuses a move that is not allowed. Otherwise it may save the entries under the stored status,
/// and presets the planned amounts and the reservation (a finance clerk, right 35, reserves).
Outcome chooseStatus(Store& store, PlanDraft& draft, Planstatus status, bool isFinanceClerk);

/// Saving the draft would be an approval, which the clerk must confirm first.
bool isApproval(const PlanDraft& draft);
/// The test that comes before that question, on the plan's row as the form has read it. The save
/// makes it again on the stored row.
Outcome checkApproval(const PlanDraft& draft, const Row& plan);

/// Writes the entries into the positions, stores the chosen status and books what it calls for.
/// An approval also raises the approved totals of the account years and the section's phase.
/// With `withTotals` the section and its project are summed up in the same transaction.
Outcome saveFiPlan(Store& store, PlanDraft& draft, bool withTotals = false);

/// Whether the approval may be withdrawn: only of the section's last plan, and only while the
/// section log holds no booking of it, not even a cancelled one.
bool changeStatusCheck(Store& store, int planId, const std::vector<int>& ignoredBookings = {});

/// Refuses to settle the plan while a cost position of its phase is open.
Outcome fpAbrechnungsFreigabe(Store& store, int planId);

} // namespace fondara
