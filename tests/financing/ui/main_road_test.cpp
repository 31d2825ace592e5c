// The road of a section's money, from the main project window through the plan form and the
// booking form.

#include "financing/tables/need_reports.h"
#include "financing/ui/plan_form_test.h"
#include "projects/logic/project_tree.h"
#include "shell/tables/libraries.h"

namespace fondara {
namespace {

using namespace db;

// Each test starts in the main window as a finance clerk. Totals are read from that window's
// header, so every form opened on the way has to be closed again before they are compared.
class MainRoadTest : public PlanFormFixture
{
protected:
    MainRoadTest()
    {
        addUser("Technik", {Right::FinanceClerk});
        // Leaves a single text in the library, which lets the tests address it as the first row of
        // the grid. Users and texts must exist before the workstation starts.
        store->remove(lib_texte, Predicate());
        store->insert(lib_texte, {{lib_texte.titel, "Auflagen"}, {lib_texte.bm, true}});
        startWorkstation(ui, {.home = site.home(), .password = site.password, .user = "Technik"},
                         true);
    }

    /// A line of the main window's header: "approved|corrected|financed|paid".
    QString totalsOf(const QString& line) const
    {
        // The control names are put together from the line and the total, as in txtProjGenehmigt.
        // Dropping the zero cents turns 10.000,00 into 10.000 and would leave other cents visible.
        QStringList amounts;
        for (const char* total : {"Genehmigt", "Korrigiert", "Finanziert", "Gebucht"})
            amounts << ui.text("txt" + line + total);
        return amounts.join('|').remove(",00");
    }
    /// Of the section, and so of its project.
    QString totals() const
    {
        // Fails early if a form is still in front of the main window.
        EXPECT_EQ(ui.formName(), "frmProjVerw");
        EXPECT_EQ(totalsOf("Proj"), totalsOf("Ba"));
        return totalsOf("Ba");
    }
    // One part for each row, so blank cells count too: "|X||" is a mark in the second of four
    // rows.
    QString shown(const QString& grid, const QString& column) const
    {
        return ui.cells(grid, column).join('|').remove(",00");
    }

    // Chooses the status and saves. The approval question comes with the save, so it is announced
    // beforehand; a step to approval that asks nothing must not go through here.
    void moveTo(const QString& status)
    {
        ui.choose("Frmog1", status);
        if (status == "Genehmigung")
            ui.expectBox(approvalQuestion, Answer::Yes);
        ui.toolbar("cmd_save");
    }
    void close() { ui.toolbar("cmd_cancel"); }
    void clickPosition(const QString& account)
    {
        ui.clickCell("grdvfiplapos", ui.rowOf("grdvfiplapos", "Finanzierungskonto", account));
    }

    // Presses the key until the control has the focus, and not at all if it already has it. After
    // 40 steps it throws and names the controls passed; going on would send the next keys to the
    // wrong control.
    void tabTo(const QString& control, const QString& key = "Tab")
    {
        QStringList passed;
        while (ui.focusName() != control && passed.size() < 40) {
            passed << ui.focusName();
            ui.press(key);
        }
        if (ui.focusName() != control)
            throw std::runtime_error((control + " is not among " + passed.join(' ')).toStdString());
    }
    // Keys are parted by single blanks, so the space bar is written as Space.
    void press(const QString& keys)
    {
        for (const QString& key : keys.split(' '))
            ui.press(key);
    }
};
ON_BOTH_ENGINES(MainRoadTest);

TEST_P(MainRoadTest, FromTheProposalToTheSettlement)
{
    ui.turnTo("Page2");
    ui.click("CbFiNeu");
    // Kept because the current plan changes once the follow-up plan is created, and the main plan
    // is needed again for its report.
    const int mainPlan = ui.app().nFpId;
    ui.turnTo("pgPositionen");
    ui.choose("cbFiEnde", "2027");
    fillEntry(baufonds, "Vorschlag", "5000");
    fillEntry(denkmal, "Vorschlag", "3000", 2027);
    ui.clickNode("KPTree", "Eigenmittel");
    EXPECT_EQ(coverage(), "- Unterdeckung - 2.000,00");
    // Takes the uncovered 2.000 over as the proposal: 5.000 + 3.000 + 2.000 cover the 10.000.
    ui.doubleClickCell("grdfma", entryRow(eigenmittel), "Vorschlag");
    EXPECT_EQ(coverage(), "- Ausgleich - 0,00");
    EXPECT_EQ(planSum(), "Vorschlagssumme 10.000,00");
    ui.expectBox(unsavedQuestion, Answer::Yes).toolbar("cmd_cancel");
    EXPECT_EQ(totals(), "0|0|0|0");
    EXPECT_EQ(shown("grdvfiplapos", "HHJ"), "2026|2026|2027");

    // Reserving, then approving. The account that is not payable pays out at once.
    ui.click("cbAktFi");
    ui.choose("Frmog1", "Planung");
    ui.click("Frmchkbox1");
    ui.toolbar("cmd_save");
    EXPECT_EQ(planSum(), "Reservierungssumme 10.000,00");
    close();
    EXPECT_EQ(bookings(bpktoprofil), "9:-5000 9:-3000 9:-2000");
    EXPECT_EQ(totals(), "10.000|0|10.000|0");

    ui.toolbar("cmd_edit");
    moveTo("Genehmigung");
    EXPECT_EQ(ui.cell("grdfma", entryRow(baufonds), "Kontostand"), "-5.000,00");
    ui.expectBox("Die Aufhebung der Genehmigung nok!").choose("Frmog1", "Planung");
    close();
    // Approval replaces the reservations: the same three amounts appear under another kind, so no
    // account is charged twice.
    EXPECT_EQ(bookings(bpktoprofil), "2:-5000 2:-3000 2:-2000");
    EXPECT_EQ(totals(), "10.000|0|10.000|2.000");
    EXPECT_EQ(ui.text("cbAktFi"), "HF  - Status: genehmigt");

    // A payout, a correction, and a repayment to another account and year.
    clickPosition("Baufonds");
    ui.click("cbBuNeu");
    ui.fill("txtBetrag", "3000");
    ui.toolbar("cmd_save");
    ui.toolbar("cmd_new");
    ui.choose("Frmog1", "Korrektur");
    ui.fill("txtBetrag", "500");
    ui.toolbar("cmd_save");
    ui.toolbar("cmd_new");
    ui.choose("Frmog1", "Rückzahlung");
    ui.fill("txtBetrag", "1000");
    ui.choose("cbTHHj", "2027");
    ui.choose("cbTKTO", "Landeskirche - Denkmalfonds");
    ui.toolbar("cmd_save");
    close();
    // Corrected is 500 plus the 1.000 that left for the other account, paid is 2.000 + 3.000 -
    // 1.000 = 4.000, and 8.500 stay financed.
    EXPECT_EQ(totals(), "10.000|-1.500|8.500|4.000");
    EXPECT_EQ(totalsOf("Fp"), totals());
    EXPECT_EQ(shown("grdvfiplapos", "Offen"), "0|1.500|3.000");
    EXPECT_EQ(shown("grdbpabschnitt", "Betrag"), "-3.000|-500|1.000|-1.000");
    // The correction adds the row 4:500. The repayment adds three: 1.000 back to the first
    // account, then 1.000 out of it and into the target.
    EXPECT_EQ(bookings(bpktoprofil), "2:-5000 2:-3000 2:-2000 4:500 4:1000 8:-1000 8:1000");

    // An approved amount changes.
    ui.click("cbAktFi");
    EXPECT_EQ(entry(baufonds), "x|5.000,00|3.500,00|");
    // Raising an approved amount is booked as a correction of 200. The positions then hold 2.000 +
    // 3.500 + 3.200 = 8.700, so 1.300 are uncovered.
    fillEntry(denkmal, "genehmigt", "3200", 2027);
    ui.toolbar("cmd_save");
    EXPECT_EQ(coverage(), "- Unterdeckung - 1.300,00");
    close();
    EXPECT_EQ(totals(), "10.000|-1.300|8.700|4.000");
    EXPECT_EQ(shown("grdvfiplapos", "finanziert"), "2.000|3.500|3.200");

    // The correction is cancelled, and then deleted.
    clickPosition("Baufonds");
    ui.clickCell("grdbpabschnitt", 1);
    // Cancelling gives the 500 back at once, from -1.300 to -800, while the row stays in the log
    // with its mark. The same button on a cancelled booking then offers to delete it.
    ui.expectBox("Wollen Sie die Buchung stornieren?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_EQ(shown("grdbpabschnitt", "Sto"), "|X||");
    EXPECT_EQ(totals(), "10.000|-800|9.200|4.000");
    ui.expectBox("Stornierte Buchung löschen?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_EQ(bookings(bpba), "3:2000 3:3000 5:1000 4:1000 4:-200");
    EXPECT_EQ(ui.text("txtFinBedarf"), "800,00");

    // A follow-up plan. Nothing is paid on it, so its approval can be withdrawn.
    ui.click("CbFiNeu");
    EXPECT_EQ(ui.form().windowTitle(), "Nachfinanzierungsplan Nr. 1");
    ui.turnTo("pgPositionen");
    // Takes over the 800 still needed, which raises the approved sum to 10.800 and the financed
    // one to 10.000.
    ui.doubleClickCell("grdfma", entryRow(denkmal), "Vorschlag");
    moveTo("Genehmigung");
    close();
    EXPECT_EQ(totals(), "10.800|-800|10.000|4.000");
    EXPECT_EQ(totalsOf("Fp"), "800|0|800|0");
    ui.click("cbAktFi");
    // Changed before the withdrawal, so that the booked difference of 100 has to vanish together
    // with the approval.
    fillEntry(denkmal, "genehmigt", "700");
    moveTo("Planung");
    close();
    EXPECT_EQ(ui.text("cbAktFi"), "NF1 - Status: geplant");
    EXPECT_EQ(totals(), "10.000|-800|9.200|4.000");
    EXPECT_FALSE(store->any(bpktoprofil, bpktoprofil.fp_id == ui.app().nFpId));

    // The need report of the main plan, and its settlement.
    ui.clickNode("projtree", projectKey(ProjectLevel::Finanzierungsplan, mainPlan));
    ui.toolbar("cmd_edit");
    ui.turnTo("pgBedarf");
    ui.fill("txtBmKosten", "10000");
    ui.toolbar("cmd_save");
    ui.turnTo("pgTextanhang");
    ui.clickCell("grdbm_textev", 0, "marker");
    ui.fillCell("grdbm_textev", 0, "Info", "Gerüst bis Ostern");
    ui.toolbar("cmd_save");
    ui.turnTo("pgPositionen");
    moveTo("Abschluss");
    // A settled plan cannot jump back to planning; the step to approval further down is allowed.
    ui.expectBox("Dieser Statuswechsel ist nicht möglich!").choose("Frmog1", "Planung");
    close();
    EXPECT_EQ(ui.text("cbAktFi"), "HF  - Status: abgeschlossen");
    EXPECT_EQ(totals(), "10.000|-800|9.200|4.000");
    EXPECT_TRUE(store->any(bm_kopf, bm_kopf.fp_id == mainPlan && bm_kopf.betrag1 == 10'000_eur));
    EXPECT_TRUE(
        store->any(bm_batexte, bm_batexte.marker && bm_batexte.info == "Gerüst bis Ostern"));

    // A settled plan goes back to its approval without a question and without a booking.
    const QString booked = bookings(bpktoprofil) + bookings(bpba);
    ui.toolbar("cmd_edit");
    // Does without moveTo, which would wait for the approval question.
    ui.choose("Frmog1", "Genehmigung");
    ui.toolbar("cmd_save");
    close();
    EXPECT_EQ(ui.text("cbAktFi"), "HF  - Status: genehmigt");
    EXPECT_EQ(bookings(bpktoprofil) + bookings(bpba), booked);
    EXPECT_EQ(totals(), "10.000|-800|9.200|4.000");
}

TEST_P(MainRoadTest, ByKeyboardAlone)
{
    press("Alt+P Ctrl+N");
    // Stops the test here if the shortcut did not open the plan form, as all later keys would land
    // elsewhere.
    ASSERT_EQ(ui.formName(), "frmFiPla01");
    ui.type("1.3.26\n");
    press("Ctrl+S Alt+F");
    tabTo("cbFiEnde", "Shift+Tab");
    press("Down");
    tabTo("grdfma");
    press("Tab Tab");
    ui.type("6000\n");
    press("Down");
    ui.type("3000");
    press("Ctrl+S");
    // The two amounts stand in the first and third of four rows.
    EXPECT_EQ(shown("grdfma", "Vorschlag"), "6.000||3.000|");

    tabTo("Option2");
    press("Space");
    tabTo("Frmchkbox1");
    press("Space Ctrl+S");
    EXPECT_EQ(bookings(bpktoprofil), "9:-6000 9:-3000");
    tabTo("Option2", "Shift+Tab");
    press("Right");
    ui.expectBox(approvalQuestion, Answer::Yes).press("Ctrl+S");

    press("Alt+B");
    tabTo("txtBmKosten");
    ui.type("9000");
    press("Ctrl+S Alt+T");
    tabTo("grdbm_textev");
    press("Space Ctrl+S Esc");
    EXPECT_TRUE(store->any(bm_batexte, bm_batexte.marker));
    // Both accounts are payable, so the approval alone pays nothing out.
    EXPECT_EQ(totals(), "9.000|0|9.000|0");

    // A payout, and a repayment to the next account and year.
    press("Ctrl+N");
    ui.type("2500");
    press("Ctrl+S Ctrl+N");
    tabTo("Option3", "Shift+Tab");
    press("Down Down");
    tabTo("txtBetrag");
    ui.type("500");
    tabTo("cbTHHj");
    // Down picks the next year, and after Tab the next account. The repayment of 500 counts twice,
    // lowering paid to 2.000 and financed to 8.500.
    press("Down Tab Down Ctrl+S Esc");
    EXPECT_EQ(totals(), "9.000|-500|8.500|2.000");
    EXPECT_TRUE(store->any(bpktoprofil, bpktoprofil.kp_id == sample.denkmal
                                            && bpktoprofil.hhj_id == 2027
                                            && bpktoprofil.betrag == 500_eur));

    tabTo("grdbpabschnitt");
    // The second row belongs to the repayment. Deleting it removes its group, so the correction of
    // 500 goes as well and paid is 2.500 again.
    press("Home Down");
    ui.expectBox("Wollen Sie die Buchung stornieren?", Answer::Yes).press("F11");
    ui.expectBox("Stornierte Buchung löschen?", Answer::Yes).press("F11");
    EXPECT_EQ(totals(), "9.000|0|9.000|2.500");

    // An approved amount changes, the plan is settled, and the next one begins.
    tabTo("grdvfiplapos", "Shift+Tab");
    press("F4");
    tabTo("grdfma");
    press("Tab");
    // 6.400 instead of 6.000 gives a correction of +400. Financed becomes 9.400, which leaves 600
    // for the follow-up plan.
    ui.type("6400");
    press("Ctrl+S");
    tabTo("Option3");
    press("Right Ctrl+S Esc");
    EXPECT_EQ(totals(), "9.000|400|9.400|2.500");
    EXPECT_EQ(ui.text("cbAktFi"), "HF  - Status: abgeschlossen");
    tabTo("CbFiNeu");
    press("Space");
    EXPECT_EQ(ui.form().windowTitle(), "Nachfinanzierungsplan Nr. 1");
    EXPECT_EQ(coverage(), "- Unterdeckung - 600,00");
}

TEST_P(MainRoadTest, ByKeyboardTheTreeACorrectionAndBothWithdrawals)
{
    // Proposals on an account of each group, reached through the tree.
    press("Alt+P Ctrl+N");
    ui.type("1.3.26\n");
    press("Ctrl+S Alt+F");
    tabTo("KPTree", "Shift+Tab");
    press("Home Down Right Down");
    tabTo("grdfma");
    press("Tab Tab");
    ui.type("4000\n");
    tabTo("KPTree", "Shift+Tab");
    // Left folds the group opened before, so that Down reaches the next group and not an account
    // inside the first.
    press("Home Down Left Down");
    tabTo("grdfma");
    press("Tab Tab");
    ui.type("6000\n");
    EXPECT_EQ(coverage(), "- Ausgleich - 0,00");

    // The money of the account that is not payable is paid out with the approval, which can
    // then no longer be withdrawn.
    tabTo("Option2");
    press("Right Space");
    ui.expectBox(approvalQuestion, Answer::Yes).press("Ctrl+S");
    tabTo("Option3");
    // The arrow key itself triggers the refusal, and the status has to stay on approval. The 4.000
    // paid out with it stand in the way.
    ui.expectBox("Die Aufhebung der Genehmigung nok!").press("Left");
    EXPECT_EQ(ui.text("Frmog1"), "Genehmigung");
    press("Esc");
    EXPECT_EQ(totals(), "10.000|0|10.000|4.000");

    // A correction.
    tabTo("grdvfiplapos");
    press("Home Down");
    press("Ctrl+N");
    tabTo("Option3", "Shift+Tab");
    press("Down");
    tabTo("txtBetrag");
    // The correction opens a gap of 500 in a plan that was covered, which the follow-up plan then
    // fills exactly.
    ui.type("500");
    press("Ctrl+S Esc");
    EXPECT_EQ(totals(), "10.000|-500|9.500|4.000");

    // A follow-up plan whose approval is withdrawn again.
    tabTo("CbFiNeu");
    press("Space Alt+F");
    tabTo("KPTree", "Shift+Tab");
    press("Home Down Down");
    tabTo("grdfma");
    press("Tab Tab");
    ui.type("500\n");
    tabTo("Option2");
    press("Right Space");
    ui.expectBox(approvalQuestion, Answer::Yes).press("Ctrl+S");
    EXPECT_EQ(ui.text("Frmog1") + ' ' + coverage(), "Genehmigung - Ausgleich - 0,00");
    tabTo("Option3");
    // Here the same arrow key is accepted, since nothing has been paid on this plan. Its bookings
    // disappear and the totals return to those before it.
    press("Left Ctrl+S Esc");
    EXPECT_EQ(ui.text("cbAktFi"), "NF1 - Status: geplant");
    EXPECT_EQ(totals(), "10.000|-500|9.500|4.000");
    EXPECT_FALSE(store->any(bpktoprofil, bpktoprofil.fp_id == ui.app().nFpId));
}

} // namespace
} // namespace fondara
