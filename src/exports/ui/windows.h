/*
 * Declares the function that adds the export form to the registry.
 */
#pragma once

#include "framework/registry.h"

namespace fondara {

void registerExportWindows(Registry& registry);

} // namespace fondara
