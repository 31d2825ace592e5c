/*
 * Shows the fiplan form for three plans: a proposal, one with a phase above zero, and an approved
 * one in phase zero. The local open() finds a plan by predicate, sets its ids on App and opens the
 * form. The first two are cancelled before the next is opened.
 */
#include "financing/tables/positions.h"
#include "projects/tables/sections.h"
#include "screenshots/scenes.h"

SCENE(fiplan)
{
    using namespace fondara;
    using db::bgabschnitte, db::bgprojekte, db::fiplakopf;

    const auto open = [&](const Predicate& which) {
        ui.run([&] {
            App& app = ui.app();
            // The tied ids must stand in the order of the columns selected below. The longest span
            // wins, so 6 beats 3, and lfdnr settles ties.
            std::tie(app.nFpId, app.nBaId, app.nProjektId, app.nObjId) = app.data().one(
                from(fiplakopf)
                    .join(bgabschnitte, bgabschnitte.lfdnr == fiplakopf.ba_id)
                    .join(bgprojekte, bgprojekte.lfdnr == bgabschnitte.proj_id)
                    .where(which)
                    .orderBy({descending(fiplakopf.fende - fiplakopf.fstart), fiplakopf.lfdnr}),
                fiplakopf.lfdnr, bgabschnitte.lfdnr, bgprojekte.lfdnr, bgprojekte.obj_id);
        });
        ui.open("fiplan", {false, 1});
    };

    open(fiplakopf.status == Planstatus::Vorschlag);
    ui.press("Down");
    camera.shoot("vorschlag");
    ui.toolbar("cmd_cancel");

    open(fiplakopf.fiphase > 0);
    ui.turnTo("Finanzierungsplan");
    camera.shoot("nachfinanzierung");
    ui.toolbar("cmd_cancel");

    open(fiplakopf.status == Planstatus::Genehmigt && fiplakopf.fiphase == 0);
    camera.shootPages();
}
