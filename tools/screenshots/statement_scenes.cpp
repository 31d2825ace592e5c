#include "costs/tables/statements.h"
#include "projects/tables/projects.h"
#include "screenshots/scenes.h"

SCENE(kf)
{
    using namespace fondara;
    using db::bgprojekte, db::kf;

    const auto open = [&](bool isValid) {
        ui.run([&] {
            App& app = ui.app();
            std::tie(app.nKfId, app.nProjektId, app.nObjId) =
                app.data().one(from(kf)
                                   .join(bgprojekte, bgprojekte.lfdnr == kf.proj_id)
                                   .where(kf.gueltig == isValid),
                               kf.lfdnr, bgprojekte.lfdnr, bgprojekte.obj_id);
        });
        ui.open("kf", {false});
    };

    open(true);
    ui.turnTo("pgPositionen");
    camera.shoot("gueltig");
    ui.toolbar("cmd_cancel");

    open(false);
    ui.click("Cbbase3");
    camera.shoot("auswahl");
    ui.click("Cbbase3");
    camera.shootPages();
    ui.turnTo("pgKopf");
    ui.turnTo("pgPositionen");
    camera.shoot("positionen");
}
