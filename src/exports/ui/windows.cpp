/*
 * Registers ExportForm under "export", the name its constructor passes to FormLu.
 */
#include "exports/ui/windows.h"

#include "exports/ui/export_form.h"
#include "framework/registry.h"

namespace fondara {

void registerExportWindows(Registry& registry)
{
    registry.add<ExportForm>("export");
}

} // namespace fondara
