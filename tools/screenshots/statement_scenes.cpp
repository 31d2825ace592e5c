#include "costs/tables/statements.h"
#include "projects/tables/projects.h"
#include "screenshots/scenes.h"

namespace {

/// The first statement that is booked valid, or the first that is not.
void openStatement(fondara::WindowDriver& ui, bool isValid)
{
    using namespace fondara;
    using db::bgprojekte, db::kf;
    ui.run([&] {
        App& app = ui.app();
        std::tie(app.nKfId, app.nProjektId, app.nObjId) = app.data().one(
            from(kf).join(bgprojekte, bgprojekte.lfdnr == kf.proj_id).where(kf.gueltig == isValid),
            kf.lfdnr, bgprojekte.lfdnr, bgprojekte.obj_id);
    });
    ui.open("kf", {false});
}

} // namespace

SCENE(kf)
{
    const auto open = [&](bool isValid) { openStatement(ui, isValid); };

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

SCENE(frmfma)
{
    // The account picker beside a statement that is not yet valid, made the active window.
    openStatement(ui, false);
    ui.click("Cbbase3");
    ui.run([&] {
        if (fondara::BaseForm* picker = ui.desk().findForm("frmFMA"))
            ui.desk().activate(*picker);
    });
}
