/*
 * Opens the options window "frmOptionen" page by page and checks what each page stores, what it
 * refuses, and when a setting reaches the running application or another workstation. A typical
 * test prepares rows, calls start(), turns to a page with openOn(), acts through grids, buttons
 * and toolbar, and reads the result back from the store. Boxes are announced before the action
 * that raises them, in the order in which they come up. The tests about rights also change rows
 * behind the open window, so that a save has to judge the stored state and not only what the grid
 * offered. A second fixture follows the two cost options into the project windows.
 */
#include "admin/ui/options_lists.h"
#include "base/clock.h"
#include "evaluations/tables/reports.h"
#include "framework/dbf_steuer.h"
#include "framework/grid/grid.h"
#include "projects/tables/projects.h"
#include "projects/ui/main_window_test.h"
#include "shell/logic/access_levels.h"
#include "shell/logic/settings.h"
#include "shell/logic/users.h"
#include "shell/tables/clerks.h"
#include "shell/tables/protocols.h"
#include "shell/tables/settings.h"
#include "shell/tables/users.h"
#include "shell/tables/workstations.h"
#include "support/back_door.h"
#include "support/full_disk.h"
#include "support/hostile_texts.h"
#include "support/site_test.h"
#include "support/window_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>

namespace fondara {
namespace {

using namespace db;

// The same words answer a refused save and a refused deletion. A level that may not be given has a
// text of its own, which names the level, so the tests can tell which rule has stopped a change.
const QString mightierUser = "Name, Passwort, Ablauf, Sperre, Zugangslevel und Sachbearbeiter "
                             "eines Benutzers, der Rechte hat, die Ihnen fehlen, können Sie "
                             "nicht ändern, und löschen können Sie ihn nicht!";

// The helpers keep no state of their own; they work on the ui, the store and the site of the base
// class. Those that make users or log in elsewhere can run before start(), as several tests do,
// while openOn() and the grid helpers need the running application.
class OptionenTest : public WindowTest
{
protected:
    void openOn(const QString& page)
    {
        ui.open("optionen");
        // A failed ASSERT leaves only this helper, not the test that called it. The page is then
        // not turned, and the test goes on without the window.
        ASSERT_EQ(ui.formName(), "frmOptionen");
        ui.turnTo(page);
    }
    /// A user made like the system user but not the default one, with `values` besides.
    int addUserLikeSystem(const QString& name, const Assignments& values = {})
    {
        // The whole row is copied, so the new user has the system user's level, clerk and password
        // hash unless `values` replaces them. A test that needs a lesser user must therefore pass
        // at least another level.
        Row user = *store->find(sysuser, systemUserId);
        // Key 0 makes the store give a new key, which is returned. The default flag is cleared
        // because the system user is the one default user, and a test counts on there being
        // exactly one.
        Assignments all{{sysuser.lfdnr, 0}, {sysuser.name, name}, {sysuser.default_, false}};
        all.insert(all.end(), values.begin(), values.end());
        user.set(all);
        return store->insertAll(sysuser, {user}).front();
    }
    /// A change in the users' tab that the save must refuse, with the refusal.
    struct Attempt
    {
        const char* what;
        // May change the store as well as the tab. The undo does not reach such a change; only
        // `restore` takes it back.
        std::function<void()> edit;
        QString refusal;
    };
    /// Makes each attempt, saves, and expects its refusal and the users as `before`, once the
    /// tab's changes are undone and `restore` has put back what other workstations changed.
    void expectEachRefused(const std::vector<Attempt>& refused, const std::vector<Row>& before,
                           const std::function<void()>& restore)
    {
        // The order counts: the undo drops what was typed, restore() puts the stored rows back,
        // and only then are the users compared. `before` has to be read after the test's
        // preparation and before the first attempt. Each attempt starts from these same users, so
        // a row left changed by one would spoil the next.
        for (const Attempt& attempt : refused) {
            SCOPED_TRACE(attempt.what);
            attempt.edit();
            ui.expectBox(attempt.refusal).toolbar("cmd_save");
            ui.toolbar("cmd_undo");
            restore();
            EXPECT_EQ(store->rows(sysuser), before);
        }
    }
    /// The choices that a column of a grid offers, in order.
    QStringList offeredIn(const QString& grid, const QString& column) const
    {
        const Grid& shown = ui.control<Grid>(grid);
        QStringList offered;
        for (const Choice& choice :
             shown.columnAt(shown.findColumn(column)).choices->entries(ui.app()))
            offered << choice.text;
        // Sorted, the result does not depend on the order in which the column lists its choices.
        // Expected lists are therefore written alphabetically, such as Kasse, Sachbearbeitung,
        // Verwalter.
        offered.sort();
        return offered;
    }
    int rowOf(const QString& grid, const QString& column, const QString& text) const
    {
        return ui.rowOf(grid, column, text);
    }
    /// Another workstation of the same installation, logged in as `userId` with `typed`.
    std::unique_ptr<QuietWorkstation> logInElsewhere(int userId, const QString& typed)
    {
        // The name differs from "AP1", under which the window's own workstation is entered. The
        // login belongs to the caller: the second workstation runs as long as the pointer is held,
        // and tests reset it once they are done with it.
        return loggedIn(site.home(), "AP2", userId, typed);
    }
    std::set<Right> rightsOf(App& app)
    {
        std::set<Right> held;
        // Asks the application about every right in the table instead of reading the rows of the
        // user's level. The set is thus what the user really meets, including a refusal that the
        // level's rows would not show.
        for (const Row& right : app.data().rows(rechte))
            if (app.getUserRight(Right(right.key())))
                held.insert(Right(right.key()));
        return held;
    }
};
// Runs each test of this fixture once per database engine. That includes the tests in the second
// namespace block at the end, as they name the same fixture.
ON_BOTH_ENGINES(OptionenTest);

TEST_P(OptionenTest, ALevelsRightsAreWhatItsUserMeetsOnAnotherWorkstation)
{
    start();
    openOn("Page8");
    ui.toolbar("cmd_new");
    // After "cmd_new" the grid stands on the new row, so its position says where to type. The
    // rights can be ticked only after the save, since they belong to the key that the level gets
    // there.
    const int levelRow = ui.control<Grid>("grdlevelv").rows().position();
    ui.fillCell("grdlevelv", levelRow, "Level - Bezeichnung", "Bauleitung");
    ui.toolbar("cmd_save");
    const int levelId = store->value(from(level).where(level.titel == "Bauleitung"), level.lfdnr);
    ASSERT_GT(levelId, 0);
    for (const char* right : {"Drucken", "Projektverwaltung", "Kontenübersicht"})
        ui.clickCell("grdrechtev", rowOf("grdrechtev", "Recht - Bezeichnung", right), "Freigabe");
    // The rights have a save button of their own; the toolbar's save above stored only the level.
    ui.click("cmbSave");
    const std::set<Right> granted{Right::Print, Right::ProjectManagement, Right::AccountViewer};
    ASSERT_EQ(levelRights(*store, levelId), granted);

    ui.turnTo("Page9");
    ui.toolbar("cmd_new");
    const int userRow = ui.control<Grid>("grdsysuserv").rows().position();
    ui.fillCell("grdsysuserv", userRow, "Name", "Krüger");
    ui.chooseInCell("grdsysuserv", userRow, "Zugangslevel", "Bauleitung");
    ui.fillCell("grdsysuserv", userRow, "Passwort", "bau123");
    // The editor that fillCell() leaves open has the focus. This must come before the save, which
    // closes the cell, as the echo mode can be read from the open editor only.
    const auto* typed = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->echoMode(), QLineEdit::Password);
    ui.toolbar("cmd_save");
    // Eight stars for the six characters of "bau123": the grid does not give away the length
    // either.
    EXPECT_EQ(ui.cell("grdsysuserv", ui.rowOf("grdsysuserv", "Name", "Krüger"), "Passwort"),
              "********");
    const std::optional<Row> user = store->first(sysuser, sysuser.name == "Krüger");
    ASSERT_TRUE(user);
    EXPECT_EQ((*user)[sysuser.ulevel_id], levelId);
    EXPECT_NE((*user)[sysuser.pw], "bau123") << "only its hash is stored";

    // Typed in capitals although "bau123" was set: the case of a password does not count at login.
    std::unique_ptr<QuietWorkstation> other = logInElsewhere(user->key(), "BAU123");
    ASSERT_TRUE(other);
    EXPECT_EQ(rightsOf(*other), granted);

    // A right taken away counts at once on the other workstation.
    ui.turnTo("Page8");
    ui.clickCell("grdlevelv", rowOf("grdlevelv", "Level - Bezeichnung", "Bauleitung"));
    ui.clickCell("grdrechtev", rowOf("grdrechtev", "Recht - Bezeichnung", "Drucken"), "Freigabe");
    ui.click("cmbSave");
    // rightsOf() has already asked this workstation for every right, Print among them. It has to
    // drop those answers before it can notice the change in the store.
    other->forgetRights();
    EXPECT_FALSE(other->getUserRight(Right::Print));
    EXPECT_TRUE(other->getUserRight(Right::ProjectManagement));
    other.reset();

    // Blocked, he cannot log in; unblocked, he can again.
    ui.turnTo("Page9");
    const int row = rowOf("grdsysuserv", "Name", "Krüger");
    // A click on "Sperre" turns the tick over, so the same click blocks here and unblocks below.
    // While the tick is stored, checkPassword() refuses even the right password.
    ui.clickCell("grdsysuserv", row, "Sperre");
    ui.toolbar("cmd_save");
    EXPECT_TRUE(store->find(sysuser, user->key()).value()[sysuser.gesperrt]);
    EXPECT_FALSE(checkPassword(*store, user->key(), "bau123"));
    ui.clickCell("grdsysuserv", row, "Sperre");
    ui.toolbar("cmd_save");
    EXPECT_TRUE(checkPassword(*store, user->key(), "bau123"));
}

TEST_P(OptionenTest, ACopyTakesNeitherPasswordNorDefaultFlags)
{
    start();
    openOn("Page9");
    ui.clickCell("grdsysuserv", rowOf("grdsysuserv", "Name", "System"), "Name");
    ui.toolbar("cmd_Copy");
    const Grid& users = ui.control<Grid>("grdsysuserv");
    const Row copied = users.rows().row();
    EXPECT_NE(copied.key(), systemUserId);
    EXPECT_FALSE(copied[sysuser.default_]);
    EXPECT_EQ(copied[sysuser.pw], "");
    EXPECT_EQ(copied[sysuser.ulevel_id], systemLevelId);
    // The empty password that the copy starts with is also what stops it from being saved as it
    // is. The undo then takes the copy away again, and one default user is left.
    ui.expectBox("Es muss immer ein Passwort angegeben werden!").toolbar("cmd_save");
    ui.toolbar("cmd_undo");
    EXPECT_EQ(store->count(sysuser, sysuser.default_ == true), 1);

    // The system level is the default one, and another is the standard for new users.
    const QString standard = store->first(level, level.standard == true).value()[level.titel];
    ui.turnTo("Page8");
    for (const QString& title : {QString("Systemverwaltung"), standard}) {
        ui.clickCell("grdlevelv", rowOf("grdlevelv", "Level - Bezeichnung", title));
        ui.toolbar("cmd_Copy");
        ui.toolbar("cmd_save");
        // The copy keeps the title, so two rows match and the second is the copy. Neither its
        // rights nor its flags come with it: it holds no right, and the counts below stay at one.
        const std::vector<Row> levels = store->rows(level, level.titel == title);
        ASSERT_EQ(levels.size(), 2u);
        EXPECT_TRUE(levelRights(*store, levels[1].key()).empty());
    }
    EXPECT_EQ(store->count(level, level.default_ == true), 1);
    EXPECT_EQ(store->count(level, level.standard == true), 1);
}

TEST_P(OptionenTest, AUserThatCannotBeStoredIsNotLeftBehind)
{
    start();
    openOn("Page9");
    ui.toolbar("cmd_new");
    // The new user is in the store as soon as "cmd_new" is done, before he has a password. Closing
    // therefore has to remove a row that exists, not just forget what was typed.
    EXPECT_TRUE(store->any(sysuser, sysuser.name == "Neuuser"));
    // One click raises both boxes in turn: the Yes starts a save, and the save fails for want of a
    // password. The window closes all the same and takes the unfinished user with it.
    ui.expectBox("Neuanlage speichern?", Answer::Yes)
        .expectBox("Es muss immer ein Passwort angegeben werden!")
        .toolbar("cmd_cancel");
    EXPECT_EQ(ui.formName(), "");
    EXPECT_FALSE(store->any(sysuser, sysuser.name == "Neuuser"));
}

TEST_P(OptionenTest, SaveChecksEveryChangedUser)
{
    addUserLikeSystem("Albers");
    start();
    openOn("Page9");
    // The faulty row is edited first and left for another one. When the save comes, the grid
    // stands on the system user, whose change is valid, so a check of the current row alone would
    // let the empty name pass. Neither change may be stored, not even the valid one.
    ui.fillCell("grdsysuserv", rowOf("grdsysuserv", "Name", "Albers"), "Name", "");
    ui.fillCell("grdsysuserv", rowOf("grdsysuserv", "Name", "System"), "Kürzel", "SY");
    ui.expectBox("Es muss immer ein Benutzername angegeben werden!").toolbar("cmd_save");
    EXPECT_TRUE(store->any(sysuser, sysuser.name == "Albers"));
    EXPECT_FALSE(store->any(sysuser, sysuser.kz == "SY"));
}

TEST_P(OptionenTest, TheDefaultUserAndLevelStay)
{
    start();
    openOn("Page9");
    ui.clickCell("grdsysuserv", rowOf("grdsysuserv", "Name", "System"), "Name");
    ui.expectBox("Der Systemuser darf nicht gelöscht werden!").toolbar("cmd_delete");
    // The refused deletion leaves the grid on the system user, so position() still means his row.
    // Column 1 of it is closed to editing, though the one logged in is the system user himself.
    EXPECT_FALSE(ui.control<Grid>("grdsysuserv")
                     .isEditable(ui.control<Grid>("grdsysuserv").rows().position(), 1));
    ui.turnTo("Page8");
    ui.expectBox("Dieses Level darf nicht gelöscht werden!").toolbar("cmd_delete");
    EXPECT_TRUE(store->find(level, systemLevelId));
}

TEST_P(OptionenTest, TheCostOptionsHoldTogetherAndReachTheApplication)
{
    store->update(sysparam, Predicate(), {{sysparam.proter, false}, {sysparam.protkgrp, false}});
    start();
    openOn("Page2");
    // Invoices need cost groups. Starting from both off, "chkProtEr" is refused; after
    // "chkProtKGrp" it is accepted, and from then on "chkProtKGrp" cannot be taken away. Of the
    // four combinations only invoices without cost groups is ruled out, and each click has to keep
    // it so.
    ui.expectBox("Kostengruppen zum Bauabschnitt erfasst werden").click("chkProtEr");
    EXPECT_FALSE(ui.isChecked("chkProtEr"));
    ui.click("chkProtKGrp");
    ui.click("chkProtEr");
    ui.expectBox("Einstellung nicht möglich, da ERprot noch aktiv!").click("chkProtKGrp");
    EXPECT_TRUE(ui.isChecked("chkProtKGrp"));
    const Row stored = *store->first(sysparam);
    EXPECT_TRUE(stored[sysparam.proter]);
    EXPECT_TRUE(stored[sysparam.protkgrp]);
    // The store has the new values with the click, but the application's copies lag behind until
    // the tab is left, which the last three lines of the test do.
    EXPECT_FALSE(ui.app().lProtEr) << "the application follows when the tab is left";
    // The answer period counts at once, unless it is none.
    ui.fill("txtRefresh", "120");
    // Leaving the field is what stores the number and passes it on; fill() alone is not enough for
    // the checks that follow.
    ui.press("Tab");
    EXPECT_EQ(ui.app().nRefreshMax, 120);
    ui.fill("txtRefresh", "0");
    ui.press("Tab");
    // The 0 is stored but not taken over, so for this session the 120 typed before stays in force.
    // The store and the application differ here on purpose of the rule: 0 in the one, 120 in the
    // other.
    EXPECT_EQ(ui.app().nRefreshMax, 120);
    EXPECT_EQ(store->first(sysparam).value()[sysparam.refresh_max], 0);
    // Read at the start, a period is at least an hour.
    ui.run([&] { getRefreshMax(ui.app()); });
    EXPECT_EQ(ui.app().nRefreshMax, 3600);
    ui.turnTo("Page4");
    EXPECT_TRUE(ui.app().lProtEr);
    EXPECT_TRUE(ui.app().lProtKGrp);
}

TEST_P(OptionenTest, TheReorganisationIsRefusedWhileAnotherWorkstationRuns)
{
    // A project on an object that is not there, which the data maintenance deletes.
    const int orphan = store->insert(
        bgprojekte, {{bgprojekte.obj_id, 99}, {bgprojekte.beginn, Clock::today().year()}});
    std::unique_ptr<QuietWorkstation> other = logInElsewhere(systemUserId, site.password);
    ASSERT_TRUE(other);
    start();
    // Counted after the start and compared again at the end, so only an entry written by the click
    // on "cmdReorg" could make a difference.
    const int reorganised = store->count(applprot, applprot.meldung == "Datenreorganisation");
    openOn("Page6");
    EXPECT_EQ(ui.text("lblAnzahl"), "Anzahl der aktuell angemeldeten Arbeitsplätze: 2");
    ui.press("Esc");
    EXPECT_EQ(ui.formName(), "frmOptionen") << "this tab cannot be closed";
    // The tick adds the maintenance to the reorganisation. The other workstation stops only the
    // latter: the box comes up, no reorganisation is logged, yet the orphan is gone and the window
    // has closed.
    ui.click("chkDatenpflege");
    ui.expectBox("Datenreorganisation nicht möglich, da aktuell weitere Arbeitsplätze angemeldet "
                 "sind!")
        .click("cmdReorg");
    EXPECT_EQ(ui.formName(), "");
    EXPECT_EQ(store->count(applprot, applprot.meldung == "Datenreorganisation"), reorganised);
    EXPECT_FALSE(store->find(bgprojekte, orphan)) << "the ticked maintenance ran all the same";
}

TEST_P(OptionenTest, TheDataMaintenanceRunsForTheChosenYearsOnly)
{
    // Projects on an object that is not there: the maintenance deletes those of its years.
    std::vector<int> orphans;
    // One project for each of three years, so that the years before and after the chosen one both
    // have a witness.
    for (const int year : {2023, 2024, 2025})
        orphans.push_back(
            store->insert(bgprojekte, {{bgprojekte.obj_id, 99}, {bgprojekte.beginn, year}}));
    start();
    openOn("Page6");
    EXPECT_EQ(ui.text("chkDatenpflege"), "mit Datenpflege für die Hausahltsjahre:"); // as it stands
    ui.click("chkDatenpflege");
    // The last year is set first. When 2025 is then chosen as the first year it lies after 2024
    // and is drawn back to it, which leaves the span 2024 to 2024. Only the middle project falls
    // into it; those of 2023 and 2025 stay. Chosen the other way round, the two steps would not
    // test the correction of the first year.
    ui.choose("cboJahr2", "2024");
    ui.choose("cboJahr1", "2025");
    EXPECT_EQ(ui.text("cboJahr1"), "2024") << "the first year is never after the last";
    ui.click("cmdReorg");
    EXPECT_EQ(ui.formName(), "");
    EXPECT_EQ(store->values(from(bgprojekte).orderBy({bgprojekte.lfdnr}), bgprojekte.lfdnr),
              (std::vector{orphans[0], orphans[2]}));
}

TEST_P(OptionenTest, ANewLevelNeverTakesTheKeyAndRightsOfADeletedOne)
{
    start();
    openOn("Page8");
    // Leaves the grid on the level just saved and returns its key. The click on a right that
    // follows therefore ticks it for this level without choosing the level again.
    const auto newLevel = [&](const QString& title) {
        ui.toolbar("cmd_new");
        const int row = ui.control<Grid>("grdlevelv").rows().position();
        ui.fillCell("grdlevelv", row, "Level - Bezeichnung", title);
        ui.toolbar("cmd_save");
        return store->value(from(level).where(level.titel == title), level.lfdnr);
    };
    const int deleted = newLevel("Kasse");
    // The level to be deleted must hold a right. Without one, a new level that took over its key
    // would look just as empty as a correct one.
    ui.clickCell("grdrechtev", rowOf("grdrechtev", "Recht - Bezeichnung", "Drucken"), "Freigabe");
    ui.click("cmbSave");
    ASSERT_EQ(levelRights(*store, deleted), std::set{Right::Print});
    ui.clickCell("grdlevelv", rowOf("grdlevelv", "Level - Bezeichnung", "Kasse"));
    ui.expectBox("Möchten Sie diesen Datensatz Löschen?", Answer::Yes).toolbar("cmd_delete");
    ASSERT_FALSE(store->find(level, deleted));

    const int created = newLevel("Bauleitung");
    // The deleted level had the highest key so far, which is the case where counting on from the
    // highest key in the table would hand it out again. If it had key 7, the new level must get 8
    // or more.
    EXPECT_GT(created, deleted);
    EXPECT_EQ(levelRights(*store, created), std::set<Right>());
    // The store was checked above; this checks the tick on the screen, which must not show the
    // deleted level's "Drucken" either.
    EXPECT_EQ(
        ui.cell("grdrechtev", rowOf("grdrechtev", "Recht - Bezeichnung", "Drucken"), "Freigabe"),
        "");
}

TEST_P(OptionenTest, LevelsAndUsersKeepTheirOddRules)
{
    const int kasse = store->insert(level, {{level.titel, "Kasse"}});
    store->insert(level, {{level.titel, "Bauleitung"}});
    ASSERT_TRUE(saveLevelRights(*store, systemUserId, kasse, {Right::Print}, {Right::Print}));
    const int cashierId = addUserLikeSystem("Kassierer", {{sysuser.ulevel_id, kasse}});
    // The user was copied with the system user's hash and now gets a password of his own. The
    // expiry is written after this, so that the date in the store is the known one whatever the
    // change of password does to it.
    ASSERT_TRUE(changePassword(*store, cashierId, "kasse1"));
    store->update(sysuser, cashierId, {{sysuser.pwende, QDate(2030, 1, 1)}});
    start();

    // A tick that is not saved goes when another level is clicked, and nothing is asked.
    openOn("Page8");
    ui.clickCell("grdlevelv", rowOf("grdlevelv", "Level - Bezeichnung", "Kasse"));
    ui.clickCell("grdrechtev", rowOf("grdrechtev", "Recht - Bezeichnung", "Projektverwaltung"),
                 "Freigabe");
    ui.clickCell("grdlevelv", rowOf("grdlevelv", "Level - Bezeichnung", "Bauleitung"));
    // Going to "Bauleitung" and back makes the grid show the rights of "Kasse" anew. The tick for
    // "Projektverwaltung" is gone and the stored right to print is untouched.
    ui.clickCell("grdlevelv", rowOf("grdlevelv", "Level - Bezeichnung", "Kasse"));
    EXPECT_EQ(ui.cell("grdrechtev", rowOf("grdrechtev", "Recht - Bezeichnung", "Projektverwaltung"),
                      "Freigabe"),
              "");
    EXPECT_EQ(levelRights(*store, kasse), std::set{Right::Print});

    // The toolbar moves through the levels; the rights are ticks, not rows to move through.
    const QStringList rights = ui.cells("grdrechtev", "Recht - Bezeichnung");
    // "cmd_first" has to move the grid of the levels although a right was clicked last. The list
    // of rights stays the same, row for row.
    ui.toolbar("cmd_first");
    EXPECT_NE(ui.control<Grid>("grdlevelv").rows().key(), kasse);
    EXPECT_EQ(ui.cells("grdrechtev", "Recht - Bezeichnung"), rights);
    // The toolbar has just moved away from "Kasse", and the deletion below takes the current
    // level. Without this click another level would be deleted.
    ui.clickCell("grdlevelv", rowOf("grdlevelv", "Level - Bezeichnung", "Kasse"));

    // A level that a user still holds may go, and its rights keep working for him.
    ui.expectBox("Möchten Sie diesen Datensatz Löschen?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_FALSE(store->find(level, kasse));
    // His row still names the key of the deleted level, and the rights stored under that key still
    // count. This is also why a new level must not get an old key: it would share those rights
    // with the users left behind.
    std::unique_ptr<QuietWorkstation> other = logInElsewhere(cashierId, "KASSE1");
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->getUserRight(Right::Print));
    EXPECT_FALSE(other->getUserRight(Right::ProjectManagement));
    other.reset();

    // A new password leaves the day on which it runs out alone; the system user can be blocked.
    ui.turnTo("Page9");
    // Two users are changed before the one save: the cashier gets a password, the system user a
    // block. The expiry of 2030 is compared afterwards, since only the password was typed.
    ui.fillCell("grdsysuserv", rowOf("grdsysuserv", "Name", "Kassierer"), "Passwort", "neu22");
    ui.clickCell("grdsysuserv", rowOf("grdsysuserv", "Name", "System"), "Sperre");
    ui.toolbar("cmd_save");
    EXPECT_TRUE(checkPassword(*store, cashierId, "neu22"));
    EXPECT_EQ(store->find(sysuser, cashierId).value()[sysuser.pwende], QDate(2030, 1, 1));
    EXPECT_TRUE(store->find(sysuser, systemUserId).value()[sysuser.gesperrt]);
}

TEST_P(OptionenTest, WithoutTheLevelsRightNobodyGainsARightThroughTheUsers)
{
    // Three ranks are set up. "Kasse" grants printing only, "Verwalter" has everything but the
    // right to the levels, and "Leitung", made with an empty set of missing rights, has
    // everything. The keeper may thus deal with the cashier but not with the chief or the system
    // user.
    const int kasse = store->insert(level, {{level.titel, "Kasse"}});
    ASSERT_TRUE(saveLevelRights(*store, systemUserId, kasse, {Right::Print}, {Right::Print}));
    const int cashier = addUserLikeSystem("Kassierer", {{sysuser.ulevel_id, kasse}});
    addUser("Leitung", {});
    addUser("Verwalter", {Right::LevelsAndLibraries});
    const auto userId = [&](const QString& name) {
        return store->first(sysuser, sysuser.name == name)->key();
    };
    const int chief = userId("Leitung");
    const int keeper = userId("Verwalter");
    const auto levelOf = [&](int user) {
        return store->find(sysuser, user).value()[sysuser.ulevel_id];
    };
    const int keeperLevel = levelOf(keeper);
    const auto row = [&](const QString& name) { return rowOf("grdsysuserv", "Name", name); };
    const QString mightier = mightierUser;
    const auto levelRefused = [](const QString& title) {
        return QString("Das Zugangslevel »%1« gewährt Rechte, die Ihnen fehlen, und kann von "
                       "Ihnen nicht vergeben werden!")
            .arg(title);
    };

    // Where a new user would get more than his keeper has.
    store->update(level, Predicate(), {{level.standard, false}});
    store->update(level, levelOf(chief), {{level.standard, true}});
    start("Verwalter");
    openOn("Page9");

    // The window offers neither the mightier levels nor the access of their users.
    EXPECT_EQ(offeredIn("grdsysuserv", "Zugangslevel"),
              (QStringList{"Kasse", "Sachbearbeitung", "Verwalter"}));
    const Grid& users = ui.control<Grid>("grdsysuserv");
    for (const QString name : {"System", "Leitung", "Kassierer"}) {
        SCOPED_TRACE(name.toStdString());
        // Of the three only the cashier has no right that the keeper lacks, so only his access can
        // be edited. "Kürzel" is open in all three rows, as it has no bearing on rights.
        const bool isLesser = name == "Kassierer";
        for (const char* column :
             {"Sperre", "Name", "Vorname", "Passwort", "Ablauf", "Zugangslevel", "Sachbearbeiter"})
            EXPECT_EQ(users.isEditable(row(name), users.findColumn(column)), isLesser) << column;
        EXPECT_TRUE(users.isEditable(row(name), users.findColumn("Kürzel")));
    }

    // And where it comes to a save all the same, the save refuses.
    const std::vector<Row> before = store->rows(sysuser);
    // A copied or new user has no password, and the save would refuse him for that alone. Typing
    // one makes sure that the refusal seen is the one about rights. The position is read at each
    // call, so it means the row that the attempt has just made or clicked.
    const auto typePassword = [&] {
        ui.fillCell("grdsysuserv", users.rows().position(), "Passwort", "neu123");
    };
    const std::vector<Attempt> refused{
        {"a copy of the system user",
         [&] {
             ui.clickCell("grdsysuserv", row("System"), "Kürzel");
             ui.toolbar("cmd_Copy");
             typePassword();
         },
         levelRefused("Systemverwaltung")},
        {"a new user of the standard level",
         [&] {
             ui.toolbar("cmd_new");
             typePassword();
         },
         levelRefused("Leitung")},
        {"a user whom another workstation has made mightier",
         [&] {
             // The store is changed while the grid still holds the cashier as a lesser user, so
             // his password cell can be filled. Only a save that reads his stored level can see
             // that he has become mightier.
             store->update(sysuser, cashier, {{sysuser.ulevel_id, levelOf(chief)}});
             ui.clickCell("grdsysuserv", row("Kassierer"), "Kürzel");
             typePassword();
         },
         mightier},
    };
    expectEachRefused(refused, before, [&] {
        store->update(sysuser, cashier, {{sysuser.ulevel_id, kasse}});
    });

    // What grants nothing that he lacks he may still do, and a name is not a right.
    ui.fillCell("grdsysuserv", row("Kassierer"), "Passwort", "kasse2");
    ui.clickCell("grdsysuserv", row("Kassierer"), "Sperre");
    ui.chooseInCell("grdsysuserv", row("Kassierer"), "Zugangslevel", "Verwalter");
    ui.fillCell("grdsysuserv", row("System"), "Kürzel", "SY");
    // The password that the system user has changed meanwhile elsewhere is not his doing.
    const QString systemHash = store->find(sysuser, systemUserId).value()[sysuser.pw];
    // The system user's row is part of this save because of its "Kürzel", and it was read before
    // this change. The save must neither take the newer hash for an edit by the keeper, which it
    // would refuse, nor write the old hash over it.
    ASSERT_TRUE(changePassword(*store, systemUserId, "anders1"));
    ui.toolbar("cmd_save");
    EXPECT_TRUE(checkPassword(*store, systemUserId, "anders1"));
    store->update(sysuser, systemUserId, {{sysuser.pw, systemHash}});
    Row stored = *store->find(sysuser, cashier);
    EXPECT_EQ(stored[sysuser.ulevel_id], keeperLevel);
    EXPECT_TRUE(stored[sysuser.gesperrt]);
    EXPECT_EQ(store->find(sysuser, systemUserId).value()[sysuser.kz], "SY");
    EXPECT_EQ(levelOf(keeper), keeperLevel);
    ui.toolbar("cmd_cancel");

    // The system user and a user who holds every right give what they like.
    for (const QString& giver : {QString(), QString("Leitung")}) {
        SCOPED_TRACE(giver.toStdString());
        start(giver);
        openOn("Page9");
        ui.chooseInCell("grdsysuserv", row("Verwalter"), "Zugangslevel", "Systemverwaltung");
        ui.fillCell("grdsysuserv", row(giver.isEmpty() ? "Leitung" : "System"), "Passwort",
                    "geheim9");
        const int mighty = giver.isEmpty() ? chief : systemUserId;
        // Read before the save and written back at the end of the pass. The second pass logs in as
        // "Leitung", whose password the first pass has changed.
        const QString hash = store->find(sysuser, mighty).value()[sysuser.pw];
        ui.toolbar("cmd_save");
        EXPECT_EQ(levelOf(keeper), systemLevelId);
        EXPECT_TRUE(checkPassword(*store, mighty, "geheim9"));
        ui.toolbar("cmd_cancel");
        // The keeper goes back to his own level, so that the second pass has to raise him again
        // and does not find the expected result already stored.
        store->update(sysuser, keeper, {{sysuser.ulevel_id, keeperLevel}});
        store->update(sysuser, mighty, {{sysuser.pw, hash}}); // for the next to log in
    }
}

TEST_P(OptionenTest, WithoutTheLevelsRightNobodyTakesAMightierUsersClerkOrPlace)
{
    const int kasse = store->insert(level, {{level.titel, "Kasse"}});
    ASSERT_TRUE(saveLevelRights(*store, systemUserId, kasse, {Right::Print}, {Right::Print}));
    // Each rank gets a clerk of its own, and "Frei" belongs to nobody. This shows the difference
    // between a clerk held by a mightier user, one held by a lesser user and one held by none.
    const auto clerk = [&](const char* name) {
        return store->insert(sachbear, {{sachbear.bezeich_sb, name}});
    };
    const int chiefClerk = clerk("Leitungsbüro");
    const int cashierClerk = clerk("Kassenbüro");
    const int keeperClerk = clerk("Verwaltungsbüro");
    clerk("Frei");
    const int cashier =
        addUserLikeSystem("Kassierer", {{sysuser.ulevel_id, kasse}, {sysuser.sb_id, cashierClerk}});
    addUser("Leitung", {});
    addUser("Verwalter", {Right::LevelsAndLibraries});
    // Lacks one right more than the keeper. Her level is needed further down: set to it, the
    // keeper is short of a right that his old level "Verwalter" still grants.
    addUser("Aushilfe", {Right::LevelsAndLibraries, Right::AccountViewer});
    const auto userId = [&](const QString& name) {
        return store->first(sysuser, sysuser.name == name)->key();
    };
    const auto levelOf = [&](int user) {
        return store->find(sysuser, user).value()[sysuser.ulevel_id];
    };
    const int chief = userId("Leitung");
    const int keeper = userId("Verwalter");
    const int keeperLevel = levelOf(keeper);
    store->update(sysuser, chief, {{sysuser.sb_id, chiefClerk}});
    store->update(sysuser, keeper, {{sysuser.sb_id, keeperClerk}});
    const auto row = [&](const QString& name) { return rowOf("grdsysuserv", "Name", name); };
    start("Verwalter");
    openOn("Page9");

    // The clerks of the mightier users are not offered: the system user's is "System".
    EXPECT_EQ(offeredIn("grdsysuserv", "Sachbearbeiter"),
              (QStringList{"Frei", "Kassenbüro", "Verwaltungsbüro"}));

    // Where a change reaches the save all the same, it is refused and nothing is stored.
    const std::vector<Row> before = store->rows(sysuser);
    // Lifts the cashier to the chief's level in the store only, while the grid goes on showing the
    // old one. Three attempts start with it and then edit the clerk, the name or the expiry, so
    // each of these columns is shown to be guarded by itself.
    const auto promoteCashier = [&] {
        store->update(sysuser, cashier, {{sysuser.ulevel_id, levelOf(chief)}});
    };
    const std::vector<Attempt> refused{
        {"his own row takes a clerk that another workstation has given to the chief",
         [&] {
             // The clerk is made and handed to the chief in one step, after the list of offers was
             // checked. It stays in the store after the attempt; that does no harm, as the
             // comparison covers the users only.
             store->update(sysuser, chief, {{sysuser.sb_id, clerk("Vorzimmer")}});
             ui.chooseInCell("grdsysuserv", row("Verwalter"), "Sachbearbeiter", "Vorzimmer");
         },
         "Der Sachbearbeiter »Vorzimmer« gehört zu einem Benutzer, der Rechte hat, die Ihnen "
         "fehlen, und kann von Ihnen nicht vergeben werden!"},
        {"the clerk of a user made mightier meanwhile",
         [&] {
             promoteCashier();
             ui.chooseInCell("grdsysuserv", row("Kassierer"), "Sachbearbeiter", "Frei");
         },
         mightierUser},
        {"his name",
         [&] {
             promoteCashier();
             ui.fillCell("grdsysuserv", row("Kassierer"), "Name", "Kasse");
         },
         mightierUser},
        {"his expiry",
         [&] {
             promoteCashier();
             ui.fillCell("grdsysuserv", row("Kassierer"), "Ablauf", "01.01.2031");
         },
         mightierUser},
        {"the old level given by a keeper who has been demoted meanwhile",
         [&] {
             // This time the giver has changed, not the user. Against the rights that the keeper
             // had at login the choice would pass; against his stored level it must fail, because
             // "Verwalter" now grants account viewing, which he lacks.
             store->update(sysuser, keeper, {{sysuser.ulevel_id, levelOf(userId("Aushilfe"))}});
             ui.chooseInCell("grdsysuserv", row("Kassierer"), "Zugangslevel", "Verwalter");
             ui.fillCell("grdsysuserv", row("Kassierer"), "Passwort", "kasse2");
         },
         "Das Zugangslevel »Verwalter« gewährt Rechte, die Ihnen fehlen, und kann von Ihnen "
         "nicht vergeben werden!"},
    };
    // Puts back each column that some attempt changes behind the window: the cashier's level, the
    // chief's clerk and the keeper's own level. An attempt that changes a further column needs a
    // line here too.
    expectEachRefused(refused, before, [&] {
        store->update(sysuser, cashier, {{sysuser.ulevel_id, kasse}});
        store->update(sysuser, chief, {{sysuser.sb_id, chiefClerk}});
        store->update(sysuser, keeper, {{sysuser.ulevel_id, keeperLevel}});
    });

    // Nor does he delete a mightier user.
    for (const QString name : {"Leitung", "System"}) {
        // The click only makes the row the current one, which is what "cmd_delete" works on. For
        // the system user the rule about the default user answers first, before the one about
        // mightier users.
        ui.clickCell("grdsysuserv", row(name), "Kürzel");
        ui.expectBox(name == "System" ? QString("Der Systemuser darf nicht gelöscht werden!")
                                      : mightierUser)
            .toolbar("cmd_delete");
    }
    EXPECT_EQ(store->rows(sysuser), before);

    // A clerk that no mightier user holds he may give.
    ui.chooseInCell("grdsysuserv", row("Kassierer"), "Sachbearbeiter", "Frei");
    ui.toolbar("cmd_save");
    EXPECT_EQ(store->find(sysuser, cashier).value()[sysuser.sb_id],
              store->first(sachbear, sachbear.bezeich_sb == "Frei")->key());

    // Blocked elsewhere, he holds nothing, and gives nothing.
    store->update(sysuser, keeper, {{sysuser.gesperrt, true}});
    // The raise is made on a copy of the row and not stored. checkUserGrant() compares the cashier
    // as he is with the cashier as he would be, for the user given as the giver. The same pair is
    // refused while the keeper is blocked and accepted once he is not, so the block alone decides.
    Row raised = *store->find(sysuser, cashier);
    raised.set(sysuser.ulevel_id, keeperLevel);
    EXPECT_FALSE(checkUserGrant(*store, keeper, *store->find(sysuser, cashier), raised));
    store->update(sysuser, keeper, {{sysuser.gesperrt, false}});
    EXPECT_TRUE(checkUserGrant(*store, keeper, *store->find(sysuser, cashier), raised));

    // The rights of a level are stored only by a holder of the right to the levels.
    const Result<int> stored =
        saveLevelRights(*store, keeper, kasse, {Right::Print, Right::Options}, {Right::Options});
    EXPECT_EQ(stored.message(), "Die Rechte eines Zugangslevels kann nur speichern, wer das Recht "
                                "»Zugangslevel« hat!");
    EXPECT_EQ(levelRights(*store, kasse), std::set<Right>{Right::Print});
    EXPECT_EQ(
        *saveLevelRights(*store, chief, kasse, {Right::Print, Right::Options}, {Right::Options}),
        2);
}

TEST_P(OptionenTest, TheDrivesOfAnyWorkstationAreDeletedUnasked)
{
    start();
    // The tables of the workstations, such as drives, paths, logins and the error log, lie in a
    // store of their own. They are read and prepared through this one and not through `store`.
    const auto program = site.openProgram();
    // Number 7 is not this workstation, so the drive belongs to another one. No box is announced
    // for the deletion below, as none is to come up.
    program->insert(applw, {{applw.apnr, 7}, {applw.position, 1}, {applw.laufwerk, "/mnt/akten"}});
    openOn("Page1");
    const int row = ui.rowOf("grdapplw", "Laufwerk", "/mnt/akten");
    ui.clickCell("grdapplw", row, "Laufwerk");
    ui.toolbar("cmd_delete");
    EXPECT_FALSE(program->any(applw, applw.laufwerk == "/mnt/akten"));
}

TEST_P(OptionenTest, TheChangeProtocolIsFilteredAndPruned)
{
    const auto protocol = [&](int user, ChangeKind kind) {
        store->insert(aeprotokoll, {{aeprotokoll.tabelle, "objekte"},
                                    {aeprotokoll.user_id, user},
                                    {aeprotokoll.status, kind}});
    };
    // A blocked user is named all the same.
    const int blocked = addUserLikeSystem("Albers", {{sysuser.gesperrt, true}});
    start();
    // Cleared after the start, so that the six rows added next, three kinds of change for each of
    // two users, are all there is. Rows 0 to 2 belong to user 1 and rows 3 to 5 to the blocked
    // one.
    store->remove(aeprotokoll, Predicate());
    for (const int user : {1, blocked})
        for (const ChangeKind kind :
             {ChangeKind::Inserted, ChangeKind::Changed, ChangeKind::Deleted})
            protocol(user, kind);
    openOn("Page3");
    ASSERT_EQ(ui.control<Grid>("grdaendprotv").rows().count(), 6);
    EXPECT_EQ(ui.cell("grdaendprotv", 3, "Anwender"), "Albers");
    ui.clickCell("grdaendprotv", 3, "Tabelle"); // a row of the blocked user
    // The filter takes the user from the current row, hence the click on row 3 before it. It
    // narrows six rows to three, and "nur Löschungen" narrows these to one.
    ui.click("chkAeAnwender");
    ui.choose("ogAeStatus", "nur Löschungen");
    EXPECT_EQ(ui.cells("grdaendprotv", "Status"), QStringList{"gelöscht"});
    // The question speaks of all entries but means those shown. One of six goes, five stay, and
    // the deletion recorded for user 1 is among them.
    ui.expectBox("Sollen alle Einträge gelöscht werden?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_EQ(store->count(aeprotokoll), 5);
    EXPECT_FALSE(store->any(aeprotokoll, aeprotokoll.user_id == blocked
                                             && aeprotokoll.status == ChangeKind::Deleted));
    ui.expectBox("Eine Neuanlage ist auf dieser Seite nicht möglich!").toolbar("cmd_new");
}

TEST_P(OptionenTest, TheChangeProtocolShowsWhatWasRecordedWheneverItsTabIsTurnedTo)
{
    start();
    store->remove(aeprotokoll, Predicate());
    const auto record = [&](int satzid, ChangeKind kind) {
        store->insert(aeprotokoll, {{aeprotokoll.tabelle, "waehrung"},
                                    {aeprotokoll.satzid, satzid},
                                    {aeprotokoll.user_id, systemUserId},
                                    {aeprotokoll.status, kind}});
    };
    openOn("Page3");
    EXPECT_EQ(ui.control<Grid>("grdaendprotv").rows().count(), 0);
    ui.choose("ogAeStatus", "nur Änderungen");

    // Recorded while the window is open, on another tab: the filter stays.
    ui.turnTo("Page1");
    for (const int satzid : {17, 18})
        record(satzid, ChangeKind::Changed);
    record(19, ChangeKind::Deleted);
    ui.turnTo("Page3");
    EXPECT_EQ(ui.cells("grdaendprotv", "Satzid"), (QStringList{"17", "18"}));
    // Positions count from 0, so 1 is the second and last of the two rows.
    EXPECT_EQ(ui.control<Grid>("grdaendprotv").rows().position(), 1) << "on the last row";

    // And once the window has closed, it opens on every row.
    ui.toolbar("cmd_cancel");
    // Written between closing and opening. Had the filter outlived the window, only 17 and 18
    // would be listed; all four show that it starts without one.
    record(20, ChangeKind::Inserted);
    openOn("Page3");
    EXPECT_EQ(ui.cells("grdaendprotv", "Satzid"), (QStringList{"17", "18", "19", "20"}));
}

TEST_P(OptionenTest, TheActivityProtocolIsFilteredByDayAndWorkstation)
{
    start();
    store->remove(applprot, Predicate());
    // Three logins: workstation 1 on 3 May at 10:00, workstation 2 on the same day at 11:00,
    // workstation 1 again on 4 May. Neither the day nor the workstation alone picks out a single
    // row in both steps below.
    const QDateTime may3(QDate(2026, 5, 3), QTime(10, 0));
    for (const auto& [apnr, when] : std::vector<std::pair<int, QDateTime>>{
             {1, may3}, {2, may3.addSecs(3600)}, {1, may3.addDays(1)}})
        store->insert(
            applprot,
            {{applprot.apnr, apnr}, {applprot.timestamp, when}, {applprot.meldung, "Anmeldung"}});
    openOn("Page12");
    // The day is taken from the row clicked here, 3 May, and leaves two rows. That makes the row
    // of workstation 2 the current one, so the next filter asks for 2 and not for the 1 of the row
    // clicked first.
    ui.clickCell("grdapplprot", 0, "Aktion");
    ui.click("chkApDatum");
    EXPECT_EQ(ui.cells("grdapplprot", "ApNr.").size(), 2);
    // Each filter takes its values from the row then current: the last one shown.
    ui.click("chkApArbeitsplatz");
    EXPECT_EQ(ui.cells("grdapplprot", "ApNr."), QStringList{"2"});
    ui.toolbar("cmd_new"); // does nothing, and says nothing
    ui.expectBox("Sollen alle Einträge gelöscht werden?", Answer::Yes).toolbar("cmd_delete");
    // The arithmetic is three rows, plus the one logged when the window opened, minus the one
    // shown and deleted.
    EXPECT_EQ(store->count(applprot), 3) << "the two others and the opening of the window";
}

TEST_P(OptionenTest, TheErrorLogPrintsOneErrorAndListsAllAgain)
{
    start();
    const auto program = site.openProgram();
    for (const char* message : {"Erster Fehler", "Zweiter Fehler"})
        program->insert(errorlog, {{errorlog.cdate, "29.12.2026"},
                                   {errorlog.ctime, message[0] == 'E' ? "09:00:00" : "10:00:00"},
                                   {errorlog.cerrmsg, message},
                                   {errorlog.mstatus, QString("Bericht: ") + message}});
    openOn("Page11");
    EXPECT_EQ(ui.cells("grderrorlog", "Fehlermeldung"),
              (QStringList{"Erster Fehler", "Zweiter Fehler"}));
    // The tab opens on the last error, and the field shows the report of the current row. Printing
    // and the deletion below, which asks nothing, act on this second error too.
    EXPECT_EQ(ui.text("edtError"), "Bericht: Zweiter Fehler");
    ui.toolbar("cmd_print");
    ASSERT_EQ(ui.formName(), "sysreports");
    EXPECT_EQ(ui.cells("lstBerichte", "Berichtslayout"), QStringList{"Fehlerprotokoll"});
    ui.toolbar("cmd_cancel");
    // The printing is for one error only. Once the report window is left, the grid must list both
    // again and not stay narrowed to the one.
    EXPECT_EQ(ui.cells("grderrorlog", "Fehlermeldung").size(), 2);
    ui.toolbar("cmd_delete");
    EXPECT_EQ(program->values(from(errorlog), errorlog.cerrmsg),
              std::vector<QString>{"Erster Fehler"});
    ui.toolbar("cmd_cancel");
    program->remove(errorlog, Predicate());
}

TEST_P(OptionenTest, ALayoutIsRegisteredAndItsAssignmentCleared)
{
    start();
    const QString folder = ui.app().pfad(Pfad::Reports);
    // An empty file will do, as only its name counts: it is stored without the folder, and the
    // ending LBX makes the entry a label.
    QFile(folder + "EIGENE_LISTE.LBX").open(QIODevice::WriteOnly);
    openOn("Page10");
    const int row = ui.rowOf("grdapplrepsv", "ID", "998");
    ui.clickCell("grdapplrepsv", row, "Berichtstitel");
    const int entry = ui.control<Grid>("grdapplrepsv").rows().key();
    ui.expectFile(folder + "EIGENE_LISTE.LBX").click("cmdZuweisen");
    Row stored = *store->find(applreps, entry);
    EXPECT_EQ(stored[applreps.rep_file], "EIGENE_LISTE.LBX");
    EXPECT_EQ(stored[applreps.rep_art], Berichtsart::Etikett);
    // The assignment was written with the click on "cmdZuweisen", so there is nothing pending that
    // an undo could take back.
    ui.toolbar("cmd_undo"); // does nothing on this tab
    EXPECT_EQ(store->find(applreps, entry).value()[applreps.rep_file], "EIGENE_LISTE.LBX");
    // Clearing empties the file name and sets the kind back to 0. The grid shows 0 as "Bericht",
    // so the column does not go blank.
    ui.click("cmdLoeschen");
    stored = *store->find(applreps, entry);
    EXPECT_EQ(stored[applreps.rep_file], "");
    EXPECT_EQ(int(stored[applreps.rep_art]), 0);
    EXPECT_EQ(
        ui.cell("grdapplrepsv", ui.control<Grid>("grdapplrepsv").rows().position(), "Berichtsart"),
        "Bericht");
}

TEST_P(OptionenTest, TheMobileProtocolSavesWhatIsTyped)
{
    store->insert(aptransf, {{aptransf.da_info, "Eutin"}});
    start();
    openOn("Mobilprotokoll");
    ui.fillCell("grdaptransfv", 0, "da_info", "Kirchenbüro Eutin");
    ui.toolbar("cmd_save");
    EXPECT_TRUE(store->any(aptransf, aptransf.da_info == "Kirchenbüro Eutin"));
    ui.toolbar("cmd_cancel");

    // The question on closing hangs on the right to delete, not on the right to save.
    addUser("Ohne Speichern", {Right::Save});
    start("Ohne Speichern");
    openOn("Mobilprotokoll");
    ui.fillCell("grdaptransfv", 0, "da_info", "Eutin, Markt 1");
    ui.expectBox("Änderungen speichern?", Answer::Yes).toolbar("cmd_cancel");
    EXPECT_TRUE(store->any(aptransf, aptransf.da_info == "Eutin, Markt 1"));
}

TEST_P(OptionenTest, TheMobileProtocolAsksBeforeTheCursorLeavesAnEditedCell)
{
    for (const char* station : {"Eutin", "Plön"})
        store->insert(aptransf, {{aptransf.da_info, station}});
    start();
    openOn("Mobilprotokoll");
    // Five ways out of an edited cell, by mouse and by key. Each has to raise the question by
    // itself; none goes through the toolbar.
    const std::vector<std::pair<const char*, std::function<void()>>> moves{
        {"another column", [&] { ui.clickCell("grdaptransfv", 0, "da_user"); }},
        {"Enter", [&] { ui.press("Return"); }},
        {"Tab", [&] { ui.press("Tab"); }},
        {"another row", [&] { ui.clickCell("grdaptransfv", 1, "da_info"); }},
        {"the arrow down", [&] { ui.press("Down"); }},
    };
    for (const auto& [how, move] : moves) {
        SCOPED_TRACE(how);
        // Each pass types a text of its own, such as "Eutin, Tab". A text left in the store by an
        // earlier move can thus not pass for the result of this one.
        const QString typed = QString("Eutin, ") + how;
        ui.fillCell("grdaptransfv", 0, "da_info", typed);
        ui.expectBox("Änderungen speichern?", Answer::Yes);
        move();
        EXPECT_TRUE(store->any(aptransf, aptransf.da_info == typed));
    }
    ui.fillCell("grdaptransfv", 0, "da_info", "Verworfen");
    ui.expectBox("Änderungen speichern?", Answer::No).clickCell("grdaptransfv", 1, "da_user");
    // With No the cell returns to what was stored last, which is the text of the final pass of the
    // loop and not the "Eutin" that the row began with.
    EXPECT_EQ(ui.cell("grdaptransfv", 0, "da_info"), "Eutin, the arrow down");
    EXPECT_FALSE(store->any(aptransf, aptransf.da_info == "Verworfen"));

    // A change that the clerk leaves by another tab is stored by the check that comes up there.
    store->update(sysparam, Predicate(), {{sysparam.staext, "PDF"}});
    ui.fillCell("grdaptransfv", 1, "da_info", "Plön, Markt 1");
    // Turning the tab raises no question. The edit stays pending until the click on "cmdProgramm",
    // where the question comes up; after the Yes the file selection opens as if nothing had been
    // in between.
    ui.turnTo("Page1");
    ui.expectBox("Änderungen speichern?", Answer::Yes).click("cmdProgramm");
    EXPECT_TRUE(store->any(aptransf, aptransf.da_info == "Plön, Markt 1"));
    EXPECT_EQ(ui.formName(), "frmFileSel");
}

TEST_P(OptionenTest, TheProgramsChosenAreKeptAlsoWhenTheWindowClosesOnTheirTab)
{
    // Two file types give two rows in the list, both without a program as yet, which the list
    // shows as "Nur als Test".
    store->update(sysparam, Predicate(), {{sysparam.staext, "PDF;DOC"}});
    start();
    openOn("Page1");
    EXPECT_EQ(ui.cells("lstExtProg", "Ausführungsprogramm"),
              (QStringList{"Nur als Test", "Nur als Test"}));
    ui.run([&] {
        QStringList labels;
        for (const QLabel* label : ui.form().findChildren<QLabel*>())
            labels << label->text();
        EXPECT_TRUE(labels.contains("Protokollpostion Bildtimer:")) << "as it stands";
    });
    // As the file selection leaves it.
    ui.run([&] {
        // The program is set straight on the cursor behind the list and nothing is saved. The
        // closing of the window on this tab is then the only thing that can write it.
        Cursor& programs = *ui.app().workspace().find(extproglist);
        programs.first();
        programs.set(extproglist.programm, "/usr/bin/env");
    });
    ui.toolbar("cmd_cancel");
    const auto program = site.openProgram();
    const QString stored =
        program->value(from(approtokoll).where(approtokoll.netzinfo == "AP1"), approtokoll.extprog);
    // All types share one field: each type stands between number signs, followed by its program in
    // angle brackets. "DOC" was not touched and keeps the label of the empty choice as its
    // program.
    EXPECT_EQ(stored, "#PDF#</usr/bin/env>#DOC#<Nur als Test>");
}

TEST_P(OptionenTest, AFileTypeIsRunOnlyWithAProgram)
{
    store->update(sysparam, Predicate(), {{sysparam.staext, "PDF"}});
    const QString text = QDir(folder()).filePath("notiz.txt");
    const QString program = QDir(folder()).filePath("betrachter");
    // Both files get the same content. Only the permission to execute, which the second receives
    // below, tells them apart, so it is the permission that the selection has to check.
    for (const QString& path : {text, program}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    start();
    openOn("Page1");
    ui.click("cmdProgramm");
    ASSERT_EQ(ui.formName(), "frmFileSel");
    ui.fill("TBFile", text);
    // The refusal leaves the file selection open, so the next name can be typed into the same
    // window.
    ui.expectBox("Diese Datei ist kein ausführbares Programm: notiz.txt").click("cmdOK");
    ASSERT_EQ(ui.formName(), "frmFileSel") << "the clerk may choose again";
    ui.fill("TBFile", program);
    ui.click("cmdOK");
    EXPECT_EQ(ui.cells("lstExtProg", "Ausführungsprogramm"), QStringList{program});
}

TEST_P(OptionenTest, TheWorkstationTabsWriteAtOnceAndGuardWhatRuns)
{
    start();
    openOn("Page7");
    ui.toolbar("cmd_print");
    ASSERT_EQ(ui.formName(), "sysreports");
    EXPECT_EQ(ui.cells("lstBerichte", "Berichtslayout"), QStringList{"Anmeldeprotokoll"});
    ui.toolbar("cmd_cancel");
    const Grid& workstations = ui.control<Grid>("grdapprotokoll");
    // The only workstation listed is the one on which this window runs, so the toolbar's delete
    // meets it first.
    ui.expectBox("Dieser Arbeitsplatz ist zur Zeit angemeldet!").toolbar("cmd_delete");
    ui.toolbar("cmd_new");
    EXPECT_EQ(workstations.rows()[approtokoll.apnr], 2);
    ui.fillCell("grdapprotokoll", workstations.rows().position(), "Netzuser", "KOLLEGE");
    // Enter ends the edit, and the row is written with that. No save from the toolbar follows
    // before the store is read.
    ui.press("Enter");
    const auto program = site.openProgram();
    EXPECT_TRUE(
        program->any(approtokoll, approtokoll.apnr == 2 && approtokoll.netzinfo == "KOLLEGE"));
    // Workstation 2 is entered but not running, so it goes without a question, unlike the one
    // above.
    ui.toolbar("cmd_delete");
    EXPECT_FALSE(program->any(approtokoll, approtokoll.apnr == 2));

    ui.turnTo("Page4");
    ui.expectBox("Diese Pfadeinstellungen dürfen nicht gelöscht werden!").toolbar("cmd_delete");
    // A copy of the paths is a row of this workstation that is not in use yet.
    ui.toolbar("cmd_Copy");
    // The first row holds the paths in use, the second is the copy: the same folders, but not
    // active. That flag decides the answers here, as the active row cannot be deleted and the copy
    // can, after a question.
    const std::vector<Row> paths = program->rows(syspfade);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[1][syspfade.pfad1], paths[0][syspfade.pfad1]);
    EXPECT_FALSE(paths[1][syspfade.aktiv]);
    ui.expectBox("Soll der Eintrag gelöscht werden?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_EQ(program->count(syspfade), 1);

    // The local folder of a workstation gets its subfolders and, once, its settings file.
    ui.turnTo("Page7");
    ui.click("cmdLokDir");
    const QDir local(ui.app().pfad(Pfad::Local));
    for (const char* below : {"TMP", "Excel-Auswertung", "WordDocumente"})
        EXPECT_TRUE(local.exists(below)) << below;
    // This object is used for all the checks of the file that follow. It has to be closed each
    // time before the button is pressed, so that the window meets a finished file.
    QFile settings(local.filePath("config.fpw"));
    ASSERT_TRUE(settings.open(QIODevice::ReadWrite));
    EXPECT_EQ(settings.readAll().count("\r\n"), 16);
    // Cut to nothing but still there. A second click that wrote the file again would give it a
    // size, which shows that its existence counts and not its content.
    settings.resize(0);
    settings.close();
    ui.click("cmdLokDir");
    EXPECT_EQ(QFileInfo(settings).size(), 0) << "an existing file stays as it is";
    ASSERT_TRUE(settings.remove());
    {
        // The disk is full only as long as this object lives. The braces end it before the next
        // click, which must then write all 16 lines; a half-written file left here would count as
        // an existing one and stay that way.
        const FullDisk full(200);
        ui.click("cmdLokDir");
    }
    EXPECT_FALSE(settings.exists())
        << "a file that the disk could not hold is not left half written";
    ui.click("cmdLokDir");
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(settings.readAll().count("\r\n"), 16);
    settings.close();

    ui.turnTo("Page2");
    ui.expectBox("Blättern ist auf dieser Seite nicht möglich!").toolbar("cmd_next");
}

TEST_P(OptionenTest, TablesThatCannotBeOpenedAreNamedAndTheWindowStaysShut)
{
    start();
    for (const char* table : {"waehrung", "lib_sprache"})
        runSql(store->location(), QString("alter table %1 rename to lost_%1").arg(table));
    // The box gives the names of the views, not of the tables, and collects them all before it
    // comes up: three views for two renamed tables.
    ui.expectBox("OpenError: sysuserv,lib_sprachev,waehrungv").open("optionen");
    EXPECT_EQ(ui.formName(), "");
    for (const char* table : {"waehrung", "lib_sprache"})
        runSql(store->location(), QString("alter table lost_%1 rename to %1").arg(table));
    // Opened again without a new start. The failed attempt must therefore leave nothing behind
    // that would keep the window from opening once the tables are back.
    openOn("Page9");
    EXPECT_GT(ui.control<Grid>("grdsysuserv").rows().count(), 0);
}

TEST_P(OptionenTest, NoTwoAccessKeysOfTheWindowClash)
{
    start();
    ui.open("optionen");
    ui.run([&] {
        const QWidget& form = ui.form();
        // The menus and the tabs answer on every tab.
        QStringList always;
        for (const QAction* menu : form.window()->findChild<QMenuBar*>()->actions())
            always << QKeySequence::mnemonic(menu->text()).toString();
        for (const QTabBar* tabs : form.findChildren<QTabBar*>()) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                always << QKeySequence::mnemonic(tabs->tabText(tab)).toString();
        }
        // Texts without an access key give an empty string. Left in, two of them would be reported
        // as a clash.
        always.removeAll("");
        const auto& pages = *form.findChild<QTabWidget*>("pfOpt");
        for (int page = 0; page < pages.count(); ++page) {
            // Each page starts again from the shared keys. Buttons on different pages may use the
            // same key, because only one page is shown at a time.
            QStringList keys = always;
            for (const QAbstractButton* button :
                 pages.widget(page)->findChildren<QAbstractButton*>()) {
                if (!button->shortcut().isEmpty())
                    keys << button->shortcut().toString();
            }
            // Holds each key once, and one of each is then taken from `keys`; whatever remains
            // there was present more than once. From Alt+A, Alt+B, Alt+A the first two are removed
            // and Alt+A is left as the clash.
            QStringList twice = keys;
            twice.removeDuplicates();
            for (const QString& key : twice)
                keys.removeOne(key);
            EXPECT_EQ(keys, QStringList()) << pages.tabText(page).toStdString();
        }
    });
}

TEST_P(OptionenTest, EachTabNeedsItsRight)
{
    // The set names the rights that he lacks. Three rights are missing, and three of the twelve
    // tabs are shut.
    addUser("Sachbearbeiter",
            {Right::GeneralSettings, Right::Reorganisation, Right::MobileProtocol});
    start("Sachbearbeiter");
    ui.open("optionen");
    const auto& tabs = *ui.form().findChild<QTabWidget*>("pfOpt");
    QStringList enabled;
    for (int tab = 0; tab < tabs.count(); ++tab)
        enabled << (tabs.isTabEnabled(tab) ? "+" : "-");
    // One sign for each tab from left to right. The minus in front means that the window cannot
    // open on its first tab, so it turns to the second, which is "Page7".
    EXPECT_EQ(enabled.join(""), "-++++++-++-+");
    EXPECT_EQ(tabs.currentWidget()->objectName(), "Page7") << "the first tab that is his";
    ui.toolbar("cmd_cancel");

    // With no right but the window's own: this workstation's settings, the paths, the error log
    // and the activity.
    addUser("Gast", {});
    // The level has the same title as the user made with it. He starts with every right, and the
    // removal below leaves him only the one that opens the window.
    const int guest = store->first(level, level.titel == QString("Gast"))->key();
    store->remove(user_level,
                  user_level.level_id == guest && user_level.rechte_id != Right::Options);
    start("Gast");
    ui.open("optionen");
    // The window has been closed and opened again since, so the tab widget is looked up anew;
    // `tabs` belongs to the old window.
    const auto& open = *ui.form().findChild<QTabWidget*>("pfOpt");
    enabled.clear();
    for (int tab = 0; tab < open.count(); ++tab)
        enabled << (open.isTabEnabled(tab) ? "+" : "-");
    // Four tabs need no right beyond the window's own. "Page7" is not among them, so this user
    // lands on the third tab, "Page1".
    EXPECT_EQ(enabled.join(""), "--+-+----+-+");
    EXPECT_EQ(open.currentWidget()->objectName(), "Page1");
}

TEST_P(OptionenTest, OneLevelIsTheStandardForNewUsers)
{
    const int first = store->insert(level, {{level.titel, "Bauleitung"}});
    const int second = store->insert(level, {{level.titel, "Kasse"}});
    store->update(level, Predicate(), {{level.standard, false}});
    start();
    openOn("Page9");
    // Both boxes belong to the one click. The new user is made in spite of them and falls back on
    // the system level, as no standard level can be found.
    ui.expectBox("Es sollte mindestens ein Standardlevel für neue Benutzer angelegt sein!")
        .expectBox("Es konnte kein Standardlevel für den neuen Benutzer ermittelt werden!")
        .toolbar("cmd_new");
    EXPECT_EQ(ui.control<Grid>("grdsysuserv").rows()[sysuser.ulevel_id], systemLevelId);
    ui.toolbar("cmd_undo");

    ui.turnTo("Page8");
    // The first pass sets a standard where there is none. The second moves it, so the level ticked
    // before has to lose its tick in the same step.
    for (const int chosen : {first, second}) {
        const int row =
            rowOf("grdlevelv", "Level - Bezeichnung", chosen == first ? "Bauleitung" : "Kasse");
        ui.clickCell("grdlevelv", row, "Standardlevel");
        EXPECT_EQ(store->values(from(level).where(level.standard == true), level.lfdnr),
                  std::vector<int>{chosen})
            << "stored at once, and only one";
    }
    // "Kasse" was ticked last, so this click takes the only standard away. The window objects but
    // does not stop there; the flag is set for the other level below by way of the store.
    ui.expectBox("Mindestens ein Standardlevel sollte angeben werden!")
        .clickCell("grdlevelv", rowOf("grdlevelv", "Level - Bezeichnung", "Kasse"),
                   "Standardlevel");
    ui.toolbar("cmd_save");

    ui.turnTo("Page9");
    store->update(level, first, {{level.standard, true}});
    ui.toolbar("cmd_new");
    // The standard was changed in the store after the levels had been shown. The new user gets the
    // level stored now, so it is looked up when he is made.
    EXPECT_EQ(ui.control<Grid>("grdsysuserv").rows()[sysuser.ulevel_id], first);
    ui.toolbar("cmd_undo");
}

// Brings in the sample project and the clicks in the project tree, which the plain options fixture
// does not have.
class OptionenCostTest : public MainWindowTest
{};
ON_SQLITE(OptionenCostTest);

TEST_P(OptionenCostTest, TheTwoCostOptionsChangeWhatTheProjectWindowsShow)
{
    // The sample starts without recorded costs. The first pass can therefore switch both options
    // on by clicking them, and the second can switch them off by the same clicks.
    sample.recordCosts(false);
    start();
    for (const bool recorded : {true, false}) {
        SCOPED_TRACE(recorded);
        ui.open("optionen");
        // The invoices need the cost groups: those are ticked first and unticked last.
        for (const QString& option : recorded ? QStringList{"chkProtKGrp", "chkProtEr"}
                                              : QStringList{"chkProtEr", "chkProtKGrp"})
            ui.click(option);
        // Leaving the options hands the new values to the application, so the project window has
        // to be opened after this.
        ui.toolbar("cmd_cancel");
        ui.open("projverw");
        ui.turnTo("Page2");
        click(ProjectLevel::Bauabschnitt, sample.sectionId);
        // The two grids take each other's place: one is for recorded costs, the other for a
        // section without them.
        EXPECT_EQ(ui.isVisible("grdvbagewerke"), recorded);
        EXPECT_EQ(ui.isVisible("grdvfiplapos"), !recorded);
        if (recorded) {
            click(ProjectLevel::Kostenuebersicht, sample.sectionId);
            EXPECT_TRUE(ui.isVisible("grdbpbakstv")) << "the invoices of a cost position";
            // Back to the section, because the window opened next is about it and not about its
            // cost positions.
            click(ProjectLevel::Bauabschnitt, sample.sectionId);
        }
        // The section's actual cost is summed from its cost positions, or typed.
        ui.open("bgba", {false, 1});
        // With recorded costs the amount is a sum and closed to typing; without them it is the
        // only source and has to be open.
        EXPECT_EQ(ui.isEnabled("txtBetrag2"), !recorded);
        // Two windows are open, the section's and the project's. Both must be left before the next
        // pass opens the options.
        ui.press("Esc");
        ui.press("Esc");
    }
}

TEST_P(OptionenTest, TheGeneralSettingsKeepWhatIsTypedAndRefuseAnImpossibleDate)
{
    start();
    openOn("Page2");
    // The same text goes into two fields at once and must come back the same from both. keptOf()
    // says what a field of 30 characters keeps of it, so a text that is too long is expected to be
    // cut and not refused.
    for (const auto& [what, text] : hostileTexts()) {
        enter(ui, "txtMandant1", text);
        enter(ui, "txtOrt", text);
        ui.toolbar("cmd_save");
        const Row stored = *store->first(sysparam);
        EXPECT_EQ(stored[sysparam.mandant1], keptOf(text, 30)) << what;
        EXPECT_EQ(stored[sysparam.ort], keptOf(text, 30)) << what;
    }

    // A valid date is stored first. The impossible ones that follow then have something to spoil,
    // and the last check but one shows that it is still 1 January 2026.
    ui.fill("txtGjv", "01.01.2026");
    ui.toolbar("cmd_save");
    for (const auto& [typed, refusal] : impossibleDates()) {
        ui.fill("txtGjv", typed);
        ui.expectBox(refusal).toolbar("cmd_save");
        // The refused entry stays in the field, so that it can be corrected instead of typed anew.
        EXPECT_EQ(ui.text("txtGjv"), typed);
    }
    EXPECT_EQ(store->first(sysparam).value()[sysparam.gjv], QDate(2026, 1, 1));
    // The refused saves must not touch the other fields either: the place still holds the last
    // text of the loop.
    EXPECT_EQ(store->first(sysparam).value()[sysparam.ort], keptOf(hostileTexts().back().text, 30));
}

} // namespace
} // namespace fondara

namespace fondara {
namespace {

TEST_P(OptionenTest, TheSaveQuestionOnClosingAsksTheRightsOfTheTabAsStored)
{
    addUser("Wart", {});
    const int keepersLevel = store->first(level, level.titel == QString("Wart"))->key();
    start("Wart");
    openOn("Page8");
    ui.fillCell("grdlevelv", rowOf("grdlevelv", "Level - Bezeichnung", "Wart"),
                "Level - Bezeichnung", "Umbenannt");
    // Takes away the one right that this tab's save needs, after the change was typed and without
    // the window hearing of it. His other rights stay, so the window itself remains open to him.
    store->remove(user_level, user_level.level_id == keepersLevel
                                  && user_level.rechte_id == Right::LevelsAndLibraries);
    // The question still comes, and only the Yes meets the stored rights. The refusal has to stop
    // the closing as well, or what was typed would be lost.
    ui.expectBox("Änderungen speichern?", Answer::Yes)
        .expectBox("Dazu fehlt Ihnen das Recht »Zugangslevel und Bibliotheken bearbeiten«.")
        .press("Ctrl+F4");
    EXPECT_EQ(store->find(level, keepersLevel).value()[level.titel], "Wart");
    EXPECT_EQ(ui.formName(), "frmOptionen") << "what was typed is still there";
    // Drops the refused change, so that the closing that follows finds nothing to ask about.
    ui.toolbar("cmd_undo");
    ui.toolbar("cmd_cancel");
}

TEST_P(OptionenTest, TheUsersSaveAsksTheRightToTheUsersAsStoredInsideItsTransaction)
{
    addUser("Wart", {});
    addUser("Kasse", {});
    const int keeper = store->first(sysuser, sysuser.name == "Wart")->key();
    const int cashier = store->first(sysuser, sysuser.name == "Kasse")->key();
    const int keepersLevel = store->find(sysuser, keeper).value()[sysuser.ulevel_id];
    const int lower = store->insert(level, {{level.titel, "Ohne Benutzer"}});
    // Copies the keeper's rights to the new level, one row for each, leaving out the right to the
    // users. Demoted to it, he lacks exactly that right, so the refusal cannot come from anything
    // else.
    store->insertFrom(user_level,
                      {{user_level.level_id, lower}, {user_level.rechte_id, user_level.rechte_id}},
                      from(user_level)
                          .where(user_level.level_id == keepersLevel
                                 && user_level.rechte_id != Right::UserAdministration));
    start("Wart");
    openOn("Page9");
    ui.fillCell("grdsysuserv", rowOf("grdsysuserv", "Name", "Kasse"), "Passwort", "neu22");
    // Read after the password was typed and before any save, so it shows the cashier with his old
    // hash.
    const std::vector<Row> before = store->rows(sysuser);
    const QString hash = store->find(sysuser, cashier).value()[sysuser.pw];

    // Demoted after the command has asked its rights, the save itself still finds him demoted.
    ui.expectBox("Dazu fehlt Ihnen das Recht »Optionen: Benutzerverwaltung«.").run([&] {
        store->update(sysuser, keeper, {{sysuser.ulevel_id, lower}});
        // Calls the save of the form directly. The toolbar would ask the rights first and stop
        // there, and the check inside the save would not be reached. The cast to a reference
        // throws if the form is of another class.
        dynamic_cast<DbfSteuer&>(ui.form()).save();
    });
    // The keeper is left out on both sides, since the test itself has just changed his level.
    // Everybody else must be as before, the cashier with his old password included.
    EXPECT_EQ(store->rows(sysuser, sysuser.lfdnr != keeper), [&] {
        std::vector<Row> others = before;
        std::erase_if(others, [&](const Row& row) { return row.key() == keeper; });
        return others;
    }());

    // His level restored, the password he typed is stored.
    store->update(sysuser, keeper, {{sysuser.ulevel_id, keepersLevel}});
    // Nothing is typed again: the password was still pending after the refusal, and a changed hash
    // shows that it is stored now. The new hash is compared only with the old one, as its own
    // value is not foreseen here.
    ui.toolbar("cmd_save");
    EXPECT_NE(store->find(sysuser, cashier).value()[sysuser.pw], hash);
}

} // namespace
} // namespace fondara
