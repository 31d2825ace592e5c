#include "financing/ui/windows.h"

#include "framework/registry.h"

namespace fondara {

void registerFinancingWindows(Registry&) {}

} // namespace fondara
