/*
 * Ties each account window class to the name under which the registry knows it. The single
 * function makes eleven add calls and keeps nothing itself, so an account window joins the program
 * with one include above and one line in that function.
 */
#include "accounts/ui/windows.h"

#include "accounts/ui/buchungap.h"
#include "accounts/ui/buchungbg.h"
#include "accounts/ui/buchungfma.h"
#include "accounts/ui/fmagprofil.h"
#include "accounts/ui/fmaprofil.h"
#include "accounts/ui/hhj.h"
#include "accounts/ui/ktof.h"
#include "accounts/ui/ktoprofil.h"
#include "accounts/ui/ktosperre.h"
#include "accounts/ui/ktoverw.h"
#include "accounts/ui/ktoview.h"

namespace fondara {

void registerAccountWindows(Registry& registry)
{
    registry.add<KtoprofilForm>("ktoprofil");
    registry.add<HhjForm>("hhj");
    registry.add<FmagprofilForm>("fmagprofil");
    registry.add<FmaprofilForm>("fmaprofil");
    registry.add<KtofForm>("ktof");
    registry.add<KtosperreForm>("ktosperre");
    registry.add<BuchungFmaForm>("buchungfma");
    registry.add<BuchungApForm>("buchungap");
    registry.add<BuchungBgForm>("buchungbg");
    registry.add<KtoVerw>("ktoverw");
    registry.add<KtoView>("ktoview");
}

} // namespace fondara
