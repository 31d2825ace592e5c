#include "framework/grid/grid.h"
#include "framework/tree/my_tree.h"
#include "objects/tables/din277.h"
#include "screenshots/scenes.h"

using namespace fondara;

SCENE(objekt)
{
    ui.run([&] {
        ui.app().nObjId = ui.app().data().value(from(db::din277rm), minimum(db::din277rm.obj_id));
    });
    ui.open("objekt", {false, 1});
    camera.shootPages();
    ui.turnTo("pgFlaechen");
    const MyTree& parts = ui.control<MyTree>("din277tree");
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
