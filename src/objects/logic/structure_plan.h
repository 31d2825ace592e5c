#pragma once

// Copying between the planned and the live links of the regional structure. A link of 0 is copied
// like any other. Each function is one transaction, and tells whether it has changed a link.

#include "base/progress.h"
#include "store/store.h"

namespace fondara {

/// Makes the plan the live structure.
bool transferPlan(Store& store, const Progress& progress = {});
/// Starts the plan anew from the live structure.
bool copyStructureIntoPlan(Store& store, const Progress& progress = {});

} // namespace fondara
