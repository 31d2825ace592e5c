#include "accounts/ui/windows.h"

#include "framework/registry.h"

namespace fondara {

void registerAccountWindows(Registry&) {}

} // namespace fondara
