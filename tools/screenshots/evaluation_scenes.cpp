#include "base/tree_key.h"
#include "evaluations/tables/definitions.h"
#include "screenshots/scenes.h"

SCENE(sysreports)
{
    // The print form as the project list opens it, then its standard layout in the preview.
    ui.open("projverw");
    ui.toolbar("cmd_print");
    camera.shootPages();
    ui.turnTo("pgAuswahl");
    ui.click("Option1");
    ui.click("cmdAusfuehren");
    if (ui.formName() == "reportpreview") {
        camera.shoot("preview");
        ui.press("Esc");
    }
    ui.press("Esc");
}

SCENE(reportpreview)
{
    // The project list's standard layout, as its print form shows it.
    ui.open("projverw");
    ui.toolbar("cmd_print");
    ui.turnTo("pgAuswahl");
    ui.click("Option1");
    ui.click("cmdAusfuehren");
    for (int wait = 0; wait < 100 && ui.text("lblSeite").contains("..."); ++wait)
        ui.wait(std::chrono::milliseconds(20));
}

SCENE(reportcolumns)
{
    // What the designer asks first of a new layout of the project list.
    const QString path = ui.app().pfad(fondara::Pfad::Reports) + "SPALTEN.FRX";
    QFile::remove(path); // left by an earlier round
    ui.open("projverw");
    ui.open("reportdesigner", {path, "Projektliste"});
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

namespace {

QString definitionNode(fondara::WindowDriver& ui, int type)
{
    using fondara::db::sysabfragen;
    const auto definition = ui.app().data().first(
        sysabfragen, sysabfragen.standard && sysabfragen.abfr_id == fondara::Auswertungstyp(type));
    if (!definition)
        throw fondara::ImpossibleStep("There is no standard evaluation of this type.");
    return fondara::treeKey(5, definition->key());
}

/// Without first summing the accounts, which a clerk with the right is asked about.
void openEvaluations(fondara::WindowDriver& ui)
{
    if (ui.app().getUserRight(fondara::Right::AccountManagement))
        ui.expectBox("Finanzierungskonten aktualisieren?", fondara::Answer::No);
    ui.open("auswverw");
}

} // namespace

SCENE(auswverw)
{
    // The pages of a list evaluation, then the printed result of every type.
    openEvaluations(ui);
    ui.clickNode("abfrgtv", definitionNode(ui, 1));
    camera.shoot("awt1");
    ui.clickNode("abfrgtv", definitionNode(ui, 7));
    camera.shootPages();
    for (int type = 1; type <= 7; ++type) {
        ui.clickNode("abfrgtv", definitionNode(ui, type));
        ui.click("cmdDrucken");
        if (ui.formName() != "sysreports")
            continue;
        ui.click("Option1");
        ui.click("cmdAusfuehren");
        if (ui.formName() == "reportpreview") {
            for (int wait = 0; wait < 50 && ui.text("lblSeite").contains("..."); ++wait)
                ui.wait(std::chrono::milliseconds(20));
            camera.shoot("awt" + QString::number(type) + "-preview");
            ui.press("Esc");
        }
        ui.press("Esc");
    }
}

SCENE(graph)
{
    // The chart of a cross table, its editor, and the chart of the alpha list's sums.
    openEvaluations(ui);
    for (const int type : {1, 3, 4, 5}) {
        ui.clickNode("abfrgtv", definitionNode(ui, type));
        ui.click("cmdDiagramm");
        if (ui.formName() != "frmGraph")
            continue;
        camera.shoot("awt" + QString::number(type));
        if (type == 1) {
            ui.click("cmdBearbeiten");
            camera.shoot("editor");
            ui.press("Esc");
        }
        ui.press("Esc");
    }
}

SCENE(export)
{
    // The templates of the cross table, as the evaluation form's export opens them.
    openEvaluations(ui);
    ui.clickNode("abfrgtv", definitionNode(ui, 1));
    ui.press("Ctrl+E");
    camera.shootPages();
}

SCENE(frmgraphedit)
{
    // The editor of the cross table's chart.
    openEvaluations(ui);
    ui.clickNode("abfrgtv", definitionNode(ui, 1));
    ui.click("cmdDiagramm");
    ui.click("cmdBearbeiten");
}
