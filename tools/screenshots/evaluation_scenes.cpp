#include "screenshots/scenes.h"

SCENE(sysreports)
{
    // The print form as the project list opens it, then its standard layout in the preview.
    ui.open("projverw");
    ui.toolbar("cmd_print");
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
    ui.press("Esc");
}

SCENE(reportdesigner)
{
    // A new layout of the project list: first its columns, then the bands with a field chosen.
    const QString path = ui.app().pfad(fondara::Pfad::Reports) + "PROJEKTE.FRX";
    QFile::remove(path); // left by an earlier round
    ui.open("projverw");
    ui.open("reportdesigner", {path, "Projektliste"});
    if (ui.formName() == "reportcolumns") {
        camera.shoot("spalten");
        ui.click("cmdOK");
    }
    for (int step = 0; step < 2; ++step)
        ui.press("PgDown");
    camera.shoot();
    ui.expectBox("Neuanlage speichern?", fondara::Answer::No).press("Esc");
}
