/*
 * Drives the booking form through its controls and compares the result with the rows and totals in
 * the store. The fixture supplies an approved plan with two positions; openNew starts a booking on
 * one of them, and openShown opens an existing one. Tests first prepare bookings and users, then
 * call startOnSample, and only then open the form. Payments made behind the form's back, with
 * sample.book, play the part of other workstations or earlier sessions.
 */
#include "framework/controls/buttons.h"
#include "projects/tables/participants.h"
#include "store/statistics.h"
#include "support/project_window_test.h"

namespace fondara {
namespace {

using namespace db;
using enum Buchungsart;

class BuchungTest : public ProjectWindowTest
{
protected:
    void openNew(int position)
    {
        // Plan and position must be current before the form opens, since the call itself names
        // neither.
        ui.app().nFpId = plan;
        standOn(vfiplapos, position);
        ui.open("buchung", {true, 2});
    }
    // Leaves the position list on the other position on purpose. The bookings opened this way
    // belong to fund, so a form that trusted the list would book or total on the wrong position.
    void openShown(int booking)
    {
        ui.app().nFpId = plan;
        standOn(vfiplapos, other); // not the booking's
        standOn(bpabschnitt, booking);
        ui.open("buchung", {false, 1});
    }
    // The texts of the visible options in their order, joined by a bar. An empty result means that
    // no kind can be chosen at all.
    QString kinds() const
    {
        QStringList shown;
        for (int number = 1; number <= 6; ++number) {
            if (const auto& button = ui.control<OptionGroup>("Frmog1").option(number);
                button.isVisible())
                shown << button.text();
        }
        return shown.join('|');
    }
    Money paidInProject() { return stored(bgprojekte.gebucht, sample.projectId); }

    // Not const, because one test replaces it before calling openNew. It has to stay above fund
    // and other: members are initialised in the order of their declaration, and both look their
    // position up in this plan.
    int plan = sample.addPlan(Planstatus::Genehmigt,
                              {{sample.baufonds, 2'000_eur}, {sample.denkmal, 800_eur}});
    const int fund = sample.position(plan, sample.baufonds);
    const int other = sample.position(plan, sample.denkmal);
};
ON_BOTH_ENGINES(BuchungTest);

TEST_P(BuchungTest, PaysOutAndCorrectsWithinWhatIsAvailable)
{
    startOnSample();
    openNew(fund);
    EXPECT_EQ(ui.form().windowTitle(), "Buchung zu Konto: Landeskirche - Baufonds - HHJ 2026");
    EXPECT_EQ(ui.text("txtTitel"), "Projekt: Dachsanierung - BA: Turm");
    // Nothing has been paid yet, so there is nothing to repay and that kind is not offered.
    EXPECT_EQ(kinds(), "Auszahlung|Korrektur");
    EXPECT_EQ(ui.focusName(), "txtBetrag");
    ui.expectBox(incomplete).press("Ctrl+S");
    ui.fill("txtBetrag", "-5");
    ui.expectBox("negativer Betrag").press("Ctrl+S");
    ui.fill("txtBetrag", "9000");
    // Leaving the field cuts the amount down to what is available, here from 9.000 to the 2.000 of
    // the position.
    ui.press("Tab");
    EXPECT_EQ(ui.text("txtBetrag"), "2.000,00");
    ui.fill("txtBetrag", "500");
    ui.press("Ctrl+S");
    // Once saved, the kind and the amount are fixed, and the box with the available sum
    // disappears.
    EXPECT_EQ(kinds(), "Auszahlung");
    EXPECT_FALSE(ui.isEnabled("txtBetrag"));
    EXPECT_FALSE(ui.isVisible("whgbox1"));
    EXPECT_TRUE(store->any(bgprojbtlg, bgprojbtlg.pba_id == Beteiligung::Buchung));

    ui.press("Ctrl+N");
    ui.fill("txtBetrag", "1000");
    // The limit depends on the kind. 1.000 fits a payout, as 1.500 are left, but only the 500
    // already paid can be repaid, so the switch lowers the amount and says so.
    ui.expectBox("Achtung der Buchungsbetrag wurde korrigiert!").choose("Frmog1", "Rückzahlung");
    EXPECT_EQ(ui.text("txtBetrag"), "500,00");
    ui.choose("Frmog1", "Korrektur");
    EXPECT_EQ(ui.text("lblBetrag"), "Korrekturbetrag");
    // A double click takes over all that is left: 2.000 - 500 = 1.500.
    ui.doubleClick("txtBetrag");
    EXPECT_EQ(ui.text("txtBetrag"), "1.500,00");
    // A correction may be negative, unlike a payout or repayment, and then adds to the money:
    // 2.000 - 500 + 300 = 1.800 available afterwards.
    ui.fill("txtBetrag", "-300");
    save();

    // Discarding a third booking must not skip the totals of the first two.
    ui.press("Ctrl+N");
    EXPECT_EQ(ui.text("whgbox1"), "1.800,00");
    ui.expectBox("Neuanlage verwerfen?", Answer::No).toolbar("cmd_cancel");
    ui.expectBox("Neuanlage verwerfen?", Answer::Yes).toolbar("cmd_cancel");
    EXPECT_EQ(store->count(bpba), 2);
    EXPECT_EQ(paidInProject(), 500_eur);
    EXPECT_EQ(stored(bgprojekte.korrigiert, sample.projectId), -300_eur);
}

TEST_P(BuchungTest, RepaysToAnotherAccountAndCancelsTheWholeGroup)
{
    // The position is paid out in full, which leaves repayment as the one possible kind and its
    // whole sum as the proposed amount.
    sample.book(fund, Auszahlung, 2'000_eur);
    startOnSample();
    openNew(fund);
    EXPECT_EQ(kinds(), "Rückzahlung");
    EXPECT_EQ(ui.text("txtBetrag"), "2.000,00");
    ui.choose("cbTHHj", "2027");
    ui.choose("cbTKTO", "Landeskirche - Denkmalfonds");
    ui.fill("txtBetrag", "-600");
    ui.expectBox("negativer Betrag").press("Ctrl+S");
    ui.fill("txtBetrag", "600");
    // Saving and closing together may cost at most 100 statements, so the counter is read just
    // before them.
    const qint64 before = statistics().statements;
    save();
    close();
    EXPECT_LE(statistics().statements - before, 100);

    // The rows of one repayment share a buid, which is the key of the repayment row itself. Here
    // the group has two rows in the section log and three on the accounts, one of them the 600
    // arriving at the target.
    const int repayment = store->first(bpba, bpba.art_id == Rueckzahlung).value().key();
    EXPECT_EQ(store->count(bpba, bpba.buid == repayment), 2);
    EXPECT_EQ(store->count(bpktoprofil, bpktoprofil.buid == repayment), 3);
    EXPECT_TRUE(store->any(bpktoprofil, bpktoprofil.kp_id == sample.denkmal
                                            && bpktoprofil.hhj_id == 2027
                                            && bpktoprofil.betrag == 600_eur));
    EXPECT_EQ(paidInProject(), 1'400_eur);

    openShown(repayment);
    EXPECT_EQ(ui.text("cbTKTO"), "Landeskirche - Denkmalfonds");
    EXPECT_FALSE(ui.isEnabled("cbTKTO"));
    // One booking is shown, but the cancellation has to reach its whole group, both rows in bpba
    // and all three in bpktoprofil. The project's paid sum then returns from 1.400 to 2.000.
    ui.expectBox("Wollen Sie die Buchung stornieren?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_TRUE(ui.isChecked("cbStorno"));
    close();
    EXPECT_EQ(store->count(bpba, bpba.storniert), 2);
    EXPECT_EQ(store->count(bpktoprofil, bpktoprofil.storniert), 3);
    EXPECT_EQ(paidInProject(), 2'000_eur);
}

TEST_P(BuchungTest, BesideAShownBookingItBooksOnThatPosition)
{
    const int payout = sample.book(fund, Auszahlung, 100_eur);
    // The header must show the titles of project and section, not the title kept in the booking.
    store->update(bpba, payout, {{bpba.titel, "alt"}});
    addUser("Gast", {Right::CancelBooking});
    startOnSample("Gast");
    openShown(payout);
    EXPECT_EQ(ui.text("txtTitel"), "Projekt: Dachsanierung - BA: Turm");
    ui.toolbar("cmd_delete");
    ui.fill("edtInfo", "Abschlag");
    save();
    // The new booking belongs on the position of the booking shown, although the list stands on
    // the other one: fund ends at 100 + 50 = 150.
    ui.toolbar("cmd_new");
    ui.fill("txtBetrag", "50");
    save();
    close();
    EXPECT_EQ(stored(bpba.info, payout), "Abschlag");
    EXPECT_EQ(stored(fiplapos.gebucht, fund), 150_eur);
    EXPECT_EQ(paidInProject(), 150_eur);
}

TEST_P(BuchungTest, AnUnfinishedBookingHoldsTheFormUntilItIsCompletedOrDiscarded)
{
    const int payout = sample.book(fund, Auszahlung, 100_eur);
    const int leftOver = startBooking(*store, fund)->id; // as a crash leaves it
    startOnSample();
    openShown(payout);
    ui.fill("edtInfo", "Abschlag");
    ui.expectBox("Aktuelle Änderung bitte vorher abschließen!").toolbar("cmd_new");
    // Drops the typed text, so the payout's info is unchanged at the end. The next two presses
    // meet the other refusal, that of an unfinished new booking.
    ui.toolbar("cmd_undo");
    ui.toolbar("cmd_new");
    ui.expectBox("Aktuelle Neuanlage bitte vorher abschließen!").toolbar("cmd_new");
    ui.fill("txtBetrag", "10");
    ui.fill("Datebox1", "");
    ui.expectBox(incomplete).toolbar("cmd_save");
    EXPECT_EQ(ui.focusName(), "Datebox1");
    ui.expectBox("Neuanlage verwerfen?", Answer::Yes).toolbar("cmd_cancel");
    EXPECT_EQ(ui.formName(), "");
    // The payout and the left-over booking remain; the discarded one is gone.
    EXPECT_EQ(store->count(bpba), 2);

    const QString discard = "Ihre Angaben sind nicht vollständig, Änderungen verwerfen?";
    openShown(leftOver);
    // No keeps the form open and returns to the missing amount; Yes closes it, and the position's
    // paid sum stays at the 100 of the payout.
    ui.expectBox(discard, Answer::No).toolbar("cmd_cancel");
    EXPECT_EQ(ui.focusName(), "txtBetrag");
    ui.expectBox(discard, Answer::Yes).toolbar("cmd_cancel");
    EXPECT_EQ(ui.formName(), "");
    EXPECT_EQ(stored(fiplapos.gebucht, fund), 100_eur);
    EXPECT_EQ(stored(bpba.info, payout), "");
}

TEST_P(BuchungTest, MoneyThatAnotherWorkstationTookIsNotPaidTwice)
{
    startOnSample();
    openNew(other);
    ui.fill("txtBetrag", "800");
    // Booked after the form has read its 800, so the sum it shows is stale. Saving must check
    // against the store, where 800 - 500 = 300 are left, and refresh the box.
    sample.book(other, Auszahlung, 500_eur);
    ui.expectBox("höher als der verfügbare Betrag von 300,00").toolbar("cmd_save");
    EXPECT_EQ(ui.text("whgbox1"), "300,00");
    ui.toolbar("cmd_undo");
    close();

    // The correction takes the full 2.000, leaving nothing to pay out and nothing paid to give
    // back. Without a kind even an amount of 1 is incomplete.
    sample.book(fund, Korrektur, 2'000_eur);
    openNew(fund);
    EXPECT_EQ(kinds(), "");
    ui.fill("txtBetrag", "1");
    ui.expectBox(incomplete).toolbar("cmd_save");
}

TEST_P(BuchungTest, ARepaymentOnAnAccountThatIsNotPayableHasNoTarget)
{
    // Such a position counts as paid from its approval on.
    plan = sample.addPlan(Planstatus::Genehmigt, {{sample.eigenmittel, 300_eur}});
    startOnSample();
    openNew(sample.position(plan, sample.eigenmittel));
    EXPECT_EQ(kinds(), "Rückzahlung");
    EXPECT_FALSE(ui.isVisible("cbTKTO"));
    // Saved with the amount the form proposes; the paid sum drops to zero, and no transfer is
    // written because there is no target to choose.
    save();
    close();
    EXPECT_EQ(paidInProject(), Money());
    EXPECT_FALSE(store->any(bpktoprofil, bpktoprofil.art_id == Umbuchung));
}

TEST_P(BuchungTest, FromTheAccountSideItLeavesTheSectionLogAlone)
{
    const int payout = sample.book(fund, Auszahlung, 100_eur);
    // A copy of the whole row, so that a change to any of its columns would show at the end.
    const Row before = *store->find(bpba, payout);
    const int approval = store->first(bpktoprofil, bpktoprofil.kp_id == sample.baufonds)->key();
    store->update(bpktoprofil, approval, {{bpktoprofil.art_id, Reservierung}});
    startOnSample();
    // Both lists have a current row, and object and project are cleared. The form has to pick the
    // account booking and find the building and section through it.
    standOn(bpabschnitt, payout);
    ui.app().nObjId = ui.app().nProjektId = 0;
    ui.app().nKpId = sample.baufonds;
    standOn(bpktoprofilv, approval);

    ui.open("buchung", {false, 10});
    EXPECT_EQ(kinds(), "Reservierung");
    EXPECT_EQ(ui.text("txtBetrag"), "-2.000,00");
    EXPECT_EQ(ui.text("txtE7"), "St. Marien");
    EXPECT_EQ(ui.text("txtBA"), "Turm");
    EXPECT_FALSE(ui.isEnabled("cbSB"));
    EXPECT_FALSE(ui.isEnabled("cmd_print"));
    ui.expectBox("Neuanlage ist in diesem Modus nicht möglich!").toolbar("cmd_new");
    ui.expectBox("nur im Projekt möglich").toolbar("cmd_delete");
    ui.fill("edtInfo", "geprüft");
    ui.expectBox("Änderungen speichern?", Answer::Yes).toolbar("cmd_cancel");
    EXPECT_EQ(stored(bpktoprofil.info, approval), "geprüft");
    EXPECT_TRUE(*store->find(bpba, payout) == before);

    // Opened with 11 instead of 10, the same booking cannot even have its info edited.
    ui.open("buchung", {false, 11});
    for (const char* control : {"edtInfo", "cbObjekt", "cmd_delete"})
        EXPECT_FALSE(ui.isEnabled(control)) << control;
}

} // namespace
} // namespace fondara
