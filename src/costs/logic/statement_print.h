#pragma once

// The printout of a statement, report id 28: the data methods `kf` and `kfp` of the print form,
// and the layout that the installation ships for it.

#include "office/report/layout.h"
#include "shell/logic/app.h"

namespace fondara {

/// The report id of the statement form.
inline constexpr int statementReportId = 28;
/// The layout file of the statement in the report folder.
inline constexpr const char* statementLayoutFile = "KF.FRX";

/// Fills `kfprint` from the open statement: the amounts of the deficit by group account and year,
/// the closing text, the copies and the resubmission. Leaves it selected on its first row.
void kfPrintData(App& app);

/// Fills `kffp` from the account years that the plan form has worked on; one blank row when there
/// is none, so that the layout prints its frame. Leaves it selected on its first row.
void kfpPrintData(App& app);

/// The layout of the statement: its head from `kfv`, then the rows of `kfprint`.
report::Layout statementLayout();

} // namespace fondara
