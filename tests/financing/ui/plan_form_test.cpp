// How the plan form opens, moves a plan's status, keeps its need report, and closes.

#include "financing/ui/plan_form_test.h"

#include "financing/logic/need_report.h"
#include "financing/tables/need_reports.h"
#include "shell/tables/libraries.h"
#include "store/statistics.h"

namespace fondara {
namespace {

using namespace db;
using enum Planstatus;

class PlanFormTest : public PlanFormFixture
{};
ON_SQLITE(PlanFormTest);

TEST_P(PlanFormTest, DoesNotOpenWithoutSectionOrNeed)
{
    start();
    // No section has been selected since the start, so this check comes before those of the
    // section's number and the need.
    ui.expectBox("Ohne BA kein FiPlan!").open("fiplan", {true, 2});
    select(0);
    // Each case spoils one value of a valid selection. The select(0) before it repairs the value
    // of the previous case, so that only the intended check can fail.
    ui.app().nBaId = 999;
    ui.expectBox("BA konnte nicht ermittelt werden!").open("fiplan", {true, 2});
    select(0);
    ui.app().nAktFinBedarf = {};
    ui.expectBox("z.Zt. besteht kein Finanzierungsbedarf!").open("fiplan", {true, 2, false});
    // A refused opening must not leave an empty plan head behind.
    EXPECT_EQ(store->count(fiplakopf), 0);

    sample.addPlan(Genehmigt, {{sample.baufonds, 10'000_eur}});
    // The caller claims an open need of 5 €, but the approved plan already covers the full 10.000.
    // The form still refuses, so it does not rely on the value handed to it.
    ui.app().nAktFinBedarf = 5_eur;
    ui.expectBox("z.Zt. besteht kein Finanzierungsbedarf!").open("fiplan", {true, 2});
    EXPECT_EQ(ui.formName(), "");
}

TEST_P(PlanFormTest, CreatesOnePlanForEachPhaseAndKeepsEntriesWithTheirPlan)
{
    const int main = sample.addPlan(Genehmigt, {{sample.baufonds, 4'000_eur}});
    start();
    openNewPlan();
    const int followUp = ui.app().nFpId;
    EXPECT_EQ(ui.form().windowTitle(), "Nachfinanzierungsplan Nr. 1");
    EXPECT_EQ(ui.focusName(), "txtAntrag");
    EXPECT_NE(ui.text("txtGenehmigung"), "");
    EXPECT_EQ(ui.text("Frmog1"), "Planung");
    EXPECT_TRUE(ui.isChecked("Frmchkbox1"));
    EXPECT_FALSE(ui.isEnabled("Frmog1") || ui.isEnabled("Frmchkbox1"));
    ui.expectBox("Kopien zur Neuanlage sind in diesem Formular nicht möglich!").press("F6");
    ui.expectBox("Löschen ist in diesem Formular nicht möglich!").press("F11");
    // A change to the head blocks a new plan until it is finished; turning the page then offers to
    // save it.
    ui.fill("txtAntrag", "1.2.26");
    ui.expectBox("Aktuelle Änderung bitte vorher abschließen!").toolbar("cmd_new");
    ui.expectBox("Änderungen speichern?", Answer::Yes).turnTo("pgPositionen");
    EXPECT_EQ(stored(fiplakopf, followUp)[fiplakopf.antragVom], QDate(2026, 2, 1));

    ui.clickNode("KPTree", "Landeskirche");
    fillEntry(denkmal, "genehmigt", "500");
    // Turning the page keeps the 500,00 unsaved without a question. Only the step to the other
    // plan forces a decision.
    ui.turnTo("pgPlan");
    ui.expectBox(unsavedQuestion, Answer::No).toolbar("cmd_prev");
    EXPECT_EQ(ui.form().windowTitle(), "Hauptfinanzierungsplan");
    // After the No, the main plan shows just its own row, and the need is 10.000 - 4.000 =
    // 6.000,00. The rejected 500,00 neither appears in the rows nor counts in the need.
    EXPECT_EQ(ui.cells("grdfma", "genehmigt"), QStringList{"4.000,00"});
    EXPECT_EQ(coverage(), "- Unterdeckung - 6.000,00");
    EXPECT_EQ(ui.app().nFpId, main);

    const QString exists = "Finanzierungsplan zu dieser Phase ist schon vorhanden!";
    // From the main plan, a request for a new one leads to the follow-up plan that the phase
    // already has. Opening the form afresh in the mode for new plans does the same, and the number
    // of plans stays at two.
    ui.expectBox(exists).toolbar("cmd_new");
    EXPECT_EQ(ui.app().nFpId, followUp);
    ui.toolbar("cmd_cancel");
    select(main);
    ui.expectBox(exists).open("fiplan", {true, 2});
    EXPECT_EQ(ui.app().nFpId, followUp);
    EXPECT_EQ(store->count(fiplakopf), 2);
}

TEST_P(PlanFormTest, OpeningMendsYearsAndLeftoversOfAProposal)
{
    const int plan = sample.addPlan(Vorschlag, {{sample.baufonds, 1'000_eur}});
    // Zero years and approved or locked amounts on a mere proposal are the defects that opening
    // has to mend.
    store->update(fiplakopf, plan, {{fiplakopf.fstart, 0}, {fiplakopf.fende, 0}});
    store->update(fiplapos, Predicate(), {{fiplapos.genehmigt, 7_eur}, {fiplapos.gesperrt, 3_eur}});
    start();
    openPlan(plan);
    // The two texts are read as one: start 2026, end 2027. The end written to the plan is 2026
    // nevertheless.
    EXPECT_EQ(ui.text("cbFiStart") + ui.text("cbFiEnde"), "20262027");
    EXPECT_EQ(stored(fiplakopf, plan)[fiplakopf.fende], 2026);
    EXPECT_EQ(entry(baufonds), "x|1.000,00||");
    // The leftovers are cleared in the stored positions, not just hidden in the grid.
    EXPECT_FALSE(store->any(fiplapos, fiplapos.genehmigt + fiplapos.gesperrt != Money()));
}

TEST_P(PlanFormTest, AChosenStatusWaitsForTheSaveWhichTheClosingQuestionCanDo)
{
    const int plan = sample.addPlan(Planung, {{sample.baufonds, 1'000_eur}});
    start();
    openPlan(plan);
    // A planned plan cannot skip approval, and the refused choice springs back to Planung.
    ui.expectBox("nur über einen genehmigten").choose("Frmog1", "Abschluss");
    EXPECT_EQ(ui.text("Frmog1"), "Planung");

    ui.choose("Frmog1", "Genehmigung");
    // The reservation box is cleared and the status is held until the choice is saved or dropped.
    EXPECT_FALSE(ui.isEnabled("Frmog1") || ui.isChecked("Frmchkbox1"));
    ui.turnTo("pgPlan");
    ui.rightClick("txtAntrag"); // the calendar is only an aid, and drops nothing
    ui.press("Esc");
    EXPECT_EQ(ui.text("Frmog1"), "Genehmigung");
    // Unlike the calendar, a real window drops the unsaved choice: on return both the status and
    // the reservation are back as stored.
    ui.open("bibliothek", {"sachbearv", "Sachbearbeiterbibliothek"});
    ui.toolbar("cmd_cancel");
    EXPECT_EQ(ui.text("Frmog1"), "Planung");
    EXPECT_TRUE(ui.isChecked("Frmchkbox1"));

    ui.choose("Frmog1", "Genehmigung");
    // Yes to saving but No to approving saves nothing: the reservation's entry of -1000 is still
    // in the log and the form stays open. The choice itself survives, since the next Esc asks both
    // questions again.
    ui.expectBox(unsavedQuestion, Answer::Yes).expectBox(approvalQuestion, Answer::No).press("Esc");
    EXPECT_EQ(bookings(bpktoprofil), "9:-1000");
    ui.expectBox(unsavedQuestion, Answer::Yes)
        .expectBox(approvalQuestion, Answer::Yes)
        .press("Esc");
    EXPECT_EQ(ui.formName(), "");
    // Approval replaces the reservation's entry by one of another kind with the same amount, so
    // the account is not charged twice.
    EXPECT_EQ(bookings(bpktoprofil), "2:-1000");
}

TEST_P(PlanFormTest, TheReservationBoxIsAnEntryOfItsOwn)
{
    const int plan = sample.addPlan(Planung, {{sample.baufonds, 1'000_eur}});
    start();
    openPlan(plan);
    EXPECT_TRUE(ui.isChecked("Frmchkbox1"));
    // Clearing the box counts as a change even though no amount was touched, so leaving has to
    // ask.
    ui.click("Frmchkbox1");
    ui.turnTo("pgPlan");
    EXPECT_FALSE(ui.isEnabled("Frmchkbox1"));
    ui.expectBox(unsavedQuestion, Answer::Yes).toolbar("cmd_cancel");
    EXPECT_EQ(ui.formName(), "");
    // The plan no longer charges the account, but keeps its amount of 1.000; only the reservation
    // is gone. There is no question about approval, as the status did not change.
    EXPECT_EQ(bookings(bpktoprofil), "");
    EXPECT_FALSE(stored(fiplakopf, plan)[fiplakopf.reserviert]);
    EXPECT_EQ(stored(fiplakopf, plan)[fiplakopf.genehmigt], 1'000_eur);
}

TEST_P(PlanFormTest, HeadDataTypedBeforeAnotherWindowIsStillSaved)
{
    const int plan = sample.addPlan(Planung, {{sample.baufonds, 1'000_eur}});
    start();
    openPlan(plan);
    ui.turnTo("pgPlan");
    ui.fill("txtAntrag", "1.2.26");
    // The other window makes the form forget a chosen status, but typed head data has to outlast
    // it.
    ui.open("bibliothek", {"sachbearv", "Sachbearbeiterbibliothek"});
    ui.toolbar("cmd_cancel");
    ui.toolbar("cmd_save");
    EXPECT_EQ(stored(fiplakopf, plan)[fiplakopf.antragVom], QDate(2026, 2, 1));
}

TEST_P(PlanFormTest, AFailedSaveKeepsTheEntriesAndTheForm)
{
    const int plan = sample.addPlan(Planung, {{sample.baufonds, 1'000_eur}});
    start();
    openPlan(plan);
    fillEntry(baufonds, "genehmigt", "2000");
    // Stands for another workstation that approves the plan while this form still holds it as
    // planned.
    store->update(fiplakopf, plan, {{fiplakopf.status, Genehmigt}, {fiplakopf.reserviert, false}});
    // Empties the earlier notices, so that the later check proves that the failed save itself
    // announced nothing.
    ui.takeNotices();
    ui.expectBox(unsavedQuestion, Answer::Yes)
        .expectBox("Ein anderer Benutzer")
        .toolbar("cmd_cancel");
    EXPECT_EQ(ui.takeNotices(), QStringList());
    // The form stays open with the 2.000,00, so the clerk loses no typing. Undo then reads the
    // stored plan again and shows the status set elsewhere.
    EXPECT_EQ(entry(baufonds), "x|1.000,00|2.000,00|");

    ui.toolbar("cmd_undo");
    EXPECT_EQ(ui.text("Frmog1"), "Genehmigung");
}

TEST_P(PlanFormTest, ViewingChangesNothing)
{
    const int plan = sample.addPlan(Planung, {{sample.baufonds, 1'000_eur}});
    start();
    // Opened with 11, the form only shows the plan.
    openPlan(plan, 11);
    // In an editable plan these double clicks would fill an amount or could lead elsewhere; here
    // the row and the form must stay as they are.
    ui.doubleClickCell("grdfma", 0, "genehmigt");
    ui.doubleClickCell("grdfma", 0, "Kontostand");
    EXPECT_EQ(ui.formName(), "frmFiPla01");
    EXPECT_EQ(entry(baufonds), "x|1.000,00|1.000,00|");
    EXPECT_FALSE(ui.isEnabled("Frmog1") || ui.isEnabled("Frmchkbox1") || ui.isEnabled("cmd_save"));
    ui.turnTo("pgBedarf");
    ui.toolbar("cmd_cancel");
    // The page of the need report was visited, yet no report may be created while viewing.
    EXPECT_EQ(store->count(bm_kopf), 0);
}

TEST_P(PlanFormTest, AnotherWindowGetsItsAccountRowsBackWithoutTheEntries)
{
    const int plan = sample.addPlan(Planung, {{sample.baufonds, 1'000_eur}});
    start();
    Cursor& shared = ui.app().workspace().open(ve2fma);
    // This filter leaves Baufonds and Eigenmittel of 2026, two rows that must be there again after
    // the form has closed.
    shared.setFilter(hhj_fma.hhj_id == 2026 && hhj_fma.kp_id != sample.denkmal);
    openPlan(plan);
    EXPECT_EQ(ui.cells("grdfma", "Finanzierungskonto"), QStringList{baufonds});
    ui.toolbar("cmd_cancel");
    EXPECT_EQ(shared.count(), 2);
    // No row may still carry the form's mark, or the other window would show entries of a plan it
    // knows nothing of.
    EXPECT_EQ(shared.positionOf(ve2fma.marker), -1);
}

TEST_P(PlanFormTest, TheNeedReportIsCreatedOnceAndFollowsTheLibrary)
{
    const auto addText = [this](const QString& title, bool isOffered, bool isStandard) {
        return store->insert(lib_texte, {{lib_texte.titel, title},
                                         {lib_texte.info, "Wortlaut"},
                                         {lib_texte.bm, isOffered},
                                         {lib_texte.standard, isStandard}});
    };
    store->remove(lib_texte, Predicate());
    const int standard = addText("Auflagen", true, true);
    // Two texts are offered for the report. The third, Fremd, is standard but not offered, and
    // must stay out of the list.
    addText("Denkmalschutz", true, false);
    addText("Fremd", false, true);
    const int plan = sample.addPlan(Vorschlag, {{sample.baufonds, 1'000_eur}});
    start();
    openPlan(plan);
    ui.turnTo("pgBedarf");
    EXPECT_FALSE(ui.isVisible("Frmog1") || ui.isVisible("Frmchkbox1"));
    // Tab is a character within this text, so only Shift+Tab leaves the field.
    ui.fill("edtBmInfo", "a\t");
    ui.press("Shift+Tab");
    EXPECT_EQ(ui.focusName(), "txtHz");
    ui.toolbar("cmd_save");
    ui.turnTo("pgTextanhang");
    for (int row : {0, 1})
        ui.clickCell("grdbm_textev", row, "marker");
    ui.expectBox("Änderungen speichern?", Answer::Yes).turnTo("pgPlan");

    // Renamed and no longer offered, the text must remain in the report under its old title,
    // because attaching has copied it. The new text Zusatz joins the list unmarked.
    store->update(lib_texte, standard, {{lib_texte.titel, "Neue Auflagen"}, {lib_texte.bm, false}});
    addText("Zusatz", true, false);
    ui.turnTo("pgBedarf");
    EXPECT_EQ(ui.cells("grdbm_textev", "Titel"),
              (QStringList{"Auflagen", "Denkmalschutz", "Zusatz"}));
    EXPECT_EQ(ui.cells("grdbm_textev", "marker"), (QStringList{"x", "x", ""}));
    // A single head proves that the second visit to the page reused the first report. Its text
    // still ends with the typed tab.
    EXPECT_EQ(store->values(from(bm_kopf), bm_kopf.info), std::vector<QString>{"a\t"});

    const int attached = store->first(bm_batexte, bm_batexte.txt_id == standard)->key();
    // Only this explicit reading brings the library's present title into the attached copy.
    bmTextEinlesen(*store, attached);
    EXPECT_EQ(stored(bm_batexte, attached)[bm_batexte.titel], "Neue Auflagen");
}

TEST_P(PlanFormTest, ApprovingTwentyPositionsAndClosingKeepsToItsStatements)
{
    std::vector<Draw> draws;
    // Ten years with two accounts make twenty positions, worth 10 × (400 + 600) = 10.000, exactly
    // the need.
    for (int year = 2020; year < 2030; ++year) {
        draws.push_back({sample.baufonds, 400_eur, year});
        draws.push_back({sample.eigenmittel, 600_eur, year});
    }
    const int plan = sample.addPlan(Vorschlag, draws);
    start();
    openPlan(plan);
    // The counter runs on through the whole test, so it is read after opening and only the
    // difference is judged.
    const qint64 before = statistics().statements;
    ui.choose("Frmog1", "Genehmigung");
    ui.expectBox(approvalQuestion, Answer::Yes).toolbar("cmd_save");
    ui.toolbar("cmd_cancel");
    // The limit allows 7.5 statements for each of the twenty positions, closing included. A few
    // extra queries in each position's loop would break it.
    EXPECT_LE(statistics().statements - before, 150);
    // The booked 6.000 match the ten draws of 600 from Eigenmittel; the 4.000 of Baufonds are not
    // part of them.
    EXPECT_EQ(stored(fiplakopf, plan)[fiplakopf.gebucht], 6'000_eur);
}

} // namespace
} // namespace fondara
