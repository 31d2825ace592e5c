/*
 * Tests the forms for a budget year, for a group account in a year and for a single account in a
 * year, including the lists of bookings, managers and locks they switch between. A test puts its
 * rows into the store, starts the program, opens one form and compares the displayed text with
 * what the store then holds. Several tests open other windows on top, since those move the current
 * account or year and the form below must keep its own.
 */
#include "accounts/ui/account_forms_test.h"

namespace fondara {
namespace {

using namespace db;
using enum Buchungsart;

class YearFormsTest : public AccountFormsTest
{
protected:
    // The year is picked in vhhj first, because the call that opens the form does not name one.
    void openYear()
    {
        select(vhhj, hhj.jahr == 2026);
        ui.open("hhj", {false});
    }
    // Presses delete on the current booking of the list shown. The expected question tells what
    // the button is about to do: cancel a booking, or delete it.
    void deleteLastBooking(const char* question, Answer answer = Answer::Yes)
    {
        ui.expectBox(question, answer).toolbar("cmd_delete");
    }
    const QString closing = "jetzt sollte die jahresabschlussroutine ablaufen!!";
};
ON_BOTH_ENGINES(YearFormsTest);

TEST_P(YearFormsTest, AYearIsTotalledOnOpeningAndClosedWithItsNotice)
{
    // Gives the year something to add up: 1.000 - 300 leaves the balance of 700 expected below.
    store->update(hhj_fmag, hhj_fmag.hhj_id == 2026,
                  {{hhj_fmag.etat, 1000_eur}, {hhj_fmag.genehmigt, 300_eur}});
    store->update(hhj, 2026, {{hhj.von, QDate()}});
    start();
    openYear();
    EXPECT_EQ(ui.text("wbEtat") + ' ' + ui.text("wbSaldo"), "1.000 700");
    EXPECT_EQ(ui.text("txtVon"), "01.01.2026");
    ui.expectBox("Neuanlage ist nicht möglich!").toolbar("cmd_new");
    ui.expectBox("Neuanlage durch Kopie ist nicht möglich!").toolbar("cmd_Copy");
    ui.expectBox("Löschen ist nicht möglich!").toolbar("cmd_delete");
    ui.toolbar("cmd_next");
    EXPECT_EQ(ui.takeNotices().last(), "Blättern nicht möglich!");

    ui.click("chkAbgeschl");
    ui.toolbar("cmd_save");
    EXPECT_EQ(ui.takeNotices().last(), closing);
    ui.toolbar("cmd_cancel");
    // A closed year still accepts a remark, but title and end date are locked. Saving it again
    // must not repeat the closing notice.
    openYear();
    EXPECT_EQ(ui.focusName(), "edtInfo");
    EXPECT_FALSE(ui.isEnabled("txtTitel") || ui.isEnabled("txtBis"));
    ui.type("geprüft");
    ui.toolbar("cmd_save");
    EXPECT_FALSE(ui.takeNotices().contains(closing));
    EXPECT_EQ((*store->find(hhj, 2026))[hhj.info], "geprüft");
}

TEST_P(YearFormsTest, ClosingAYearAndCancellingNeedTheirRights)
{
    // These are the rights withheld from the user. The booking is stored as already cancelled, so
    // the button would otherwise delete it; its count must stay at 1.
    addUser("Gast", {Right::CloseBudgetYear, Right::CancelBooking});
    book(kirchen, Budget, 5_eur, {{bpktoprofil.storniert, true}});
    start("Gast");
    openYear();
    EXPECT_FALSE(ui.isEnabled("chkAbgeschl"));
    ui.toolbar("cmd_cancel");
    openProfileYear(kirchen);
    ui.toolbar("cmd_delete");
    EXPECT_EQ(store->count(bpktoprofil), 1);
}

TEST_P(YearFormsTest, AGroupAccountShowsItsYearAndFollowsTheToolbar)
{
    fund(10'000_eur);
    store->update(bpbgfmag, fund(999_eur), {{bpbgfmag.storniert, true}});
    fund(50_eur, 2027);
    book(kirchen, Budget, 4000.5_eur);
    book(kirchen, Genehmigung, -1000_eur);
    book(orgeln, Umbuchung, -200_eur);
    start();
    openGroupYear();
    EXPECT_EQ(ui.form().windowTitle(), "Gruppenkonto mit Unterkonten - Jahresübersicht: 2026");
    // Amounts are kept exact and rounded for display: 4.000,50 shows as 4.001 and 4.000,50 - 1.000
    // as 3.001. The rest is 10.000 - 4.000,50 = 5.999,50, shown as 6.000, and the balance 3.000,50
    // - 200 = 2.800,50, shown as 2.801. The cancelled 999 counts in neither.
    EXPECT_EQ(ui.cells("grdhhjfma", "Budget").join('|'), "4.001|");
    EXPECT_EQ(ui.cells("grdhhjfma", "Saldo").join('|'), "3.001|-200");
    EXPECT_EQ(ui.text("wbRest") + ' ' + ui.text("wbSaldo"), "6.000 2.801");
    ui.expectBox("*Neuanlagen nur über KP!").toolbar("cmd_new");
    ui.expectBox("Löschen nur über KP!").toolbar("cmd_delete");

    ui.doubleClickCell("grdhhjfma", 1);
    EXPECT_EQ(ui.form().windowTitle(), "Konto: Bau - Orgeln  HHJ 2026");
    deleteLastBooking("stornieren?");
    ui.toolbar("cmd_cancel");
    EXPECT_EQ(ui.text("wbSaldo"), "3.001");

    ui.choose("ogListe", "Budgetbuchungen - Gruppenkonto");
    EXPECT_EQ(ui.cells("grdbpbgfmagv", "Sto.").join('|'), "|X");
    // Here the current row is the first, and it is deleted without being cancelled before: the
    // 10.000 go, and 999 + 50 = 1.049 remain over both years.
    deleteLastBooking("Möchten Sie diesen Datensatz Löschen?");
    EXPECT_EQ(total(bpbgfmag.betrag), 1049_eur);

    ui.choose("ogListe", "Unterkontenliste");
    ui.toolbar("cmd_next");
    EXPECT_EQ(ui.text("txtTitel"), "Dritte");
    EXPECT_EQ(ui.cells("grdhhjfma", "Finanzierungsmittelart"), QStringList("Spenden"));
}

TEST_P(YearFormsTest, ATransferIsCancelledAndDeletedAsAPairButNoBookingOfAPlan)
{
    book(orgeln, Umbuchung, 30_eur, {{bpktoprofil.buid, 900}});
    book(kirchen, Reservierung, -5_eur);
    book(kirchen, Genehmigung, -5_eur, {{bpktoprofil.storniert, true}});
    book(kirchen, Umbuchung, 7_eur, {{bpktoprofil.fp_id, 4}}); // of a repayment
    book(kirchen, Umbuchung, -30_eur, {{bpktoprofil.buid, 900}});
    start();
    openProfileYear(kirchen);
    ui.expectBox("Buchungen können in diesem Modul nicht erfasst werden!").toolbar("cmd_new");
    // The current booking is the -30, whose partner of +30 on the other account has the same buid.
    // Cancelling or deleting one half must do the same to the other.
    deleteLastBooking("stornieren?", Answer::No);
    deleteLastBooking("stornieren?");
    EXPECT_EQ(store->count(bpktoprofil, bpktoprofil.buid == 900 && bpktoprofil.storniert), 2);
    deleteLastBooking("Wollen Sie die Buchung löschen?");
    EXPECT_EQ(store->count(bpktoprofil), 3);
    // Still 7 - 30, although the transfer has just been deleted.
    EXPECT_EQ(ui.text("wbGebucht"), "-23,00"); // the totals lag

    // Goes backwards from the 7 of the repayment over the cancelled approval to the reservation.
    // The middle one is already cancelled, so its refusal speaks of deleting.
    for (const char* refusal : {"Stornierung der Buchung nur im Projekt möglich!",
                                "Das Löschen der Buchung ist nur im Projekt möglich!",
                                "Stornierung der Buchung nur im Projekt möglich!"}) {
        ui.expectBox(refusal).toolbar("cmd_delete");
        ui.run([&] { ui.app().workspace().find(bpktoprofilv)->previous(); });
    }
}

TEST_P(YearFormsTest, ManagersAreListedInTheYearsWhereTheyBeginOrEnd)
{
    store->insert(ktofuehrer, {{ktofuehrer.kp_id, kirchen},
                               {ktofuehrer.von, QDate(2025, 1, 1)},
                               {ktofuehrer.bis, QDate(2027, 1, 1)}});
    start();
    openProfileYear(kirchen);
    ui.choose("ogListe", "Kontoführer");
    ui.toolbar("cmd_new");
    EXPECT_EQ(ui.focusName(), "cbKoFue");
    ui.choose("cbKoFue", "System");
    ui.expectBox("Neuanlage speichern?", Answer::Yes).toolbar("cmd_cancel");
    EXPECT_EQ(ui.cells("grdvktof", "Name"), QStringList("System"));
    EXPECT_EQ(ui.cell("grdvktof", 0, "Bis"), "31.12.2026");

    // The account number is typed but not saved when the manager is deleted; it must survive that
    // and reach the store with the save. The manager left is the one running from 2025 to 2027,
    // which 2026 does not list.
    ui.fill("txtKtonum", "4711");
    ui.expectBox("Möchten Sie diesen Datensatz Löschen?", Answer::Yes).toolbar("cmd_delete");
    ui.toolbar("cmd_save");
    EXPECT_EQ(store->count(ktofuehrer), 1);
    EXPECT_EQ(store->count(hhj_fma, hhj_fma.ktonum == "4711" && hhj_fma.kp_id == kirchen), 1);
}

TEST_P(YearFormsTest, OnlyAManagersBudgetIsShownInWholeUnits)
{
    store->insert(ktofuehrer, {{ktofuehrer.kp_id, kirchen},
                               {ktofuehrer.von, QDate(2026, 1, 1)},
                               {ktofuehrer.bis, QDate(2026, 12, 31)},
                               {ktofuehrer.betrag1, 1'234_eur},
                               {ktofuehrer.betrag2, 10.50_eur},
                               {ktofuehrer.betrag4, -0.25_eur}});
    start();
    openProfileYear(kirchen);
    ui.choose("ogListe", "Kontoführer");
    EXPECT_EQ(ui.cell("grdvktof", 0, "Budget"), "1.234");
    EXPECT_EQ(ui.cell("grdvktof", 0, "beantragt"), "10,50");
    EXPECT_EQ(ui.cell("grdvktof", 0, "genehmigt"), ""); // blank at zero
    EXPECT_EQ(ui.cell("grdvktof", 0, "gebucht"), "-0,25");
    // 1.234 - 0,25 = 1.233,75; the 10,50 requested does not lower the balance.
    EXPECT_EQ(ui.cell("grdvktof", 0, "Saldo"), "1.233,75");
}

TEST_P(YearFormsTest, AValidLockLowersTheBalanceFromTheNextRecompute)
{
    book(kirchen, Budget, 1000_eur);
    start();
    openProfileYear(kirchen);
    ui.choose("ogListe", "gesperrte Beträge");
    ui.toolbar("cmd_new");
    ui.choose("cbSperrgrund", "Rücklage");
    ui.fill("txtBetrag", "250");
    ui.toolbar("cmd_save");
    ui.toolbar("cmd_cancel");
    EXPECT_EQ(ui.cell("grdktosperrenv", 0, "Status"), "nicht gültig");

    ui.doubleClickCell("grdktosperrenv", 0);
    ui.choose("ogStatus", "gültig");
    ui.expectBox("Änderungen speichern?", Answer::Yes).toolbar("cmd_cancel");
    EXPECT_EQ(ui.cell("grdktosperrenv", 0, "Sperrart"), "Rücklage");
    // The lock is valid now, but the balance waits for the recompute. Opening the form again
    // brings 1.000 - 250 = 750.
    EXPECT_EQ(ui.text("wbSaldo"), "1.000,00");
    ui.toolbar("cmd_next");
    EXPECT_EQ(ui.text("txtFma"), "Orgeln");
    EXPECT_EQ(ui.cells("grdktosperrenv", "Status"), QStringList());
    ui.toolbar("cmd_cancel");
    openProfileYear(kirchen);
    EXPECT_EQ(ui.text("wbSaldo"), "750,00");
}

TEST_P(YearFormsTest, AGroupAccountKeepsItsAccountAndYearUnderOtherWindows)
{
    start();
    openGroupYear();
    // Both windows opened here choose something else, another group and then the year 2028. The
    // new budget booking must still go to the group and year of the form below.
    ui.open("ktoprofil", {false, 1});
    ui.clickNode("oletree", "Dritte");
    ui.click("cmdAktualisieren");
    ui.toolbar("cmd_cancel");
    ui.open("buchungap", {true, 1});
    ui.choose("cbHHJ", "2028");
    ui.expectBox("Änderungen verwerfen?", Answer::Yes).toolbar("cmd_cancel");
    EXPECT_EQ(ui.cells("grdhhjfma", "Finanzierungsmittelart").join('|'), "Kirchen|Orgeln");

    ui.choose("ogListe", "Budgetbuchungen - Gruppenkonto");
    ui.click("cmdBuchung");
    ui.fill("txtBetrag", "500");
    ui.toolbar("cmd_save");
    EXPECT_EQ(total(bpbgfmag.betrag, bpbgfmag.fmag_id == bau && bpbgfmag.hhj_id == 2026), 500_eur);
}

TEST_P(YearFormsTest, AProfileKeepsItsBookingsAndLocksUnderTheViewer)
{
    book(kirchen, Budget, 1_eur);
    book(orgeln, Budget, 2_eur);
    // Leaves the viewer's last choice on Kirchen while the form underneath belongs to Orgeln. The
    // cancelled amount of 2 rather than 1 proves that the form still acts on its own booking.
    const auto viewAnotherAccount = [&] {
        ui.open("ktoview");
        ui.clickCell("grdkpbalist", ui.rowOf("grdkpbalist", "Konto", "Bau - Kirchen"));
        ui.toolbar("cmd_cancel");
    };
    start();
    openProfileYear(orgeln);
    viewAnotherAccount();
    deleteLastBooking("stornieren?");
    EXPECT_EQ(total(bpktoprofil.betrag, bpktoprofil.storniert), 2_eur);

    ui.choose("ogListe", "gesperrte Beträge");
    ui.toolbar("cmd_new");
    ui.fill("txtBetrag", "250");
    viewAnotherAccount();
    ui.toolbar("cmd_save");
    EXPECT_EQ(ui.text("txtBetrag"), "250,00");
}

TEST_P(YearFormsTest, TheFormOfAProfileClosesWhenThatIsRemoved)
{
    start();
    openProfileYear(orgeln);
    ui.open("ktoprofil", {false, 1});
    // Clicking the selection cell takes Orgeln out of the group, so the year form open for it has
    // nothing left to show.
    ui.clickCell("grdfma", ui.rowOf("grdfma", "Unterkonto", "Orgeln"), "Auswahl");
    ui.toolbar("cmd_cancel");
    EXPECT_NE(ui.formName(), "efrmfma");
}

} // namespace
} // namespace fondara
