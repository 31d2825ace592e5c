/*
 * Puts App into the state that the project forms are opened on: the current ids and the rows of
 * the views. selectInvoice() starts from an invoice row and finds its cost position, then
 * selectSection() climbs from the section to project and object. The buchung scene enters at
 * selectSection() with a financing position instead.
 */
#include "financing/tables/financing_views.h"
#include "screenshots/scenes.h"

using namespace fondara;
using namespace fondara::db;

namespace {

void selectSection(App& app, int sectionId)
{
    // The order matters: each lookup uses the id set just before it, from section to project to
    // object.
    app.nBaId = sectionId;
    app.nProjektId = app.data().find(bgabschnitte, sectionId).value()[bgabschnitte.proj_id];
    app.nObjId = app.data().find(bgprojekte, app.nProjektId).value()[bgprojekte.obj_id];
    app.reopenView(projektev).locateKey(app.nProjektId);
    app.reopenView(vbgbma).locateKey(sectionId);
}

/// A cost position that has invoices, with all that is above it.
void selectInvoice(WindowDriver& ui)
{
    ui.run([&app = ui.app()] {
        // Starting from bpbakst rather than from bagewerke guarantees a cost position that has an
        // invoice.
        app.nKstPosId = app.data().first(bpbakst).value()[bpbakst.kstpos_id];
        selectSection(app, app.data().find(bagewerke, app.nKstPosId).value()[bagewerke.ba_id]);
        app.reopenView(vbagewerke).locateKey(app.nKstPosId);
        app.reopenView(bpbakstv);
    });
}

} // namespace

SCENE(projekt)
{
    selectInvoice(ui);
    ui.open("projekt");
}

SCENE(bgba)
{
    selectInvoice(ui);
    ui.open("bgba");
}

SCENE(bakst)
{
    selectInvoice(ui);
    ui.open("bakst");
}

SCENE(kstposik)
{
    selectInvoice(ui);
    ui.open("kstposik");
}

SCENE(vkpadlk)
{
    selectInvoice(ui);
    ui.open("vkpadlk");
}

SCENE(projfilter)
{
    ui.open("projfilter", {ui.app().nUserID, "PROJEKTEV"});
    ui.clickCell("grdFilter", 0);
}

SCENE(buchung)
{
    App& app = ui.app();
    ui.run([&] {
        // Payable, with something booked and something left, for instance 400 booked and 600 still
        // available.
        const Predicate isPartlyPaid =
            fiplapos.auszahlbar && fiplapos.gebucht > Money() && fiplapos.verfuegbar() > Money();
        const Row position = app.data().first(fiplapos, isPartlyPaid).value();
        selectSection(app, position[fiplapos.ba_id]);
        app.nFpId = position[fiplapos.fp_id];
        app.nKpId = position[fiplapos.kp_id];
        app.reopenView(vfiplapos).locateKey(position.key());
        app.reopenView(bpktoprofilv)
            .locate(bpktoprofil.gkto_id == position.key() && bpktoprofil.namesPosition());
    });
    ui.open("buchung", {false, 10});
    camera.shoot("account");
    // Leaves the existing booking before the same form is opened again for a new one.
    ui.toolbar("cmd_cancel");

    ui.open("buchung", {true, 2});
    ui.choose("Frmog1", "Rückzahlung");
    ui.fill("txtBetrag", "1250");
    camera.shoot("new");
    // The answer is lined up before the button that raises the question; Yes drops the new
    // booking.
    ui.expectBox("Neuanlage verwerfen?", Answer::Yes).toolbar("cmd_cancel");
}
