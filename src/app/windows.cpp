/*
 * Fills one registry with the windows of ten subsystems, each through its own function, the shell
 * first and the archive last. The Application constructor calls it, so the windows are known
 * before the session starts or a first window opens.
 */
#include "app/windows.h"

#include "accounts/ui/windows.h"
#include "admin/ui/windows.h"
#include "archive/ui/windows.h"
#include "costs/ui/windows.h"
#include "evaluations/ui/windows.h"
#include "exports/ui/windows.h"
#include "financing/ui/windows.h"
#include "objects/ui/windows.h"
#include "projects/ui/windows.h"
#include "shell/ui/session.h"

namespace fondara {

void registerWindows(Registry& registry)
{
    registerShellWindows(registry);
    registerObjectWindows(registry);
    registerAccountWindows(registry);
    registerProjectWindows(registry);
    registerFinancingWindows(registry);
    registerCostWindows(registry);
    registerAdminWindows(registry);
    registerEvaluationWindows(registry);
    registerExportWindows(registry);
    registerArchiveWindows(registry);
}

} // namespace fondara
