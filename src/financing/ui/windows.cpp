#include "financing/ui/windows.h"

#include "financing/ui/buchung.h"
#include "financing/ui/plan_form/fiplan.h"
#include "framework/registry.h"

namespace fondara {

void registerFinancingWindows(Registry& registry)
{
    registry.add<Buchung>("buchung");
    registry.add<FrmFiPla01>("fiplan");
}

} // namespace fondara
