/*
 * Brings up framework windows and takes no picture itself, so playScene() shoots the pages of
 * whatever form a scene leaves active.
 */
#include "screenshots/scenes.h"
#include "shell/tables/libraries.h"

SCENE(editcaption)
{
    ui.open("editcaption", {"Buchungsdatum"});
}

SCENE(editmemo)
{
    ui.open("editmemo", {"lib_bgkatv", "info", "", "", 0, false});
}

SCENE(fileselection)
{
    ui.open("fileselection", {"Programmzuweisung", "DOC - Dateien ausführen mit:", "", "*exe"});
}

SCENE(frmfiltr)
{
    // The form is given only the view's name, so the view is opened beforehand.
    ui.run([&] { ui.app().openView(fondara::db::lib_bgkatv); });
    ui.open("frmfiltr", {"lib_bgkatv"});
    ui.choose("cboFieldNames", "titel");
    ui.fill("txtValues", "Neubau");
    ui.click("cmdAdd");
}

SCENE(getdate)
{
    ui.open("getdate", {QDate(), true});
}

SCENE(hilfetb)
{
    ui.menu({"Hilfe", "Bedienleisten"});
}

SCENE(introform)
{
    ui.open("introform");
}
