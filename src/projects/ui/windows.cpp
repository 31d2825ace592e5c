#include "projects/ui/windows.h"

#include "framework/registry.h"
#include "projects/ui/main_window/projverw.h"

namespace fondara {

void registerProjectWindows(Registry& registry)
{
    registry.add<ProjVerw>("projverw");
}

} // namespace fondara
