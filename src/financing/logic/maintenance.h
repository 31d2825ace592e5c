#pragma once

// The daily maintenance. It deletes rows that have lost their parent, mends links and
// cancellations that disagree, books what approved and reserved plans lack, and recomputes the
// totals of the accounts; not those of positions, plans or projects.
//
// Each step is a transaction and takes a fixed number of statements. A run that breaks off is
// completed by the next, and a run after a complete one changes nothing.

#include "accounts/logic/years.h"
#include "base/progress.h"
#include "store/store.h"

namespace fondara {

/// For the rows of the given years, as the options window asks for it.
void datenpflege(Store& store, Years years, const Progress& progress = {});

/// At the first start of a day: for last year to next year. The snapshot is the caller's next step.
void dailyDatenpflege(Store& store, const Progress& progress = {});

} // namespace fondara
