/*
 * Enters the form FrmKf in the registry under "kf".
 */
#include "costs/ui/windows.h"

#include "costs/ui/kf_form.h"
#include "framework/registry.h"

namespace fondara {

void registerCostWindows(Registry& registry)
{
    registry.add<FrmKf>("kf");
}

} // namespace fondara
