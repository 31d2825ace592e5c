/*
 * Drives the entry forms for cost positions ("bakst") and their invoices ("kstposik") through the
 * user interface and then compares stored amounts. A test first prepares the sample project in the
 * store and then starts the window, because the forms are expected to find these records. Entries
 * pass through message boxes, toolbar buttons and closing. The checks read the position, its
 * section and the project with stored(), since an amount has to travel up through these totals.
 */
#include "projects/tables/participants.h"
#include "support/project_window_test.h"

namespace fondara {
namespace {

using namespace db;

class CostFormsTest : public ProjectWindowTest
{
protected:
    // Puts the program's cursor on the position before the form opens, as no key is passed to the
    // form. The leading false edits an existing record, where opening for a new one takes true.
    void edit(int position)
    {
        standOn(vbagewerke, position);
        ui.open("bakst", {false, 1});
    }
};
ON_BOTH_ENGINES(CostFormsTest);

TEST_P(CostFormsTest, ANewPositionTakesTheSectionsDefaultsAndCountsOnClosing)
{
    sample.recordCosts(true);
    sample.addCostPosition(10'000_eur);
    sample.addPlan(Planstatus::Genehmigt, {{sample.baufonds, 10'000_eur}});
    startOnSample();
    ui.open("bakst", {true, 1});
    // Taken while the form is open, since the checks after closing need the key of the new record.
    const int id = ui.app().nKstPosId;
    EXPECT_EQ(ui.text("tbtitel"), "Turm");
    ui.choose("cbGewerk", "400 Technische Anlagen");
    ui.fill("txtBetrag1", "-1");
    ui.expectBox(incomplete).toolbar("cmd_save");
    EXPECT_EQ(ui.focusName(), "txtBetrag1");
    ui.fill("txtBetrag1", "3000");
    ui.expectBox("Bitte vorher Istkosten angeben!").choose("Frmog1", "abgerechnet");
    EXPECT_EQ(ui.text("Frmog1"), "gültig");
    EXPECT_FALSE(ui.isEnabled("txtBetrag2"));
    save();

    ui.doubleClick("txtBetrag1");
    EXPECT_EQ(ui.focusName(), "txtBetrag2");
    EXPECT_EQ(ui.text("txtBetrag2"), "3.000,00");
    // The 5 must not survive: the double click puts the planned 3,000 back, which the stored
    // actual cost below confirms.
    ui.fill("txtBetrag2", "5");
    ui.doubleClick("txtBetrag2");
    ui.choose("Frmog1", "abgerechnet");
    save();
    ui.expectBox("schon abgerechnet").toolbar("cmd_delete");
    close();

    // An approved plan exists already, so the new position belongs to phase 1 and counts as a
    // supplement: 10,000 + 3,000 = 13,000 planned, of which 3,000 are nachtrag.
    EXPECT_EQ(stored(bagewerke.fiphase, id), 1);
    EXPECT_TRUE(store->any(bgprojbtlg, bgprojbtlg.mn_id == id));
    EXPECT_EQ(stored(bgprojekte.sollkosten, sample.projectId), 13'000_eur);
    EXPECT_EQ(stored(bgprojekte.nachtrag, sample.projectId), 3'000_eur);
    EXPECT_EQ(stored(bgprojekte.istkosten, sample.projectId), 3'000_eur);
}

TEST_P(CostFormsTest, ThePlanOfItsPhaseBindsAPosition)
{
    sample.recordCosts(true);
    const int main = sample.addCostPosition(20'000_eur, 100_eur);
    const int followUp = sample.addCostPosition(5'000_eur, {}, 1);
    const int plan = sample.addPlan(Planstatus::Genehmigt, {{sample.baufonds, 20'000_eur}});
    sample.book(sample.position(plan, sample.baufonds), Buchungsart::Auszahlung, 12'000_eur);
    startOnSample();

    edit(main);
    EXPECT_EQ(ui.focusName(), "edtInfo");
    EXPECT_FALSE(ui.isEnabled("txtBetrag2")) << "while it is only planned";
    ui.choose("Frmog1", "gültig");
    EXPECT_TRUE(ui.isEnabled("txtBetrag2"));
    // 15,000 lies above the 12,000 paid from the plan and is accepted; 10,000 lies below, so
    // saving shows the box and stores 12,000 instead.
    ui.fill("txtBetrag1", "15000");
    ui.press("Tab");
    ui.fill("txtBetrag1", "10000");
    ui.expectBox("Betrag zu niedrig").toolbar("cmd_save");
    EXPECT_EQ(stored(bagewerke.sollkosten, main), 12'000_eur);
    close();

    // What the whole plan has paid wins even over a planned cost that was lower before.
    store->update(bagewerke, main, {{bagewerke.sollkosten, 9'000_eur}});
    edit(main);
    ui.fill("txtBetrag1", "8000");
    ui.expectBox("Betrag zu niedrig").toolbar("cmd_save");
    EXPECT_EQ(stored(bagewerke.sollkosten, main), 12'000_eur);
    close();

    store->update(fiplakopf, plan, {{fiplakopf.status, Planstatus::Abgerechnet}});
    edit(main);
    for (const char* control : {"txtBetrag1", "txtBetrag2", "Frmog1"})
        EXPECT_FALSE(ui.isEnabled(control)) << control;
    close();

    // Phase 1 is not bound by the settled main plan, so the planned cost may fall from 5,000 to
    // 1,000.
    edit(followUp);
    EXPECT_TRUE(ui.isEnabled("Frmog1"));
    ui.fill("txtBetrag1", "1000");
    save();
    EXPECT_EQ(stored(bagewerke.sollkosten, followUp), 1'000_eur);
}

TEST_P(CostFormsTest, TheLastPositionTakesItsCostWithIt)
{
    sample.recordCosts(true);
    const int position = sample.addCostPosition(10'000_eur, 400_eur);
    startOnSample();
    edit(position);
    ui.expectBox("Möchten Sie diesen Datensatz Löschen?", Answer::Yes).toolbar("cmd_delete");
    close();
    EXPECT_EQ(store->count(bagewerke), 0);
    EXPECT_EQ(stored(bgprojekte.sollkosten, sample.projectId), Money());
    EXPECT_EQ(stored(bgabschnitte.istkosten, sample.sectionId), Money());
}

TEST_P(CostFormsTest, InvoicesMakeTheActualCost)
{
    sample.recordCosts(true, true);
    const int position = sample.addCostPosition(20'000_eur, 5'000_eur);
    store->update(bagewerke, position,
                  {{bagewerke.titel, "Gerüst"}, {bagewerke.status, Kostenstatus::Gueltig}});
    store->insert(bpbakst, {{bpbakst.kstpos_id, position}, {bpbakst.betrag, 5'000_eur}});
    startOnSample();
    edit(position);
    EXPECT_FALSE(ui.isEnabled("txtBetrag2"));
    close();

    ui.open("kstposik", {true, 1});
    EXPECT_EQ(ui.form().windowTitle(), "Rechnung zu Kostenposition: Gerüst - Gesamtkosten");
    ui.expectBox(incomplete).toolbar("cmd_save");
    EXPECT_EQ(ui.focusName(), "txtBetrag");
    ui.fill("txtBetrag", "700");
    ui.click("txtBetrag"); // overwrites what was typed
    // Planned 20,000 less the 5,000 already invoiced.
    EXPECT_EQ(ui.text("txtBetrag"), "15.000,00");
    ui.fill("txtBetrag", "3000");
    save();
    // The record begun here is discarded, so the count stays at two invoices, 5,000 + 3,000.
    ui.toolbar("cmd_new");
    ui.expectBox("Änderungen verwerfen?", Answer::Yes).toolbar("cmd_cancel");

    EXPECT_EQ(store->count(bpbakst), 2);
    EXPECT_EQ(stored(bagewerke.istkosten, position), 8'000_eur);
    EXPECT_EQ(stored(bgabschnitte.istkosten, sample.sectionId), 8'000_eur);
    EXPECT_EQ(stored(bgprojekte.istkosten, sample.projectId), 5'000_eur);
}

} // namespace
} // namespace fondara
