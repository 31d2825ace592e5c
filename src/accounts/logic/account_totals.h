#pragma once

// The one definition of the totals on each level. Windows use account_sums.h.

#include "accounts/logic/years.h"
#include "store/totals.h"

namespace fondara {

/// Which profiles or group accounts take part: a condition on any column that holds their keys.
using AccountChoice = std::function<Predicate(const Column<int>& id)>;

AccountChoice everyAccount();
AccountChoice oneAccount(int id);
AccountChoice profilesOf(AccountChoice groups);

Totals profileTotals(Years years, const AccountChoice& profiles);
Totals groupTotals(Years years, const AccountChoice& groups);
Totals yearTotals(Years years);

} // namespace fondara
