#pragma once

#include "store/store.h"

namespace fondara {

/// The catalog entry of the statement's printout.
void addCostsRows(Store& store);

} // namespace fondara
