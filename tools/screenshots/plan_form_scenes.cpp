#include "financing/tables/positions.h"
#include "projects/tables/sections.h"
#include "screenshots/scenes.h"

SCENE(fiplan)
{
    using namespace fondara;
    using db::bgabschnitte, db::bgprojekte, db::fiplakopf;

    const auto open = [&](Planstatus status) {
        ui.run([&] {
            App& app = ui.app();
            std::tie(app.nFpId, app.nBaId, app.nProjektId, app.nObjId) = app.data().one(
                from(fiplakopf)
                    .join(bgabschnitte, bgabschnitte.lfdnr == fiplakopf.ba_id)
                    .join(bgprojekte, bgprojekte.lfdnr == bgabschnitte.proj_id)
                    .where(fiplakopf.status == status)
                    .orderBy({descending(fiplakopf.fende - fiplakopf.fstart), fiplakopf.lfdnr}),
                fiplakopf.lfdnr, bgabschnitte.lfdnr, bgprojekte.lfdnr, bgprojekte.obj_id);
        });
        ui.open("fiplan", {false, 1});
    };

    open(Planstatus::Vorschlag);
    ui.press("Down");
    camera.shoot("vorschlag");
    ui.toolbar("cmd_cancel");

    open(Planstatus::Genehmigt);
    camera.shootPages();
}
