/*
 * Enters the project windows in the registry, each class under a fixed text key. The key stands
 * apart from the class name: renaming a class leaves it alone, while changing it affects whoever
 * asks for the old one.
 */
#include "projects/ui/windows.h"

#include "framework/registry.h"
#include "projects/ui/forms/bakst.h"
#include "projects/ui/forms/bgba.h"
#include "projects/ui/forms/kstposik.h"
#include "projects/ui/forms/projekt.h"
#include "projects/ui/forms/projfilter.h"
#include "projects/ui/forms/vkpadlk.h"
#include "projects/ui/main_window/projverw.h"

namespace fondara {

void registerProjectWindows(Registry& registry)
{
    registry.add<ProjVerw>("projverw");
    registry.add<Projekt>("projekt");
    registry.add<Bgba>("bgba");
    registry.add<Bakst>("bakst");
    registry.add<Kstposik>("kstposik");
    registry.add<Projfilter>("projfilter");
    registry.add<Vkpadlk>("vkpadlk");
}

} // namespace fondara
