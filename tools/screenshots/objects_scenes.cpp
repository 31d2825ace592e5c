/*
 * Leads the windows around objects, their inventory and their addresses to the states worth a
 * picture. Where a window depends on a current object, project or statement, the scene sets the
 * ids on App through ui.run() before it opens the form. Tree nodes are mostly reached by asking
 * the control for its child keys, so the scenes need not know the ids in the demo data.
 * chooseAssessedObject() and printPreview() hold the steps that several scenes share.
 */
#include "costs/tables/statements.h"
#include "framework/grid/grid.h"
#include "framework/tree/my_tree.h"
#include "objects/tables/din277.h"
#include "objects/tables/inventory.h"
#include "projects/tables/projects.h"
#include "screenshots/scenes.h"

using namespace fondara;

SCENE(objekt)
{
    ui.run([&] {
        // An object with rows in din277rm, so that the tree has parts to descend into; the minimum
        // makes the choice repeatable.
        ui.app().nObjId = ui.app().data().value(from(db::din277rm), minimum(db::din277rm.obj_id));
    });
    ui.open("objekt", {false, 1});
    camera.shootPages();
    ui.turnTo("pgFlaechen");
    const MyTree& parts = ui.control<MyTree>("din277tree");
    // Each click makes the node current, so the next round starts from it and goes one level
    // deeper: first child, its first child, and the first child of that.
    for (const char* level : {"baukoerper", "geschoss", "raum"}) {
        ui.clickNode("din277tree", parts.childKeys(parts.cKey()).value(0));
        camera.shoot(level);
    }
}

SCENE(makestru)
{
    ui.run([&] { ui.app().lRsPlanung = true; });
    ui.open("makestru");
    camera.shoot("dekanate");
    ui.choose("cbEbene", "Objekte mit Kirchengemeinden");
    // The last row lends its value to row 0: with five rows, the value of row 4 is chosen in row
    // 0. The grid must have a row, or the index becomes -1.
    const int last = ui.control<Grid>("grdobjektev").rows().count() - 1;
    ui.chooseInCell("grdobjektev", 0, "Kirchengemeinde",
                    ui.cell("grdobjektev", last, "Kirchengemeinde"));
    ui.toolbar("cmd_save");
    camera.shoot("objekte");
}

SCENE(suchobj)
{
    ui.open("suchobj", {0});
    camera.shoot();
    ui.fill("ort", "äh");
    ui.press("Tab");
    camera.shoot("gefiltert");
}

namespace {

/// The page of the standard layout of the active form's report id, in the preview.
/// The layout of that title, where the window's report has several.
void printPreview(WindowDriver& ui, Camera& camera, const QString& suffix,
                  const QString& layout = {})
{
    ui.toolbar("cmd_print");
    // Without a layout title, the row that the print form has selected itself is kept.
    if (!layout.isEmpty())
        ui.clickCell("lstBerichte", ui.rowOf("lstBerichte", "Berichtslayout", layout));
    ui.click("Option1");
    ui.click("cmdAusfuehren");
    // The page label holds "..." while the page count is pending. The wait ends after 100 rounds
    // of 20 ms, about two seconds, and the picture is then taken regardless.
    for (int wait = 0; wait < 100 && ui.text("lblSeite").contains("..."); ++wait)
        ui.wait(std::chrono::milliseconds(20));
    camera.shoot(suffix);
    // The first Esc leaves the preview, the second the print form, so the caller goes on in its
    // own window.
    ui.press("Esc");
    ui.press("Esc");
}

/// The object of the first estimate row, made current.
void chooseAssessedObject(WindowDriver& ui)
{
    ui.run([&] {
        ui.app().nObjId = ui.app().data().value(from(db::bkkstsch), minimum(db::bkkstsch.obj_id));
    });
}

} // namespace

SCENE(objektadressen)
{
    ui.run([&] {
        // Climbs from a statement to its project and on to the object, so that the three ids set
        // below belong together.
        Store& data = ui.app().data();
        const Row statement = data.first(db::kf).value();
        const Row project = data.find(db::bgprojekte, statement[db::kf.proj_id]).value();
        ui.app().nObjId = project[db::bgprojekte.obj_id];
        ui.app().nProjektId = project.key();
        ui.app().nKfId = statement.key();
    });
    ui.open("objektadressen", {int(Strukturebene::Kostenfeststellung),
                               "Adressverwaltung zur aktuellen Kostenfeststellung"});
    const MyTree& tree = ui.control<MyTree>("tvAdressen");
    // Takes the third child of the root and then the first child of that; at(2) needs at least
    // three children there.
    ui.clickNode("tvAdressen", tree.childKeys(tree.childKeys("0_00000000").at(2)).value(0));
    camera.shootPages();
    ui.turnTo("pgKomplett");
    printPreview(ui, camera, "bericht");
    ui.turnTo("pgDetails");
}

SCENE(bestand)
{
    chooseAssessedObject(ui);
    ui.open("bestand");
    camera.shoot("schaetzung");
    ui.toolbar("cb_din276");
    camera.shoot("katalog");
    // The catalogue opened by cb_din276 has come to the front. Page turns apply to the active
    // form, so frmBestand is activated before its page is turned.
    ui.run([&] { ui.desk().activate(*ui.desk().findForm("frmBestand")); });
    ui.turnTo("pgBestand");
    const MyTree& parts = ui.control<MyTree>("Din277Tree");
    // Two levels below the root "0"; the click then goes to the first child of this node, the
    // third level.
    const QString body = parts.childKeys(parts.childKeys("0").value(0)).value(0);
    ui.clickNode("Din277Tree", parts.childKeys(body).value(0));
    camera.shoot("geschoss");
    ui.run([&] { ui.desk().activate(*ui.desk().findForm("frmDIN276")); });
    ui.choose("Frmog2", "Datenpflege/Ansicht");
    ui.clickNode("D276Tree", "01 Fenster aus Holz");
    camera.shoot("datenpflege");
    ui.toolbar("cb_din276");
    ui.turnTo("pgSchaetzung");
    printPreview(ui, camera, "bericht", "Grobkostenschätzung");
}

SCENE(grafik)
{
    chooseAssessedObject(ui);
    ui.open("bestand");
    const MyTree& parts = ui.control<MyTree>("Din277Tree");
    ui.clickNode("Din277Tree", parts.childKeys("0").value(0));
    ui.toolbar("cmd_graph");
    camera.shoot();
}

SCENE(frmdin276)
{
    // The catalogue, as the inventory opens it beside itself.
    chooseAssessedObject(ui);
    ui.open("bestand");
    ui.toolbar("cb_din276");
}
