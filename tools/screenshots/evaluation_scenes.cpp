#include "screenshots/scenes.h"

SCENE(sysreports)
{
    // The print form as the project list opens it, then its standard layout in the preview.
    ui.open("sysreports", {20, false});
    camera.shootPages();
    ui.turnTo("pgAuswahl");
    ui.click("Option1");
    ui.answerOtherBoxes(
        [](const QString&, std::vector<fondara::Answer>) { return fondara::Answer::Ok; });
    ui.click("cmdAusfuehren");
    if (ui.formName() == "reportpreview") {
        camera.shoot("preview");
        ui.press("Esc");
    }
}
