#pragma once

#include "store/store.h"

namespace fondara {

/// What a new data store needs for the accounts: the root of their tree, and the budget years.
void addAccountsRows(Store& store);

/// No window creates a budget year, so the set-up keeps those from five years back to ten ahead.
/// The accounts get their rows in the years that it adds.
void addMissingBudgetYears(Store& store);

} // namespace fondara
