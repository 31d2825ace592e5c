#pragma once

#include "store/store.h"

namespace fondara {

/// Stores a new construction section with the defaults of its project, and gives its key. A form
/// first makes sure that it has no unsaved record, and afterwards sets `nBaId`.
Result<int> makeNeuBA(Store& store, int projectId);

} // namespace fondara
