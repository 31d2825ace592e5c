#include "admin/ui/windows.h"

#include "admin/ui/bibliothek.h"

namespace fondara {

void registerAdminWindows(Registry& registry)
{
    registry.add<Bibliothek>("bibliothek");
}

} // namespace fondara
