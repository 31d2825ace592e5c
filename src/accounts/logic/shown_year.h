#pragma once

// An account that is shown in a year for which it has no row of totals gets one, even where the
// table of budget years lacks that year. Each tells whether it added a row.

#include "store/store.h"

namespace fondara {

bool addShownGroupYear(Store& store, int jahr, int fmagId);
bool addShownProfileYear(Store& store, int jahr, int kpId);

} // namespace fondara
