#pragma once

#include "store/store.h"

namespace fondara {

/// The deletion check: refuses a row of `relation` that another table still refers to. A relation
/// that the check does not know is never protected.
Outcome loeschFreigabe(Store& store, const Relation& relation, int key);

} // namespace fondara
