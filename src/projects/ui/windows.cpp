#include "projects/ui/windows.h"

#include "framework/registry.h"

namespace fondara {

void registerProjectWindows(Registry&) {}

} // namespace fondara
