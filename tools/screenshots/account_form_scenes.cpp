/*
 * Opens the account windows for their pictures, after selectAccount() has set the app's current
 * ids and views to this year's largest account. Scenes that begin an entry photograph it and then
 * discard it, so the next scene does not find it half done.
 */
#include "accounts/logic/account_tree.h"
#include "accounts/tables/clerk_views.h"
#include "financing/tables/financing_views.h"
#include "screenshots/scenes.h"

using namespace fondara;
using namespace fondara::db;

namespace {

/// Makes this year's profile with the largest budget, its group account and the year current.
void selectAccount(WindowDriver& ui)
{
    ui.run([&] {
        App& app = ui.app();
        // Sorted by falling budget, so the value taken below comes from the row with the largest
        // one.
        const Select largest = from(hhj_fma)
                                   .where(hhj_fma.hhj_id == app.pnAktJahr)
                                   .orderBy({descending(hhj_fma.budget)});
        Cursor& profiles = app.openView(ve2fma);
        profiles.locateKey(app.data().value(largest, hhj_fma.lfdnr));
        // Both ids are read from the row on which the cursor was just placed. The group account
        // below is located by nFmagId, so the order matters.
        app.nKpId = profiles[hhj_fma.kp_id];
        app.nFmagId = profiles[ve2fma.fmag_id];
        app.openView(ve1fmag).locate(hhj_fmag.hhj_id == app.pnAktJahr
                                     && hhj_fmag.fmag_id == app.nFmagId);
        app.openView(vhhj).locateKey(app.pnAktJahr);
    });
}

void openWithAccount(WindowDriver& ui, const char* window, const Arguments& arguments)
{
    selectAccount(ui);
    ui.open(window, arguments);
}

// Undoes the entry before cancelling the window. The suffix tells several pictures of one scene
// apart.
void shootAndDiscard(WindowDriver& ui, Camera& camera, const QString& suffix = {})
{
    camera.shoot(suffix);
    ui.toolbar("cmd_undo");
    ui.toolbar("cmd_cancel");
}

} // namespace

SCENE(ktoprofil)
{
    openWithAccount(ui, "ktoprofil", {false, 1});
    // nKpId is set while the window is being opened by openWithAccount(), so the key of the node
    // can be built only now.
    ui.clickNode("oletree", accountKey(AccountLevel::Profile, ui.app().nKpId));
}

SCENE(hhj)
{
    openWithAccount(ui, "hhj", {false});
}

SCENE(fmagprofil)
{
    openWithAccount(ui, "fmagprofil", {false, 1});
    // Taken before ogListe is touched, so it shows the list with which the window opens.
    camera.shoot("unterkonten");
    ui.choose("ogListe", "Budgetbuchungen - Gruppenkonto");
    camera.shoot("buchungen");
}

SCENE(fmaprofil)
{
    openWithAccount(ui, "fmaprofil", {false, 3});
    camera.shoot("buchungen");
    ui.choose("ogListe", "Kontoführer");
    camera.shoot("kontofuehrer");
    ui.choose("ogListe", "gesperrte Beträge");
    camera.shoot("sperren");
}

SCENE(ktof)
{
    openWithAccount(ui, "ktof", {false});
}

SCENE(ktosperre)
{
    openWithAccount(ui, "ktosperre", {true, 1});
    ui.choose("cbSperrgrund", "Haushaltssperre");
    ui.fill("txtBetrag", "25000");
    ui.choose("ogStatus", "gültig");
    shootAndDiscard(ui, camera);
}

SCENE(buchungfma)
{
    openWithAccount(ui, "buchungfma", {true, 1});
    ui.doubleClick("txtBetrag");
    shootAndDiscard(ui, camera);
}

SCENE(buchungap)
{
    openWithAccount(ui, "buchungap", {true, 1});
    ui.fill("txtBetrag", "1830,40");
    ui.fill("edtInfo", "Restmittel der Turmsanierung");
    shootAndDiscard(ui, camera);
}

SCENE(buchungbg)
{
    openWithAccount(ui, "buchungbg", {true, 1});
    // The first entry is discarded before the same window is opened again with other arguments.
    shootAndDiscard(ui, camera, "unterkonto");
    ui.open("buchungbg", {false, 2});
    camera.shoot("gruppenkonto");
}
