#pragma once

// Takes building objects over from the data folder of an outside object management.

#include "base/progress.h"
#include "store/store.h"

namespace fondara {

/// Whether the folder holds both "objekte.dbf" and "sysid.dbf".
bool hasFremdObjekte(const QString& folder);

/// Adds the objects whose numbers are not yet known, field by field of the same name, and gives
/// their numbers. It changes no known object. Without the two files it does nothing, and when
/// either is damaged it says so and imports nothing.
Result<std::vector<int>> fremdObjektAbgleich(Store& store, const QString& folder,
                                             const Progress& progress = {});

} // namespace fondara
