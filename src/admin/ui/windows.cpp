/*
 * Adds the admin windows Bibliothek and Optionen to the registry under their lower-case names.
 */
#include "admin/ui/windows.h"

#include "admin/ui/bibliothek.h"
#include "admin/ui/optionen.h"

namespace fondara {

void registerAdminWindows(Registry& registry)
{
    registry.add<Bibliothek>("bibliothek");
    registry.add<Optionen>("optionen");
}

} // namespace fondara
