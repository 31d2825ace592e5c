/*
 * Plays a clerk's clicks and typing through the statement form and compares what the window shows
 * with what the store holds. The fixture supplies 10,000 of approved and fully paid financing, so
 * the expenses a test enters decide whether it meets a deficit, a surplus or a balance. A test
 * opens the form through openForm(), with 0 for a new draft, and afterwards finds the statement's
 * id in the application's nKfId. Tests that need a statement already booked take it from
 * bookedStatement() before the windows start. Expected message boxes are announced before the key
 * press or click that raises them.
 */
#include "accounts/logic/account_tree.h"
#include "costs/logic/statement_booking.h"
#include "costs/logic/statement_entries.h"
#include "costs/tables/statements.h"
#include "desktop/launch.h"
#include "financing/logic/project_parts.h"
#include "objects/tables/addresses.h"
#include "office/letter.h"
#include "office/letter_package.h"
#include "store/statistics.h"
#include "support/booking_text.h"
#include "support/hostile_texts.h"
#include "support/project_window_test.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>

namespace fondara {
namespace {

using namespace db;
using enum Buchungsart;

/// The sample's section "Turm": 6,000 from the payable Baufonds, all paid, and 4,000 of own funds.
class KfFormTest : public ProjectWindowTest
{
protected:
    // The member plan is initialised before this body runs, so its Baufonds position already
    // exists and can be looked up here.
    KfFormTest()
    {
        // Own funds count as paid from the approval on, so paying out the 6,000 of the Baufonds
        // leaves nothing of the 10,000 open. The balances in the tests rest on that.
        sample.book(sample.position(plan, sample.baufonds), Auszahlung, 6'000_eur);
        treeTabRefresh(*store);
    }

    // The id travels through nKfId, not as an argument of the form. With 0 the form makes a new
    // draft and puts its id into the same field, where the tests read it back.
    void openForm(int kfId)
    {
        // This has to come before ui.open(), since the form takes its statement from the field
        // while opening.
        ui.run([&] { ui.app().nKfId = kfId; });
        ui.open("kf", {false});
    }

    /// A statement booked without the windows, with a follow-up of 700 from the Denkmalfonds.
    int bookedStatement()
    {
        StatementWork work = *fondara::openStatement(*store, sample.projectId, 0);
        EXPECT_TRUE(markSection(*store, work, sample.sectionId, true));
        // The call returns the id of the new row, not the row itself. The loop below uses it to
        // pick out the follow-up among the positions, so the 700 cannot land on one of the
        // approved positions.
        const int rowId =
            *addFollowUpPosition(*store, work, sample.denkmal, 2026, &work.positions.front());
        for (Row& row : work.positions) {
            if (row[projfpp.row_id] == rowId) {
                EXPECT_TRUE(enterAmount(row, 700_eur));
            }
        }
        // The head figures are summed here, after the 700 has been entered. Summed any earlier,
        // they would lack the follow-up.
        EXPECT_TRUE(bookStatement(*store, work, headFigures(work.sections, work.positions)));
        return work.kfId;
    }
    // Booking a statement with a follow-up leaves a plan with this info text. The tests count such
    // plans to see that a booking made one and that nothing made a second.
    int followUps() const { return store->count(fiplakopf, fiplakopf.info == "NF-KF"); }

    // The two amounts are 60 and 40 percent of 10,000, which the test of the shared surplus relies
    // on. As a member with an initialiser it is ready before the constructor's body books on it.
    const int plan = sample.addPlan(
        Planstatus::Genehmigt, {{sample.baufonds, 6'000_eur}, {sample.eigenmittel, 4'000_eur}});
};
ON_BOTH_ENGINES(KfFormTest);

// Expenses of 12,000 against 10,000 of financing leave 2,000 uncovered. The test covers them with
// a follow-up from the Denkmalfonds, books the statement and then follows the 2,000 into the plan,
// the account log and the project's approved total.
TEST_P(KfFormTest, ADeficitIsCoveredByAFollowUpAndBookedValid)
{
    startOnSample();
    openForm(0);
    EXPECT_EQ(ui.formName(), "frmKF");
    EXPECT_EQ(ui.form().windowTitle(), "Kostenfeststellung  - Bearbeitungstatus: Entwurf");
    EXPECT_EQ(ui.text("lblSaldo"), "KF-Deckung");

    ui.clickCell("grdvbgbma", 0, "marker");
    // The mark reaches the store with the click, before anything is saved. The rest of the test
    // depends on it, hence the ASSERT.
    ASSERT_EQ(stored(bgabschnitte.kf_id, sample.sectionId), ui.app().nKfId);
    // A negative amount is refused when the cell is left, and the cell falls back to the value it
    // had, here 0,00.
    ui.fillCell("grdvbgbma", 0, "tatsächliche  Ausgaben", "-1");
    ui.expectBox("Negative Beträge sind nicht zulässig!").press("Tab");
    EXPECT_EQ(ui.cell("grdvbgbma", 0, "tatsächliche  Ausgaben"), "0,00");
    // Leaving the cell commits the entry: 12,000 - 10,000 = 2,000. The balance is shown without a
    // sign, and the label beside it tells a deficit from a surplus.
    ui.fillCell("grdvbgbma", 0, "tatsächliche  Ausgaben", "12000");
    ui.press("Tab");
    EXPECT_EQ(stored(bgabschnitte.istkosten, sample.sectionId), 12'000_eur);
    EXPECT_EQ(ui.text("KF_Saldo"), "2.000,00");
    EXPECT_EQ(ui.text("lblSaldo"), "Fehlbetrag");
    EXPECT_EQ(ui.text("lblMA"), "Mehrausgaben");

    ui.turnTo("pgPositionen");
    // "New" takes the account of the current position while the picker is not asked.
    ui.press("Ctrl+N");
    ASSERT_EQ(ui.cells("grdProjFpp", "FI").size(), 3);
    // The grid decides where the new row appears, so it is found by its mark "NFKF". The
    // comparison then takes a row that is certainly another one: row 1 if the new one is at 0,
    // otherwise row 0.
    const int first = ui.rowOf("grdProjFpp", "FI", "NFKF");
    EXPECT_EQ(ui.cell("grdProjFpp", first, "Finanzierungsmittelart"),
              ui.cell("grdProjFpp", first == 0 ? 1 : 0, "Finanzierungsmittelart"));
    // The row just added is still the current one, so the button removes it without a question.
    // The same button refuses a position that came from the approved plan.
    ui.toolbar("cmd_delete");
    ASSERT_EQ(ui.cells("grdProjFpp", "FI").size(), 2);
    ui.clickCell("grdProjFpp", 0);
    ui.expectBox("Orginal Finanzierungspositionen können nicht gelöscht werden!")
        .toolbar("cmd_delete");
    // With the picker open, the next new position takes the account chosen there instead of that
    // of the current row. The parent node has to be expanded before its child can be clicked.
    ui.click("Cbbase3");
    ui.expandNode("KPTree", "Landeskirche");
    ui.clickNode("KPTree", "Denkmalfonds");
    ui.press("Ctrl+N");
    ASSERT_EQ(ui.cells("grdProjFpp", "FI").size(), 3);
    const int added = ui.rowOf("grdProjFpp", "FI", "NFKF");
    // A double click on the correction fills in what is still open, here the whole 2,000, and so
    // brings the statement into balance.
    ui.doubleClickCell("grdProjFpp", added, "Korrektur");
    EXPECT_EQ(ui.cell("grdProjFpp", added, "Korrektur"), "2.000,00");
    EXPECT_EQ(ui.text("KF_KfKorr"), "2.000,00");
    EXPECT_EQ(ui.text("lblSaldo3"), "KF-Deckung");

    ui.expectBox("Soll die Kostenfeststellung gültig gebucht werden?", Answer::Yes).press("Ctrl+S");
    EXPECT_EQ(ui.form().windowTitle(), "Kostenfeststellung  - Bearbeitungstatus: Gültig");
    const Row statement = store->find(kf, ui.app().nKfId).value();
    EXPECT_TRUE(statement[kf.gueltig]);
    EXPECT_EQ(statement[kf.nf], 2'000_eur);
    EXPECT_EQ(followUps(), 1);
    // An approval stands in the account log with a negative amount, so the follow-up of 2,000 is
    // looked for as -2,000.
    EXPECT_EQ(store->count(bpktoprofil,
                           bpktoprofil.art_id == Genehmigung && bpktoprofil.betrag == -2'000_eur),
              1);
    // The 10,000 of the plan and the 2,000 of the follow-up.
    EXPECT_EQ(stored(bgprojekte.genehmigt, sample.projectId), 12'000_eur);

    // Saving a valid statement again asks nothing and books nothing; it leaves a notice, and the
    // number of follow-ups stays at one.
    ui.press("Ctrl+S");
    EXPECT_EQ(ui.takeNotices().value(0),
              "Speichern ist nicht mehr möglich, da KF schon gültig ist!");
    EXPECT_EQ(followUps(), 1);
}

// Expenses of 9,000.01 leave 999.99 of the 10,000 unspent. Shared 6 to 4 that is 599.994 and
// 399.996, which cannot be paid out in cents; the rows have to show 599.99 and 400.00, which again
// add up to 999.99.
TEST_P(KfFormTest, ASurplusIsSharedToTheCentByDoubleClicks)
{
    startOnSample();
    openForm(0);
    ui.clickCell("grdvbgbma", 0, "marker");
    ui.fillCell("grdvbgbma", 0, "tatsächliche  Ausgaben", "9000,01");
    ui.press("Tab");
    EXPECT_EQ(ui.text("KF_Saldo"), "999,99");
    EXPECT_EQ(ui.text("lblSaldo"), "Überschuss");

    ui.turnTo("pgPositionen");
    for (int row = 0; row < 2; ++row)
        ui.doubleClickCell("grdProjFpp", row, "Korrektur");
    // The amounts are sorted as text, so the check does not depend on which financing the grid
    // lists first.
    QStringList amounts = ui.cells("grdProjFpp", "Korrektur");
    amounts.sort();
    EXPECT_EQ(amounts, (QStringList{"-400,00", "-599,99"}));
    EXPECT_EQ(ui.cells("grdProjFpp", "Art"), (QStringList{"RZ", "RZ"}));
    EXPECT_EQ(ui.text("KF_Saldo3"), "0,00");
    EXPECT_EQ(ui.text("lblSaldo3"), "KF-Deckung");

    // Taken before the booking, so that the comparison at the end shows that the negative
    // corrections wrote nothing into bpba.
    const QString sectionLog = bookingsText(*store, bpba);
    ui.expectBox("Soll die Kostenfeststellung gültig gebucht werden?", Answer::Yes).press("Ctrl+S");
    EXPECT_TRUE(store->find(kf, ui.app().nKfId).value()[kf.gueltig]);
    EXPECT_EQ(store->value(from(kf_positionen), sum(kf_positionen.nf)), -999.99_eur);
    EXPECT_EQ(bookingsText(*store, bpba), sectionLog); // repayments are the parish's to make
}

// Stepping from a valid statement to a draft must exchange the positions as well as the head. Rows
// left over from the first statement would otherwise be booked a second time with the draft.
TEST_P(KfFormTest, StepsToAnotherStatementTakeItsPositionsAlong)
{
    const int valid = bookedStatement();
    const int draft = newFollowUpStatement(*store, sample.projectId, valid)->kfId;
    // Taken after the first statement was booked, so a difference at the end could come only from
    // booking the draft, which has no follow-up of its own.
    const QString accountLog = bookingsText(*store, bpktoprofil);
    startOnSample();
    openForm(valid);
    ui.turnTo("pgPositionen");
    EXPECT_GE(ui.rowOf("grdProjFpp", "FI", "NFKF"), 0);

    ui.toolbar("cmd_next");
    EXPECT_EQ(ui.app().nKfId, draft);
    EXPECT_EQ(ui.form().windowTitle(), "Kostenfeststellung  - Bearbeitungstatus: Entwurf");
    EXPECT_FALSE(ui.cells("grdProjFpp", "FI").contains("NFKF"));
    ui.expectBox("Soll die Kostenfeststellung gültig gebucht werden?", Answer::Yes).press("Ctrl+S");
    EXPECT_TRUE(store->find(kf, draft).value()[kf.gueltig]);
    EXPECT_EQ(followUps(), 1);
    EXPECT_EQ(bookingsText(*store, bpktoprofil), accountLog);
}

// Undo returns the head's text to what is stored, while amounts entered in the positions survive
// it.
TEST_P(KfFormTest, RevertDropsWhatWasTypedIntoTheHead)
{
    const int draft = fondara::openStatement(*store, sample.projectId, 0)->kfId;
    // The text is stored before the form opens, so the undo has something recognisable to return
    // to.
    store->update(kf, draft, {{kf.info, "Wie besprochen"}});
    startOnSample();
    openForm(draft);
    ui.clickCell("grdvbgbma", 0, "marker");
    ui.turnTo("pgPositionen");
    ui.fillCell("grdProjFpp", 0, "tatsächliche Einnahmen", "5000");
    ui.press("Tab");
    // Read after the 5,000 were entered and before the undo. The same balance afterwards shows
    // that the head was summed from the kept positions and not from stored ones.
    const QString balance = ui.text("KF_Saldo3");
    ui.turnTo("pgBa");
    ui.fill("edtInfo", "Entwurf, nicht speichern");
    ui.expectBox("Änderungen verwerfen?", Answer::Yes).toolbar("cmd_undo");
    EXPECT_EQ(ui.text("edtInfo"), "Wie besprochen");
    // The positions keep what was entered, and the head is summed from them again.
    ui.turnTo("pgPositionen");
    EXPECT_EQ(ui.cell("grdProjFpp", 0, "tatsächliche Einnahmen"), "5.000,00");
    EXPECT_EQ(ui.text("KF_Saldo3"), balance);
    // The changed positions still count as unsaved, so closing asks. "No" closes the form without
    // writing the discarded text.
    ui.expectBox("Änderung in KF wurden noch nicht gespeichert?", Answer::No).toolbar("cmd_cancel");
    EXPECT_EQ(store->find(kf, draft).value()[kf.info], "Wie besprochen");
}

TEST_P(KfFormTest, AMarkThatCannotBeStoredIsSaidAndNotShown)
{
    startOnSample();
    openForm(0);
    const int draft = ui.app().nKfId;
    // The draft disappears from the store while the form still shows it, so the click that follows
    // meets a statement that no longer exists.
    ASSERT_TRUE(deleteDraftStatement(*store, draft)); // by another workstation
    ui.expectBox("Die Kostenfeststellung ist nicht mehr vorhanden!")
        .clickCell("grdvbgbma", 0, "marker");
    EXPECT_NE(ui.cell("grdvbgbma", 0, "marker"), "x");
    EXPECT_EQ(stored(bgabschnitte.kf_id, sample.sectionId), 0);
    EXPECT_EQ(store->count(kf_bauma), 0);
}

// One entry of expenses is written to two places, the section's istkosten and the statement's
// kf_bauma.ta. If either write fails, both have to keep 12,000, and the cell and the balance have
// to return to it.
TEST_P(KfFormTest, ExpensesThatCannotBeStoredAreSaidAndTheStoredOnesShown)
{
    startOnSample();
    openForm(0);
    const int draft = ui.app().nKfId;
    ui.clickCell("grdvbgbma", 0, "marker");
    ui.fillCell("grdvbgbma", 0, "tatsächliche  Ausgaben", "12000");
    ui.press("Tab");
    ASSERT_EQ(stored(bgabschnitte.istkosten, sample.sectionId), 12'000_eur);

    // The second of the two rows cannot be written: neither changes.
    int updates = 0;
    // The hook sees the text of a statement before it runs. Throwing at the second UPDATE means
    // the first has already been carried out and has to be rolled back.
    statistics().beforeStatement = [&](const QString& text) {
        if (text.startsWith("UPDATE") && ++updates == 2)
            throw StoreError(StoreError::Kind::Busy, "simulated");
    };
    // The hook refers to the local counter, so it must not outlive this test. The guard removes it
    // even when the test is left early.
    const auto restore = qScopeGuard([] { statistics().beforeStatement = {}; });
    ui.fillCell("grdvbgbma", 0, "tatsächliche  Ausgaben", "13000");
    ui.expectBox("durch einen anderen Arbeitsplatz belegt").press("Tab");
    statistics().beforeStatement = {};
    // Shows that the fault really struck and that the write was not tried again.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(ui.cell("grdvbgbma", 0, "tatsächliche  Ausgaben"), "12.000,00");
    EXPECT_EQ(stored(bgabschnitte.istkosten, sample.sectionId), 12'000_eur);
    EXPECT_EQ(store->value(from(kf_bauma).where(kf_bauma.kf_id == draft), kf_bauma.ta), 12'000_eur);
    EXPECT_EQ(ui.text("KF_Saldo"), "2.000,00");
}

// A fault in the middle of the booking must leave a draft and no rows, whether it is an unexpected
// error or merely a busy store. The message has to say so, and a later attempt has to succeed.
TEST_P(KfFormTest, ABookingThatTheStoreRefusesSaysThatTheStatementIsStillADraft)
{
    expectsLoggedErrors = true; // the fault is logged
    struct Case
    {
        StoreError::Kind kind;
        const char* fault; ///< the box that comes first, answered "Ignorieren"; none for a refusal
        const char* said;
    };
    const Case cases[] = {
        {StoreError::Kind::Other, "Es ist ein Fehler aufgetreten.", "Es wurde nichts gebucht."},
        {StoreError::Kind::Busy, nullptr, "noch einmal.\n\nEs wurde nichts gebucht."},
    };
    startOnSample();
    openForm(0);
    const int draft = ui.app().nKfId;
    // Expenses of 10,000 equal the financing, so the statement balances without corrections and
    // nothing but the simulated fault stands in the way of booking.
    ui.clickCell("grdvbgbma", 0, "marker");
    ui.fillCell("grdvbgbma", 0, "tatsächliche  Ausgaben", "10000");
    ui.press("Tab");
    // Counts the rows that a booking adds to the positions and to the account log. Equal pairs
    // before and after a failed attempt show that nothing stayed behind.
    const auto booked = [&] {
        return std::pair(store->count(kf_positionen), store->count(bpktoprofil));
    };
    const auto before = booked();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        statistics().beforeStatement = [&](const QString& text) {
            if (text.startsWith(R"(INSERT INTO "kf_positionen")"))
                throw StoreError(c.kind, "simulated");
        };
        const auto restore = qScopeGuard([] { statistics().beforeStatement = {}; });
        // The boxes are announced in the order in which they appear: the question, then the error
        // box if this kind of fault has one, then the message that nothing was booked.
        ui.expectBox("Soll die Kostenfeststellung gültig gebucht werden?", Answer::Yes);
        if (c.fault)
            ui.expectBox(c.fault, Answer::Ignore);
        ui.expectBox(c.said);
        ui.press("Ctrl+S");
        statistics().beforeStatement = {};
        EXPECT_EQ(ui.form().windowTitle(), "Kostenfeststellung  - Bearbeitungstatus: Entwurf");
        EXPECT_FALSE(store->find(kf, draft).value()[kf.gueltig]);
        EXPECT_EQ(booked(), before);
    }
    // Once the store takes it again, the same draft is booked.
    ui.expectBox("Soll die Kostenfeststellung gültig gebucht werden?", Answer::Yes).press("Ctrl+S");
    EXPECT_TRUE(store->find(kf, draft).value()[kf.gueltig]);
    EXPECT_EQ(ui.form().windowTitle(), "Kostenfeststellung  - Bearbeitungstatus: Gültig");
    EXPECT_NE(booked(), before);
}

// Deletion removes the statement and its link to the section, which can then be settled anew. What
// the booking caused elsewhere is not undone.
TEST_P(KfFormTest, DeletingAValidStatementFreesItsSection)
{
    const int valid = bookedStatement();
    startOnSample();
    openForm(valid);
    ui.expectBox("Möchten Sie diesen Datensatz Löschen?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_FALSE(store->find(kf, valid));
    EXPECT_EQ(store->count(kf_bauma), 0);
    EXPECT_EQ(stored(bgabschnitte.kf_id, sample.sectionId), 0);
    EXPECT_EQ(followUps(), 1); // bookings and plans stay
}

TEST_P(KfFormTest, AValidStatementKeepsItsDistributionListOpenAndTheSparePagesShut)
{
    const int valid = bookedStatement();
    startOnSample();
    openForm(valid);
    // The text-block page and the per-account page are there, and never open.
    EXPECT_FALSE(ui.isEnabled("pgText"));
    EXPECT_FALSE(ui.isEnabled("pgKonten"));
    ui.turnTo("pgVerteiler");
    ui.click("cmdStandard");
    ui.click("cmdSpeichern");
    // The standard list brings two recipients, and they can be saved although the statement itself
    // is already valid.
    EXPECT_EQ(store->count(kf_verteiler, kf_verteiler.kf_id == valid), 2);
    EXPECT_TRUE(store->find(kf, valid).value()[kf.gueltig]);
}

// The letter has to take its building from the statement's project, not from the caller's current
// object or from one browsed to in the header. Two buildings with different names in wopla make
// visible which one was used.
TEST_P(KfFormTest, TheLetterNamesTheProjectsBuildingAndLeavesNoPlaceholder)
{
    const int valid = bookedStatement();
    store->update(objekte, sample.objnr, {{objekte.wopla, "Altstadt-Nord"}});
    QString opened;
    // Catches the document instead of opening it. Its path is the last of the arguments.
    desktop::setLauncher([&](const QString&, const QStringList& arguments) {
        opened = arguments.value(arguments.size() - 1);
        return true;
    });
    const auto restore = qScopeGuard([] { desktop::setLauncher({}); });
    Row other = store->find(objekte, sample.objnr).value();
    other.set({{objekte.objnr, 0}, {objekte.ort, "Neudorf"}, {objekte.wopla, "Neudorf"}});
    store->insertAll(objekte, {other});
    startOnSample();
    ui.run([&] { ui.app().nObjId = 0; }); // the caller's current object is another
    openForm(valid);
    // The object form of the header is browsed to another building.
    ui.click("cbObjekt");
    ASSERT_EQ(ui.formName(), "efrmobjekt");
    ui.toolbar("cmd_next");
    // Makes sure that the object form really moved to the other building; otherwise the check of
    // the letter would prove nothing.
    EXPECT_EQ(ui.text("wopla"), "Neudorf");
    ui.toolbar("cmd_cancel");
    ASSERT_EQ(ui.formName(), "frmKF");
    ui.toolbar("cmd_export");
    ASSERT_TRUE(opened.endsWith(".docx")) << qPrintable(opened);
    const QString text = letterText(opened);
    EXPECT_TRUE(text.contains("Altstadt-Nord"));
    EXPECT_FALSE(text.contains("Neudorf"));
    EXPECT_TRUE(text.contains("Verwendung des Überschuss:"));
    // A placeholder is a name between two exclamation marks. One match in the finished text means
    // that a field of the template was not filled.
    EXPECT_FALSE(text.contains(QRegularExpression("![A-Za-z0-9]+!"))) << qPrintable(text);
}

TEST_P(KfFormTest, ADamagedTemplateGivesANoticeAndNoLetter)
{
    const int valid = bookedStatement();
    bool isOpened = false;
    desktop::setLauncher([&](const QString&, const QStringList&) { return isOpened = true; });
    const auto restore = qScopeGuard([] { desktop::setLauncher({}); });
    startOnSample();
    openForm(valid);
    const QString dotx = ui.app().pfad(Pfad::Reports) + "/WordVorlagen/kf.dotx";
    // The package itself can be opened, but its document ends with its elements still unclosed, so
    // the fault lies in that one part, which the notice has to name.
    ASSERT_TRUE(writePackage(dotx, {{"[Content_Types].xml", "<Types/>"},
                                    {"word/document.xml", "<w:document><w:body><w:p>"}}));
    // Clears earlier notices, so that the count below covers the export alone.
    ui.takeNotices();
    ui.toolbar("cmd_export");
    const QStringList notices = ui.takeNotices();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.front().contains("Die Vorlagendatei kann nicht gelesen werden!\n"
                                         "Ihr Teil »word/document.xml« ist beschädigt"))
        << qPrintable(notices.front());
    EXPECT_FALSE(isOpened);
}

/// The frame of a form is above that of another on the desk.
bool isAbove(WindowDriver& ui, const char* upper, const char* lower)
{
    bool above = false;
    ui.run([&] {
        // A form lies somewhere inside its frame, so this climbs the parents until it reaches the
        // QMdiSubWindow.
        const auto frameOf = [&](const char* name) {
            QWidget* widget = ui.desk().findForm(name);
            while (widget && !qobject_cast<QMdiSubWindow*>(widget))
                widget = widget->parentWidget();
            return qobject_cast<QMdiSubWindow*>(widget);
        };
        // Qt lists the stacking order from the bottom to the top, so the higher index lies above.
        // A hidden frame may be in the list too, which is why visibility is checked as well.
        const QList<QMdiSubWindow*> order =
            frameOf(lower)->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        above = frameOf(upper)->isVisible()
                && order.indexOf(frameOf(upper)) > order.indexOf(frameOf(lower));
    });
    return above;
}

// The account picker belongs to the statement form: it stays above it, cannot be closed alone,
// passes commands on to the statement and goes when the statement form closes.
TEST_P(KfFormTest, TheAccountPickerStaysOnTopAndTheToolbarServesTheStatement)
{
    startOnSample();
    openForm(0);
    const int draft = ui.app().nKfId;
    ui.clickCell("grdvbgbma", 0, "marker");
    ui.turnTo("pgPositionen");
    ui.click("Cbbase3");
    ASSERT_EQ(ui.formName(), "frmFMA");
    EXPECT_EQ(ui.form().windowTitle(), "Finanzierungsmittelarten");

    // Working in the statement form leaves the picker above it.
    ui.clickCell("grdProjFpp", 0, "Korrektur");
    EXPECT_EQ(ui.formName(), "frmKF");
    EXPECT_TRUE(isAbove(ui, "frmFMA", "frmKF"));

    // It cannot be closed by itself.
    ui.run([&] { ui.desk().activate(*ui.desk().findForm("frmFMA")); });
    ui.expectBox("Dieses Formular ist nicht schließbar!").press("Ctrl+F4");
    ui.press("Esc");
    ASSERT_EQ(ui.formName(), "frmFMA");
    EXPECT_TRUE(isAbove(ui, "frmFMA", "frmKF"));

    // While it is active, menu and toolbar act for the statement.
    const int positions = int(ui.cells("grdProjFpp", "FI").size());
    ui.press("Ctrl+N");
    EXPECT_EQ(ui.cells("grdProjFpp", "FI").size(), positions + 1);
    ASSERT_EQ(ui.formName(), "frmFMA");
    ui.expectBox("Soll die Kostenfeststellung gültig gebucht werden?", Answer::No)
        .menu({"Datei", "Speichern"});
    EXPECT_FALSE(store->find(kf, draft).value()[kf.gueltig]);
    // Only the statement form closes the two.
    ui.expectBox("Dieses Formular ist nicht schließbar!").toolbar("cmd_cancel");
    // The statement form has to be active first; with the picker active, the same button only
    // brings the refusal.
    ui.run([&] { ui.desk().activate(*ui.desk().findForm("frmKF")); });
    ui.toolbar("cmd_cancel");
    EXPECT_EQ(ui.desk().findForm("frmKF"), nullptr);
    EXPECT_EQ(ui.desk().findForm("frmFMA"), nullptr);
}

TEST_P(KfFormTest, TheAddressButtonHandsAnAddressToTheDraft)
{
    const int address = store->insert(adressen, {{adressen.adresse1, "Kirchengemeinde Turmdorf"},
                                                 {adressen.strasse, "Kirchweg 2"},
                                                 {adressen.plz, "35037"},
                                                 {adressen.ort, "Marburg"},
                                                 {adressen.anschrift, "Turmdorf\rKirchweg 2\r"}});
    startOnSample();
    openForm(0);
    const int draft = ui.app().nKfId;
    // The link needs the id of the draft, so it can be made only once the form has opened.
    store->insert(vk_adressen, {{vk_adressen.adress_id, address},
                                {vk_adressen.vk_ebene, Strukturebene::Kostenfeststellung},
                                {vk_adressen.vk_id, draft}});
    ui.toolbar("cb_adressen");
    ASSERT_EQ(ui.formName(), "adressenvk");
    ui.clickNode("tvAdressen", treeKey(57, address));
    ui.toolbar("cmd_export");
    EXPECT_EQ(ui.takeNotices().last(), "Adresse wurde exportiert!");
    ui.press("Esc");

    ASSERT_EQ(ui.formName(), "frmKF");
    // The form shows it at once.
    EXPECT_TRUE(ui.text("edtAnschrift").contains("Kirchweg 2"))
        << qPrintable(ui.text("edtAnschrift"));
    EXPECT_EQ(store->find(kf, draft).value()[kf.adrs_id], address);
}

TEST_P(KfFormTest, ClosingADraftWithChangedPositionsOffersTheBooking)
{
    startOnSample();
    openForm(0);
    const int draft = ui.app().nKfId;
    ui.clickCell("grdvbgbma", 0, "marker");
    // A new position wants the positions page.
    ui.expectBox("Bitte vorher auf die Finanzierungsseite wechseln!").press("Ctrl+N");
    ui.fillCell("grdvbgbma", 0, "tatsächliche  Ausgaben", "12000");
    ui.press("Tab");
    ui.turnTo("pgPositionen");
    ui.fillCell("grdProjFpp", 0, "tatsächliche Einnahmen", "5000");
    ui.press("Tab");
    // "No" declines the booking but not the closing. The statement remains a draft, and its head
    // still receives the 12,000.
    ui.expectBox("Änderung in KF wurden noch nicht gespeichert?", Answer::No).toolbar("cmd_cancel");
    EXPECT_EQ(ui.desk().findForm("frmKF"), nullptr);
    const Row statement = store->find(kf, draft).value();
    EXPECT_FALSE(statement[kf.gueltig]);
    EXPECT_EQ(statement[kf.ta], 12'000_eur); // the head is stored all the same

    // Nothing changed, nothing asked.
    openForm(draft);
    ui.toolbar("cmd_cancel");
    EXPECT_EQ(ui.desk().findForm("frmKF"), nullptr);
}

TEST_P(KfFormTest, WhatIsTypedIsStoredAsItStandsAndAnImpossibleDateIsRefused)
{
    startOnSample();
    openForm(0);
    const int kfId = ui.app().nKfId;
    // Saving offers to book the statement valid; it stays a draft.
    const auto saveDraft = [this] {
        // Each round has to answer the question with "No", because a valid statement would take no
        // further changes.
        ui.expectBox("gültig gebucht werden?", Answer::No).press("Ctrl+S");
    };
    for (const auto& [what, text] : hostileTexts()) {
        enter(ui, "txtEmail", text);
        enter(ui, "edtInfo", text);
        enter(ui, "edtAnschrift", text);
        saveDraft();
        const Row stored = store->find(kf, kfId).value();
        // The e-mail field keeps at most 50 characters, so it is compared with the shortened text,
        // while the two longer fields must return theirs unchanged.
        EXPECT_EQ(stored[kf.email], keptOf(text, 50)) << what;
        EXPECT_EQ(stored[kf.info], text) << what;
        EXPECT_EQ(stored[kf.anschrift], text) << what;
    }

    // A valid date is stored first. After the refused ones it must still be there, which shows
    // that a refusal writes nothing.
    ui.fill("Datebox1", "15.06.2026");
    saveDraft();
    for (const auto& [typed, refusal] : impossibleDates()) {
        ui.fill("Datebox1", typed);
        ui.expectBox(refusal).press("Ctrl+S");
        EXPECT_EQ(ui.text("Datebox1"), typed);
    }
    EXPECT_EQ(store->find(kf, kfId).value()[kf.festgestelltAm], QDate(2026, 6, 15));
    // After the refusals a proper date is accepted again, so the form has not been left stuck.
    ui.fill("Datebox1", "16.06.2026");
    saveDraft();
    EXPECT_EQ(store->find(kf, kfId).value()[kf.festgestelltAm], QDate(2026, 6, 16));
    EXPECT_EQ(store->find(kf, kfId).value()[kf.info], hostileTexts().back().text);
}

} // namespace
} // namespace fondara
