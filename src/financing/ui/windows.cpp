#include "financing/ui/windows.h"

#include "financing/ui/buchung.h"
#include "framework/registry.h"

namespace fondara {

void registerFinancingWindows(Registry& registry)
{
    registry.add<Buchung>("buchung");
}

} // namespace fondara
