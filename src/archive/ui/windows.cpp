/*
 * Enters five window classes of the archive in the registry, each under a fixed lower-case name
 * that has to differ from the class name only in case.
 */
#include "archive/ui/windows.h"

#include "archive/ui/archiv_verw.h"
#include "archive/ui/dmm.h"
#include "archive/ui/image_zoom.h"
#include "archive/ui/read_registry.h"
#include "archive/ui/wv_liste.h"
#include "framework/registry.h"

namespace fondara {

void registerArchiveWindows(Registry& registry)
{
    registry.add<ArchivVerw>("archivverw");
    registry.add<Dmm>("dmm");
    registry.add<WvListe>("wvliste");
    registry.add<ReadRegistry>("readregistry");
    registry.add<ImageZoom>("imagezoom");
}

} // namespace fondara
