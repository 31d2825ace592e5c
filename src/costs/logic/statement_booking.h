#pragma once

// Booking a statement valid: follow-up plans for its new follow-up positions, payouts,
// repayments and corrections for the changed ones, the frozen positions, the resubmission and
// the project's totals. All of it is one transaction.

#include "costs/logic/statement_opening.h"

namespace fondara {

/// Books the draft `work.kfId` with the figures of its head. Refuses a statement that another
/// workstation has booked or deleted meanwhile; then, as on any failure, neither the store nor
/// `work` has changed. On success the new follow-up positions carry their keys and plans, the
/// flags are cleared and the unmarked sections are gone from the working rows.
Outcome bookStatement(Store& store, StatementWork& work, const HeadFigures& figures);

/// "KF-Projekt: P" and "BA: B", without a blank between them, as the account log has it.
QString statementBookingTitle(Store& store, int sectionId);

/// The text of the resubmission entry: where the object is, and the project.
QString resubmissionText(Store& store, int projectId);

} // namespace fondara
