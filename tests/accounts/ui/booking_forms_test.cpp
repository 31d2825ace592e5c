/*
 * Drives the forms for transfers, money from old projects and budgets, and checks the refusals on
 * the way as well as the rows and totals left behind. A test selects an account's year, opens a
 * form, provokes its message boxes and at last saves, cancels or deletes. Amounts are checked
 * twice, on leaving the field and again on saving, so many steps depend on what an earlier box
 * left in the field.
 */
#include "accounts/ui/account_forms_test.h"

namespace fondara {
namespace {

using namespace db;
using enum Buchungsart;

class BookingFormsTest : public AccountFormsTest
{
protected:
    /// The account log as "profile year amount title", a cancelled row with an "x" before it.
    QStringList log(Buchungsart kind)
    {
        QStringList rows;
        for (const Row& row : store->rows(bpktoprofil, bpktoprofil.art_id == kind))
            rows << QString("%1%2 %3 %4 %5")
                        .arg(row[bpktoprofil.storniert] ? "x" : "")
                        .arg(row[bpktoprofil.kp_id])
                        .arg(row[bpktoprofil.hhj_id])
                        .arg(row.value(bpktoprofil.betrag).toText(), row[bpktoprofil.titel]);
        return rows;
    }
    void enterAmount(const char* amount)
    {
        ui.fill("txtBetrag", amount);
        // Leaving the field is what sets off the check of the amount.
        ui.press("Tab");
    }
    void refusedWith(const char* message, const char* focus)
    {
        // A refusal shows the box and puts the focus on the field to be corrected, which tells the
        // reasons for refusing apart.
        ui.expectBox(message).toolbar("cmd_save");
        EXPECT_EQ(ui.focusName(), focus);
    }
    // A box is recognised by a part of its text, so shorter pieces such as "stornieren?" will do
    // as well.
    const char* const incomplete = "Ihre Angaben sind nicht vollständig, Änderungen verwerfen?";
    const char* const exceeded = "Der Betrag überschreitet den verfügbaren Betrag!";
};
ON_BOTH_ENGINES(BookingFormsTest);

TEST_P(BookingFormsTest, ATransferWritesAPairAndCannotSpendTheSameMoneyTwice)
{
    book(kirchen, Budget, 1000_eur);
    store->insert(ktosperren, {{ktosperren.kp_id, kirchen},
                               {ktosperren.betrag, 100_eur},
                               {ktosperren.status, Sperrstatus::Gueltig}});
    start();
    selectProfileYear(kirchen);
    ui.open("buchungfma", {true, 1});
    EXPECT_EQ(ui.form().windowTitle(), "Kontentransfer: Bau-Kirchen - HHJ 2026");
    // 1,000 budget less the valid lock of 100.
    EXPECT_EQ(ui.text("wbKtoSaldo"), "900,00");
    // The box about the sign leaves the amount positive, as the pair saved below with 600 shows.
    ui.fill("txtBetrag", "-600");
    ui.expectBox("Der Betrag muss immer positiv sein!").press("Tab");
    refusedWith("da kein Haushaltsjahr angegeben wurde!", "cbthhj");
    ui.choose("cbthhj", "2026");
    // The form proposes the paying account itself as the receiver, so choosing the same year
    // leaves nothing to transfer.
    ui.expectBox("da HHj und Gegenkonto gleich sind!").toolbar("cmd_save");
    ui.choose("cbGKTO", "Bau - Orgeln");
    ui.toolbar("cmd_save");
    // Both halves carry the receiver's or payer's year and account in the title, each naming the
    // other side, and their amounts cancel out.
    EXPECT_EQ(log(Umbuchung),
              (QStringList{"1 2026 -600,00 2026-Bau - Orgeln", "2 2026 600,00 2026-Bau-Kirchen"}));
    EXPECT_FALSE(ui.isEnabled("txtBetrag") || ui.isVisible("wbKtoSaldo"));

    ui.toolbar("cmd_new");
    ui.fill("txtBetrag", "600");
    ui.expectBox(exceeded).press("Tab");
    // The amount is cut down to what is left: 900 - 600 = 300.
    EXPECT_EQ(ui.text("txtBetrag"), "300,00");
    ui.expectBox(incomplete, Answer::No).toolbar("cmd_cancel");
    EXPECT_EQ(ui.focusName(), "cbthhj");
    ui.choose("cbthhj", "2027");
    // This booking arrives behind the open form's back and leaves only 299. Saving must therefore
    // compute the balance anew, or the 300 accepted earlier would be spent.
    const int meanwhile = book(kirchen, Reservierung, -1_eur);
    ui.expectBox(exceeded).toolbar("cmd_save");
    store->remove(bpktoprofil, meanwhile);
    enterAmount("1");
    // A double click fills in the whole available amount, 300 again in place of the 1.
    ui.doubleClick("txtBetrag");
    ui.toolbar("cmd_save");
    EXPECT_EQ(log(Umbuchung).last(), "1 2027 300,00 2026-Bau-Kirchen");

    ui.expectBox("stornieren?", Answer::Yes).toolbar("cmd_delete");
    ui.expectBox("Wollen Sie die Buchung löschen?", Answer::Yes).toolbar("cmd_delete");
    ui.toolbar("cmd_cancel");
    // Two transfers made four rows; cancelling and deleting one of them takes both of its halves.
    EXPECT_EQ(log(Umbuchung).size(), 2);
    EXPECT_EQ(total(hhj_fma.gebucht, hhj_fma.kp_id == orgeln), Money());
}

TEST_P(BookingFormsTest, AnEmptyAccountOpensTheTransferFormButStartsNoTransfer)
{
    start();
    selectProfileYear(kirchen);
    // The same box is expected twice while the form opens, and the form must still come up.
    ui.expectBox("Der Kontensaldo ist 0").expectBox("Der Kontensaldo ist 0");
    ui.open("buchungfma", {true, 1});
    EXPECT_EQ(ui.formName(), "efrmbufma");
    ui.toolbar("cmd_cancel");
    EXPECT_FALSE(store->any(bpktoprofil));
}

TEST_P(BookingFormsTest, ACopyOfACancelledTransferIsAValidPairAndTheCallersListFollows)
{
    book(kirchen, Budget, 1000_eur);
    book(kirchen, Umbuchung, -40_eur,
         {{bpktoprofil.gkto_id, orgeln},
          {bpktoprofil.thhj_id, 2027},
          {bpktoprofil.storniert, true}});
    start();
    openProfileYear(kirchen);
    ui.toolbar("cmd_edit");
    EXPECT_TRUE(ui.isChecked("cbStorno"));
    // The form steps through transfers only, so the budget booking before this one is out of
    // reach.
    ui.expectBox("Datenzeiger Anfang").toolbar("cmd_prev"); // never onto the budget booking
    ui.toolbar("cmd_Copy");
    ui.toolbar("cmd_save");
    ui.toolbar("cmd_cancel");
    // The copy is not cancelled and brings its own counterpart: 1,000 - 40 + 40 = 1,000. Had only
    // one half been written as valid, the sum would be 960 or 1,040.
    EXPECT_EQ(total(bpktoprofil.betrag, !bpktoprofil.storniert), 1000_eur);
    // The third amount is the copy. Its +40 belongs to "Orgeln" in 2027 and so is not in this
    // list.
    EXPECT_EQ(ui.cells("Grdbpktoprofilv", "Betrag").join('|'), "1.000,00|-40,00|-40,00");
}

TEST_P(BookingFormsTest, ADeletedYearKeepsItsRowsButIsOfferedToNoBooking)
{
    store->update(hhj, 2027, {{hhj.geloescht, true}});
    book(kirchen, Budget, 1000_eur);
    start();
    const auto offered = [&](const char* years) {
        QStringList texts;
        const auto& list = ui.control<QComboBox>(years);
        for (int item = 0; item < list.count(); ++item)
            texts << list.itemText(item);
        return texts;
    };
    selectProfileYear(kirchen);
    for (const auto& [form, years] : {std::pair{"buchungfma", "cbthhj"}, {"buchungap", "cbHHJ"}}) {
        ui.open(form, {true, 1});
        EXPECT_TRUE(offered(years).contains("2026")) << form;
        EXPECT_FALSE(offered(years).contains("2027")) << form;
        ui.expectBox(incomplete, Answer::Yes).toolbar("cmd_cancel");
    }

    ui.open("ktoverw");
    EXPECT_TRUE(ui.cells("grdvhhj", "HHJ").contains("2027"));
    // One row for each of the three profiles: marking the year as deleted removes none of them.
    EXPECT_EQ(store->count(hhj_fma, hhj_fma.hhj_id == 2027), 3);
}

TEST_P(BookingFormsTest, MoneyOfAnOldProjectRaisesThreeTotalsOnce)
{
    start();
    selectProfileYear(spenden); // not payable, and so not proposed
    ui.open("buchungap", {true, 1});
    // No account is proposed here, so the form is incomplete; answering No keeps it open and leads
    // to the empty field.
    ui.expectBox(incomplete, Answer::No).toolbar("cmd_save");
    EXPECT_EQ(ui.focusName(), "cbGKTO");
    ui.choose("cbGKTO", "Bau - Orgeln");
    ui.choose("cbHHJ", "2027");
    ui.fill("txtBetrag", "-500");
    ui.expectBox("Der Betrag muss immer positiv sein!").press("Tab");
    ui.fill("edtInfo", "Rest Turm");
    ui.toolbar("cmd_save");
    // Saving the same record again must replace its text without adding the amount a second time,
    // so each of the three totals below is 500 and not 1,000.
    ui.fill("edtInfo", "Rest Dach");
    ui.toolbar("cmd_save");
    EXPECT_EQ(log(Altprojekt), QStringList("2 2027 500,00 Rest Dach"));
    for (const auto* booked : {&hhj_fma.gebucht, &hhj_fmag.gebucht, &hhj.gebucht})
        EXPECT_EQ(total(*booked), 500_eur);

    ui.expectBox("stornieren?", Answer::Yes).toolbar("cmd_delete");
    ui.toolbar("cmd_new");
    ui.expectBox(incomplete, Answer::Yes).toolbar("cmd_cancel");
    // The cancelled row stays in the log, and the new record begun after it leaves no trace.
    EXPECT_EQ(log(Altprojekt), QStringList("x2 2027 500,00 Rest Dach"));
    EXPECT_EQ(ui.formName(), "");
}

TEST_P(BookingFormsTest, AGroupBudgetMovesTheTotalsAndLimitsTheProfileBudgets)
{
    start();
    openGroupYear();
    ui.choose("ogListe", "Budgetbuchungen - Gruppenkonto");
    ui.click("cmdBuchung");
    EXPECT_EQ(ui.form().windowTitle(), "Budgetbuchung Haushaltsjahr 2026");
    refusedWith("Bitte Betrag angeben!", "txtBetrag");
    enterAmount("10000");
    ui.fill("Datebox1", "");
    refusedWith("Bitte Datum angeben!", "Datebox1");
    ui.fill("Datebox1", "02.01.2026");
    // Closing with an unsaved record offers to save it; Yes stores the 10,000 and closes the form.
    ui.expectBox("Neuanlage speichern?", Answer::Yes).toolbar("cmd_cancel");
    EXPECT_EQ(ui.text("wbEtat"), "10.000");
    EXPECT_EQ(ui.cells("grdbpbgfmagv", "Betrag"), QStringList("10.000"));
    EXPECT_EQ(total(hhj.etat), 10'000_eur);

    ui.choose("ogListe", "Unterkontenliste");
    ui.clickCell("grdhhjfma", 1);
    ui.click("cmdBuchung");
    EXPECT_EQ(ui.text("tbfma"), "Orgeln");
    ui.fill("txtBetrag", "12000");
    // The 12,000 exceed the group's budget and are cut to 10,000, which is what the next line
    // saves.
    ui.expectBox(exceeded).press("Tab");
    ui.toolbar("cmd_save");
    ui.toolbar("cmd_new");
    // 10,000 - 10,000 = 0 is left to hand out, so the 5 below is cut to nothing and saving then
    // asks for an amount.
    EXPECT_EQ(ui.text("whgbox2"), "0");
    ui.fill("txtBetrag", "5");
    ui.expectBox(exceeded).press("Tab");
    refusedWith("Bitte Betrag angeben!", "txtBetrag");
    // A negative budget is allowed here, unlike in a transfer: it takes money back from the
    // profile.
    enterAmount("-300");
    ui.toolbar("cmd_save");
    EXPECT_EQ(log(Budget), (QStringList{"2 2026 10.000,00 Bau", "2 2026 -300,00 Bau"}));
    ui.expectBox("Möchten Sie diesen Datensatz Löschen?", Answer::Yes).toolbar("cmd_delete");
    ui.toolbar("cmd_cancel");
    EXPECT_EQ(log(Budget).size(), 1);

    ui.choose("ogListe", "Budgetbuchungen - Gruppenkonto");
    ui.toolbar("cmd_edit");
    ui.expectBox("Möchten Sie diesen Datensatz Löschen?", Answer::Yes).toolbar("cmd_delete");
    // Deleting takes the 10,000 off the group's budget and off the year's.
    ui.toolbar("cmd_cancel");
    EXPECT_EQ(ui.text("wbEtat"), "0");
    EXPECT_EQ(total(hhj.etat), Money());
    EXPECT_EQ(ui.cells("grdbpbgfmagv", "Betrag"), QStringList());
}

} // namespace
} // namespace fondara
