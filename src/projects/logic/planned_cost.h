#pragma once

#include "store/store.h"

namespace fondara {

struct PhasenCheck
{
    bool isSummed = false;   ///< the planned cost comes from the cost positions and is not typed
    int defaultPosition = 0; ///< the cost position that the check has added
};

/// Where cost positions are recorded, brings the planned cost of a section in its main financing
/// in step with them: it is raised to their sum, or a default position takes up what none covers.
PhasenCheck phasenCheck(Store& store, int sectionId);

} // namespace fondara
