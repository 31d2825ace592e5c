#pragma once

// What the data store's hook writes about a transaction, just before it commits.

#include "store/store.h"

namespace fondara {

/// One row of `aeprotokoll` for each record that was inserted, changed or deleted.
void recordChanges(Store& data, const std::vector<Change>& changes);

/// One row of `otvprot` for each node of the regional tree that the changes touch.
void recordTreeChanges(Store& data, const std::vector<Change>& changes);

} // namespace fondara
