/*
 * Enters the window classes of the object module in the registry that the caller passes in, each
 * under a lower-case name. A new window needs its include and its own add() line here.
 */
#include "objects/ui/windows.h"

#include "objects/ui/adressenvk.h"
#include "objects/ui/bestand.h"
#include "objects/ui/grafik.h"
#include "objects/ui/makestru.h"
#include "objects/ui/objekt.h"
#include "objects/ui/objlist.h"
#include "objects/ui/suchobj.h"

namespace fondara {

void registerObjectWindows(Registry& registry)
{
    registry.add<AdressenVk>("objektadressen");
    registry.add<Bestand>("bestand");
    registry.add<Grafik>("grafik");
    registry.add<MakeStru>("makestru");
    registry.add<Objekt>("objekt");
    registry.add<ObjListe>("objlist");
    registry.add<SuchObj>("suchobj");
}

} // namespace fondara
