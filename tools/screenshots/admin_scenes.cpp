/*
 * Photographs the library window for several libraries, and the options window with its pages and
 * two reports. The options scene first writes settings, a user and further rows into the stores,
 * and only then opens the window that shows them. The library scene begins an entry in one library
 * and drops it after the picture.
 */
#include "framework/grid/grid.h"
#include "screenshots/scenes.h"
#include "shell/tables/protocols.h"
#include "shell/tables/settings.h"
#include "shell/tables/users.h"
#include "shell/tables/workstations.h"

SCENE(bibliothek)
{
    for (const QString library : {"lib_oav", "lib_nuav", "lib_mnav", "lib_kfaktionenv", "sachbearv",
                                  "waehrungv", "eb4", "lib_bgkatv"}) {
        // The first argument picks the library. The window is cancelled at the end of each round,
        // so the next one starts afresh.
        ui.open("bibliothek", {library, "Bibliothek"});
        // The example data has no text blocks; one that is being entered shows the long lines.
        const bool isText = library == "lib_kfaktionenv";
        if (isText) {
            // Begins the entry that the next two calls fill in at row 0.
            ui.click("Cbbase1");
            ui.fillCell("libgrid", 0, "Langtext",
                        "Die Schlussrechnung wurde geprüft.\nDer Restbetrag verbleibt bei der "
                        "Kirchengemeinde und ist zweckgebunden zu verwenden.");
            ui.fillCell("libgrid", 0, "Pos.", "1");
        }
        camera.shoot(library);
        // The answer is laid down before the cancel that brings up the question; No drops the
        // entry.
        if (isText)
            ui.expectBox("Neuanlage speichern?", fondara::Answer::No);
        ui.toolbar("cmd_cancel");
    }
}

SCENE(optionen)
{
    using namespace fondara;
    ui.run([&] {
        App& app = ui.app();
        Store& data = app.data();
        Store& program = app.workspace().store(Place::Program);
        data.update(db::sysparam, Predicate(),
                    {{db::sysparam.mandant1, "Ev.-Luth. Kirchenkreis"},
                     {db::sysparam.mandant2, "Bauabteilung"},
                     {db::sysparam.ort, "Lübeck"},
                     {db::sysparam.staext, "PDF;DOC;XLS"}});
        // A copy of the system user supplies the columns that are not set here. Setting lfdnr to 0
        // keeps the copy from carrying the key of the original.
        Row user = *data.find(db::sysuser, db::systemUserId);
        user.set({{db::sysuser.lfdnr, 0},
                  {db::sysuser.name, "Petersen"},
                  {db::sysuser.vorname, "Anke"},
                  {db::sysuser.kz, "AP"},
                  {db::sysuser.default_, false},
                  {db::sysuser.gesperrt, true}});
        data.insertAll(db::sysuser, {user});
        data.insert(db::aptransf, {{db::aptransf.da_user, "Außenstelle"},
                                   {db::aptransf.da_info, "Kirchenbüro Eutin"},
                                   {db::aptransf.da_art, db::TransferKind::DialUp}});
        program.insert(db::applw, {{db::applw.apnr, app.nApId},
                                   {db::applw.position, 1},
                                   {db::applw.laufwerk, "/srv/bau/plaene"}});
    });
    // An error for its tab to show. To the monkey any error there is a fault, so it goes again
    // however the scene ends.
    Store& program = ui.app().workspace().store(Place::Program);
    // The key of the new row is kept, so that exactly this row can be removed again and errors
    // logged otherwise stay.
    const int error = program.insert(
        db::errorlog, {{db::errorlog.cdate, "29.12.2026"},
                       {db::errorlog.ctime, "09:14:02"},
                       {db::errorlog.cuser, "Admin"},
                       {db::errorlog.cmachine, "AP-BAU-03"},
                       {db::errorlog.cerrmsg, "Die Verbindung zur Datenbank ist abgebrochen"},
                       {db::errorlog.cerrno, "1526"},
                       {db::errorlog.cwindow, "buchung"},
                       {db::errorlog.mstatus, "Arbeitsplatz 1\nCursor: bpabschnitt"}});
    // The guard needs a name: an unnamed one would run at the end of this statement and take the
    // error away before the window opens.
    const auto removeError =
        qScopeGuard([&program, error] { program.remove(db::errorlog, error); });
    ui.open("optionen");
    camera.shootPages();
    // The two reports of the window, in the preview.
    for (const char* page : {"Page7", "Page11"}) {
        ui.turnTo(page);
        ui.toolbar("cmd_print");
        // Sends the report to the preview, which is what the picture shows.
        ui.choose("ogAusgabe", "Seitenansicht");
        ui.click("cmdAusfuehren");
        camera.shoot(QString(page) + "-druck");
        // The preview and the print dialog lie over the options window, so it takes two cancels to
        // get back to it and turn to the next page.
        ui.toolbar("cmd_cancel");
        ui.toolbar("cmd_cancel");
    }
}
