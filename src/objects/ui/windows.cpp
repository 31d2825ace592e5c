#include "objects/ui/windows.h"

#include "framework/registry.h"

namespace fondara {

void registerObjectWindows(Registry&) {}

} // namespace fondara
