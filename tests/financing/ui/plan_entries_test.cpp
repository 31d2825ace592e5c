// The second page of the plan form: which rows it offers, and the rules of its cells.

#include "financing/ui/plan_form_test.h"
#include "framework/style.h"
#include "framework/tree/my_tree.h"

namespace fondara {
namespace {

using namespace db;
using enum Planstatus;

// openColumns joins the displayed headings, which change with the plan's status, while the
// inherited entry helpers go on addressing the approval column as genehmigt even in a proposal.
class PlanEntriesTest : public PlanFormFixture
{
protected:
    /// The columns of the row that take input.
    QString openColumns(const QString& account) const
    {
        // Reads the row of 2026, the default year of entryRow, which throws if the account is not
        // offered at all. An empty result therefore means a closed row and not a missing one.
        const Grid& grid = ui.control<Grid>("grdfma");
        QStringList open;
        for (int column = 0; column < grid.columnCount(); ++column) {
            if (grid.isEditable(entryRow(account), column))
                open << grid.heading(column);
        }
        return open.join(' ');
    }
};
ON_SQLITE(PlanEntriesTest);

TEST_P(PlanEntriesTest, TheYearsAndTheTreeChooseTheRowsAndTheEntriesSurviveThem)
{
    store->update(hhj_fma, hhj_fma.hhj_id == 2026, {{hhj_fma.budget, 700_eur}});
    // Approved money without a budget makes the balance of 2027 negative: 0 - 50 = -50,00.
    store->update(hhj_fma, hhj_fma.hhj_id == 2027, {{hhj_fma.genehmigt, 50_eur}});
    // The balance checked below is etat less budgets: 900 - 200 = 700.
    store->update(hhj_fmag, Predicate(), {{hhj_fmag.etat, 900_eur}, {hhj_fmag.budgets, 200_eur}});
    store->remove(hhj_fma, hhj_fma.hhj_id == 2027 && hhj_fma.kp_id == sample.baufonds);
    // A year marked as deleted must not be offered, so choosing 2028 as the end has to throw.
    store->update(hhj, 2028, {{hhj.geloescht, true}});
    const int plan = sample.addPlan(Vorschlag, {{sample.eigenmittel, 1'000_eur}});
    start();
    openPlan(plan);
    EXPECT_EQ(ui.focusName(), "KPTree");
    EXPECT_EQ(ui.cells("grdfma", "Finanzierungskonto"), QStringList{eigenmittel});
    EXPECT_EQ(ui.cell("grdfma", 0, "Kontostand"), "");
    EXPECT_THROW(ui.choose("cbFiEnde", "2028"), std::runtime_error);

    ui.choose("cbFiEnde", "2027");
    ui.clickNode("KPTree", "Denkmalfonds");
    // The plan's own account stays listed beside the chosen node: Eigenmittel, then Denkmalfonds
    // once for each of the two years. The total below adds all three rows, 700 + 700 - 50 =
    // 1.350,00.
    EXPECT_EQ(ui.cells("grdfma", "Kontostand"), (QStringList{"700,00", "700,00", "-50,00"}));
    EXPECT_EQ(ui.cellColour("grdfma", 2, "Kontostand"), colours::negative);
    EXPECT_EQ(ui.control<Grid>("grdfma").rows().position(), entryRow(denkmal));
    EXPECT_EQ(ui.text("FPKS_Budget"), "1.350,00");
    EXPECT_EQ(ui.cells("grdve1fmag", "Finanzierungs-Saldo"), (QStringList{"700", "700"}));

    // This entry lies in 2027, so it drops out of sight when the span of years shrinks again
    // further down.
    fillEntry(denkmal, "Vorschlag", "250", 2027);
    ui.clickNode("KPTree", accountKey(AccountLevel::Root));
    EXPECT_EQ(ui.cells("grdfma", "Vorschlag"), (QStringList{"1.000,00", "250,00"}));
    EXPECT_EQ(ui.text("FPKS_Vorschlag"), "1.250,00");

    // An end before the start is raised to the start, so 2025 becomes 2026. The row of 2027
    // disappears and the visible total falls by its 250,00.
    ui.choose("cbFiEnde", "2025");
    EXPECT_EQ(ui.text("cbFiEnde"), "2026");
    EXPECT_EQ(ui.text("FPKS_Vorschlag"), "1.000,00");
    ui.toolbar("cmd_save");
    // Saving covers the hidden row as well: 1.000 + 250 = 1.250. Taking the sum from the visible
    // rows alone would lose the entry of 2027.
    EXPECT_EQ(stored(fiplakopf, plan)[fiplakopf.vorschlag], 1'250_eur);
}

TEST_P(PlanEntriesTest, TheStatusAndTheRightToSaveOpenTheCells)
{
    // The list names the rights that are withheld. Gast lacks Save and therefore finds every cell
    // closed, in the same plan that the default user edits below.
    addUser("Gast", {Right::Save});
    const int plan = sample.addPlan(Vorschlag, {{sample.baufonds, 1'000_eur}});
    start("Gast");
    openPlan(plan);
    EXPECT_EQ(openColumns(baufonds), "");
    EXPECT_FALSE(ui.isEnabled("Frmog1") || ui.isEnabled("cbFiStart") || ui.isEnabled("txtAntrag"));
    // A double click normally fills in an amount; in a closed cell it must leave the 1.000,00
    // alone.
    ui.doubleClickCell("grdfma", 0, "Vorschlag");
    EXPECT_EQ(entry(baufonds), "x|1.000,00||");
    ui.stop();

    start();
    openPlan(plan);
    ui.clickNode("KPTree", "Landeskirche");
    EXPECT_EQ(openColumns(baufonds), "S Vorschlag");
    ui.choose("Frmog1", "Planung");
    // The status opens the cells as soon as it is chosen, before any save. Only Baufonds has its
    // lock cell open here, while Denkmalfonds is without an amount.
    EXPECT_EQ(openColumns(baufonds), "S geplant gesperrt");
    EXPECT_EQ(openColumns(denkmal), "S geplant");
    ui.toolbar("cmd_save");
    // Saving turns the heading from geplant to reserviert and closes the mark.
    EXPECT_EQ(openColumns(baufonds), "reserviert gesperrt");
    ui.choose("Frmog1", "Genehmigung");
    ui.expectBox(approvalQuestion, Answer::Yes).toolbar("cmd_save");
    EXPECT_EQ(openColumns(baufonds), "genehmigt");
    ui.choose("Frmog1", "Abschluss");
    EXPECT_EQ(openColumns(baufonds), "");
}

TEST_P(PlanEntriesTest, ProposalsMoveTheNeedAndAClearedMarkIsSaved)
{
    const int plan = sample.addPlan(Vorschlag, {{sample.baufonds, 1'000_eur}});
    start();
    openPlan(plan);
    ui.clickNode("KPTree", "Landeskirche");
    fillEntry(denkmal, "Vorschlag", "-5");
    // Tab leaves the cell and so triggers the check. The refused amount is dropped together with
    // the mark, and no zero is left behind.
    ui.expectBox("negativer Betrag ist nicht möglich!").press("Tab");
    EXPECT_EQ(entry(denkmal), "|||");

    ui.doubleClickCell("grdfma", entryRow(denkmal), "Vorschlag");
    // The double click takes the whole need of 10.000,00, although Baufonds already proposes
    // 1.000,00: a proposal that was stored before the form opened does not reduce the open need.
    EXPECT_EQ(entry(denkmal), "x|10.000,00||");
    EXPECT_EQ(coverage(), "- Ausgleich - 0,00");
    fillEntry(denkmal, "Vorschlag", "10.000,50");
    ui.press("Tab");
    EXPECT_EQ(coverage(), "- Überdeckung - 0,50");
    // Clicking a set mark clears the amount with it, which hands the 10.000,50 back and leaves the
    // full need open.
    ui.clickCell("grdfma", entryRow(denkmal), "S");
    EXPECT_EQ(coverage(), "- Unterdeckung - 10.000,00");

    ui.clickCell("grdfma", entryRow(baufonds), "S");
    EXPECT_EQ(planSum(), "Vorschlagssumme 0,00");
    ui.expectBox(unsavedQuestion, Answer::Yes).toolbar("cmd_cancel");
    // A cleared position keeps its row with an amount of zero. Were the row deleted, stored would
    // throw here.
    EXPECT_EQ(stored(fiplapos, sample.position(plan, sample.baufonds))[fiplapos.vorschlag], 0_eur);
    EXPECT_EQ(stored(fiplakopf, plan)[fiplakopf.vorschlag], 0_eur);
}

TEST_P(PlanEntriesTest, ApprovedAndLockedAmountsAreCorrectedInPlace)
{
    const int plan = sample.addPlan(Planung, {{sample.baufonds, 1'000_eur}});
    start();
    openPlan(plan);
    ui.clickNode("KPTree", "Landeskirche");

    struct Case
    {
        const char* column;
        const char* typed;
        QStringList messages;
        const char* expected;
    };
    const QString negative = "negativer Betrag ist nicht möglich!";
    const QString lockAnew = "Sperrbetrag bitte neu eintragen!";
    // Each step starts from the result of the one before, so their order matters. A lock above the
    // approval is cut down to it (1200 becomes 1.000,00), a raised approval keeps the lock, and an
    // approval below the lock empties it (999 < 1.000). A negative approval counts as none, so it
    // empties the lock of 10,00 too and brings both messages.
    for (const Case& step : std::vector<Case>{
             {"gesperrt", "-1", {negative}, "1.000,00|"},
             {"gesperrt",
              "1200",
              {"Sperrbetrag höher als Genehmigungsbetrag!"},
              "1.000,00|1.000,00"},
             {"genehmigt", "1500", {}, "1.500,00|1.000,00"},
             {"genehmigt", "999", {lockAnew}, "999,00|"},
             {"gesperrt", "10", {}, "999,00|10,00"},
             {"genehmigt", "-1", {negative, lockAnew}, "|"},
         }) {
        // The cell stays open after filling. Return ends the edit and runs the checks, so the
        // boxes have to be announced before it.
        fillEntry(baufonds, step.column, step.typed);
        for (const QString& message : step.messages)
            ui.expectBox(message);
        ui.press("Return");
        EXPECT_EQ(entry(baufonds), QString("x|1.000,00|") + step.expected) << step.typed;
    }
    EXPECT_EQ(coverage(), "- Unterdeckung - 10.000,00");

    // Double clicks: the proposal, else the open need; and a tenth is locked.
    ui.doubleClickCell("grdfma", entryRow(baufonds), "genehmigt");
    // Denkmalfonds has no proposal and takes the need left after Baufonds: 10.000 - 1.000 =
    // 9.000,00, of which a tenth, 900,00, is locked. Clicking it before Baufonds would have given
    // it the full 10.000,00.
    ui.doubleClickCell("grdfma", entryRow(denkmal), "genehmigt");
    ui.doubleClickCell("grdfma", entryRow(denkmal), "gesperrt");
    EXPECT_EQ(entry(baufonds), "x|1.000,00|1.000,00|");
    EXPECT_EQ(entry(denkmal), "||9.000,00|900,00");
    EXPECT_EQ(ui.text("FPKS_Genehmigt") + ' ' + ui.text("FPKS_Gesperrt"), "10.000,00 900,00");

    // Undo returns to the stored plan, where only Baufonds is approved with 1.000,00. The need is
    // open by 9.000,00 again, and closing asks nothing.
    ui.toolbar("cmd_undo");
    EXPECT_EQ(entry(denkmal), "|||");
    EXPECT_EQ(coverage(), "- Unterdeckung - 9.000,00");
    ui.toolbar("cmd_cancel");
}

TEST_P(PlanEntriesTest, NoApprovalFallsBelowWhatIsPaidNotEvenAfterTheProfilesEditor)
{
    const int plan = sample.addPlan(Genehmigt, {{sample.baufonds, 1'000_eur}});
    const int position = sample.position(plan, sample.baufonds);
    sample.book(position, Buchungsart::Auszahlung, 600_eur);
    start();
    openPlan(plan);
    ui.clickNode("KPTree", "Landeskirche");
    fillEntry(denkmal, "genehmigt", "70");
    // The account's name opens the profile editor over the plan form; the unsaved 70,00 must still
    // be there on return.
    ui.doubleClickCell("grdfma", entryRow(baufonds), "Finanzierungskonto");
    ASSERT_EQ(ui.formName(), "frmktoprofil");
    ui.toolbar("cmd_cancel");
    EXPECT_EQ(entry(denkmal), "||70,00|");

    // Saved from the toolbar, with the cell still open.
    fillEntry(baufonds, "genehmigt", "100");
    // Empties the notices gathered so far, so that the check after the save sees only its own.
    ui.takeNotices();
    ui.expectBox("Betrag zu hoch, da schon ein Teil verbucht wurde!").toolbar("cmd_save");
    EXPECT_EQ(ui.takeNotices(), QStringList{"Bauabschnittsdeckung bitte beachten!!"});
    // The 100 is raised to the 600 already paid. The entries after the payment are the 400 given
    // back (1.000 - 600) and the 70 newly approved for Denkmalfonds.
    EXPECT_EQ(bookings(bpba), "3:600 4:400 4:-70");
    EXPECT_EQ(coverage(), "- Unterdeckung - 9.330,00");

    ui.turnTo("pgPlan");
    // Corrections are measured against the approval before the save: 600 - 1.000 = -400 and 70 - 0
    // = 70. Their sum of -330 leaves 670,00 financed, and 9.330,00 of the need open.
    EXPECT_EQ(ui.cells("grdvfiplapos", "Korrektur"), (QStringList{"-400,00", "70,00"}));
    EXPECT_EQ(ui.text("txtKorrektur") + ' ' + ui.text("txtFinanziert"), "-330,00 670,00");
}

} // namespace
} // namespace fondara
