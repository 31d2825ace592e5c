#pragma once

// Keeps the shared cursors of the accounts in step with what a form has stored.

#include "shell/logic/app.h"

namespace fondara {

/// The totals of that year, in whichever cursors are open. Current rows and entries stay.
void rereadYearTotals(App& app, int jahr);
/// The open cursors that list accounts, after accounts have been made, renamed or removed.
void rereadAccountLists(App& app);

/// Of the rows that match, also those that the filter hides.
std::vector<int> keysIn(const Cursor& cursor, const Predicate& which = {});

} // namespace fondara
