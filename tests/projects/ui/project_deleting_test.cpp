/*
 * Deletes records of the sample project through the delete button of the details page and checks
 * what goes with them, what is refused, and which tree node is current afterwards. The selected
 * node or grid row decides what the button acts on, so the order of clicks and deletions matters:
 * a later step often relies on the selection left by the one before. Totals are checked both in
 * the text fields and in the store.
 */
#include "main_window_test.h"
#include "projects/logic/participants.h"

namespace fondara {
namespace {

using namespace db;
using enum ProjectLevel;

class ProjectDeleting : public MainWindowTest
{
protected:
    void confirm(const QString& question = deleteQuestion)
    {
        ui.expectBox(question, Answer::Yes).toolbar("cmd_delete");
    }
    void refused(const QString& message) { ui.expectBox(message).toolbar("cmd_delete"); }

    static constexpr auto cancelQuestion = "Wollen Sie die Buchung stornieren?";
};
ON_BOTH_ENGINES(ProjectDeleting);

TEST_P(ProjectDeleting, ASectionTakesItsPartsAlongAndLeavesTheTotals)
{
    const int financed = sample.sectionId;
    sample.addPlan(Planstatus::Vorschlag, {});
    // Moving sample.sectionId makes the next cost position land in the second section, while the
    // plan above stays with the first.
    const int second = sample.sectionId = sample.addSection("Schiff", 500_eur);
    sample.addCostPosition(500_eur);
    openDetails();

    click(Bauabschnitt, financed);
    refused(stillLinked);
    click(Bauabschnitt, second);
    confirm();
    EXPECT_FALSE(store->any(bagewerke));
    EXPECT_EQ(stored(bgprojekte.anzba, sample.projectId), 1);
    // 10,500 less the 500 of the deleted section.
    EXPECT_EQ(ui.text("txtProjSoll"), "10.000,00");
    EXPECT_EQ(projectNodes().cKey(), projectKey(Bauabschnitt, financed));
}

TEST_P(ProjectDeleting, TheLastSectionGivesWayToANewFirstOne)
{
    openDetails();
    click(Bauabschnitt, sample.sectionId);
    confirm();
    // The project is not left without a section: deleting the last one creates a successor under a
    // new key, numbered 1 and without cost.
    const int fresh = store->first(bgabschnitte).value().key();
    EXPECT_NE(fresh, sample.sectionId);
    EXPECT_EQ(projectNodes().cKey(), projectKey(Bauabschnitt, fresh));
    EXPECT_EQ(nodeText(Bauabschnitt, fresh), "BA 1: Dachsanierung - geplant");
    EXPECT_EQ(stored(bgprojekte.anzba, sample.projectId), 1);
    EXPECT_EQ(ui.text("txtProjSoll"), "0,00");
}

TEST_P(ProjectDeleting, InvoicesAndCostPositionsLeaveAllTotals)
{
    sample.recordCosts(true, true);
    const int invoiced = sample.addCostPosition(700_eur, 300_eur);
    addInvoice(invoiced, 100_eur);
    addInvoice(invoiced, 200_eur);
    const int settled = sample.addCostPosition(50_eur);
    store->update(bagewerke, settled, {{bagewerke.status, Kostenstatus::Abgerechnet}});
    openDetails();

    click(Kostenuebersicht, sample.sectionId);
    // The first position still has its invoices and the second is settled, so neither may go yet.
    refused(stillLinked);
    ui.clickCell("grdvbagewerke", 1);
    refused("Löschen nicht möglich, da diese Kostenposition schon abgerechnet ist!");

    click(Kostenposition, invoiced);
    // On a position's node the button deletes invoices: 300 less 100 leaves 200 in position,
    // section and project. The second confirm() empties the list, and a third press finds nothing
    // to delete.
    confirm();
    EXPECT_EQ(ui.cell("grdvbagewerke", 0, "Istkosten"), "200,00");
    EXPECT_EQ(ui.text("txtBaIst"), "200,00");
    EXPECT_EQ(ui.text("txtProjIst"), "200,00");
    confirm();
    refused("Datenzeiger BOF oder EOF");

    // With its invoices gone, the position itself can be deleted. Its node was current, so the
    // section's takes over, and 750 less 700 leaves 50.
    ui.clickCell("grdvbagewerke", 0);
    confirm();
    EXPECT_EQ(projectNodes().cKey(), projectKey(Bauabschnitt, sample.sectionId));
    EXPECT_EQ(ui.text("txtProjSoll"), "50,00");

    // Also the last one, whose amount the section form would otherwise bring back.
    store->update(bagewerke, settled, {{bagewerke.status, Kostenstatus::Gueltig}});
    click(Kostenuebersicht, sample.sectionId);
    confirm();
    EXPECT_EQ(ui.text("txtBaSoll"), "0,00");
    EXPECT_EQ(ui.text("txtProjSoll"), "0,00");
}

TEST_P(ProjectDeleting, ABookingIsCancelledOnItsOwnPositionAndThenDeleted)
{
    const int main = sample.addPlan(Planstatus::Genehmigt, {{sample.baufonds, 6'000_eur}});
    const int first = sample.position(main, sample.baufonds);
    sample.book(first, Buchungsart::Auszahlung, 1'000_eur);
    const int followUp = sample.addPlan(Planstatus::Genehmigt, {{sample.denkmal, 2'000_eur}});
    const int other = sample.position(followUp, sample.denkmal);
    sample.book(other, Buchungsart::Korrektur, 300_eur);
    // The correction is also kept in bpktoprofil, and this finds that second record.
    const Predicate isTwin = bpktoprofil.art_id == Buchungsart::Korrektur;
    openDetails();

    click(Buchungsprotokoll, sample.sectionId);
    // Row 1 is the correction on the follow-up plan. Answering No must leave its 300 in place; Yes
    // marks it and its record in bpktoprofil as cancelled and takes the amount out of position and
    // plan, without touching the 1,000 paid on the other.
    ui.clickCell("grdbpabschnitt", 1);
    ui.expectBox(cancelQuestion, Answer::No).toolbar("cmd_delete");
    EXPECT_EQ(stored(fiplapos.korrektur, other), 300_eur);
    confirm(cancelQuestion);
    EXPECT_EQ(ui.cells("grdbpabschnitt", "Sto"), (QStringList{"", "X"}));
    EXPECT_EQ(store->count(bpktoprofil, isTwin && bpktoprofil.storniert), 1);
    EXPECT_EQ(stored(fiplapos.korrektur, other), 0_eur);
    EXPECT_EQ(stored(fiplakopf.korrektur, followUp), 0_eur);
    EXPECT_EQ(stored(fiplapos.gebucht, first), 1'000_eur);
    EXPECT_EQ(ui.text("txtProjKorrigiert"), "0,00");

    // A second press on a cancelled booking asks another question and removes both records.
    confirm("Stornierte Buchung löschen?");
    EXPECT_EQ(ui.cells("grdbpabschnitt", "Betrag"), QStringList{"-1.000,00"});
    EXPECT_FALSE(store->any(bpktoprofil, isTwin));
}

TEST_P(ProjectDeleting, CancellingNeedsItsRightAndDeletingDoesNot)
{
    const int plan = sample.addPlan(Planstatus::Genehmigt, {{sample.baufonds, 6'000_eur}});
    const int payout =
        sample.book(sample.position(plan, sample.baufonds), Buchungsart::Auszahlung, 1_eur);
    // The list names rights the user lacks, as the unchanged booking below shows.
    addUser("Technik", {Right::CancelBooking});
    openDetails("Technik");
    ui.clickCell("grdbpabschnitt", 0);
    ui.toolbar("cmd_delete");
    EXPECT_FALSE(stored(bpba.storniert, payout));

    // Cancelled directly in the store; clicking the node afterwards brings the grid up to date.
    store->update(bpba, payout, {{bpba.storniert, true}});
    click(Buchungsprotokoll, sample.sectionId);
    confirm("Stornierte Buchung löschen?");
    refused("Es ist keine Buchung vorhanden!");
}

TEST_P(ProjectDeleting, APlanGoesAfterItsPositionsAndTheOthersMoveUp)
{
    const int main = sample.addPlan(Planstatus::Genehmigt, {{sample.baufonds, 5'000_eur}});
    const int followUp = sample.addPlan(Planstatus::Genehmigt, {{sample.denkmal, 100_eur}});
    const int position = sample.position(main, sample.baufonds);
    for (const int profile : {sample.baufonds, sample.denkmal}) {
        store->insert(bpktoprofil, {{bpktoprofil.art_id, Buchungsart::Umbuchung},
                                    {bpktoprofil.kp_id, profile},
                                    {bpktoprofil.fp_id, main}});
    }
    openDetails();
    refused(stillLinked);
    ui.clickCell("grdvfiplapos", 0);
    refused("Das Löschen der Finanzierungsposition ist nicht möglich!");

    // The correction brings the position from 5,000 to 0, which makes it deletable, and its
    // bookings go with it.
    sample.book(position, Buchungsart::Korrektur, 5'000_eur);
    confirm("Wollen sie die Finanzierungsposition löschen?");
    EXPECT_FALSE(store->any(bpba));
    EXPECT_EQ(ui.text("txtProjGenehmigt"), "100,00");

    click(Finanzierungsplan, main);
    confirm();
    EXPECT_FALSE(store->any(bpktoprofil, bpktoprofil.fp_id == main));
    // The follow-up plan is now current and takes the place of the main one, so it is shown as HF.
    EXPECT_EQ(projectNodes().cKey(), projectKey(Finanzierungsplan, followUp));
    EXPECT_EQ(ui.text("cbAktFi"), "HF  - Status: genehmigt");
    EXPECT_EQ(stored(bgabschnitte.fiphase, sample.sectionId), 1);
}

TEST_P(ProjectDeleting, TheOnlyPlanLeavesTheOverviewCurrent)
{
    sample.addPlan(Planstatus::Vorschlag, {});
    openDetails();
    confirm();
    EXPECT_EQ(projectNodes().cKey(), projectKey(Finanzierungsuebersicht, sample.sectionId));
    EXPECT_EQ(ui.app().nFpId, 0);
}

TEST_P(ProjectDeleting, ParticipantsAndDraftStatementsGoButValidOnesStay)
{
    const int second = sample.addSection("Schiff", 1_eur);
    // Enters participants for the second section alone, so the first one's list is empty.
    pbtlgSave(*store, BeteiligtAn::Bauabschnitt, second);
    const int valid = addStatement(true, {sample.sectionId});
    addStatement(false, {second});
    openDetails();

    click(Beteiligte, sample.sectionId);
    EXPECT_EQ(ui.cells("grdbgprojbtlgv", "Projektanteil"), QStringList());
    click(Beteiligte, second);
    confirm();
    EXPECT_EQ(ui.cells("grdbgprojbtlgv", "Projektanteil"), QStringList{"Bauabschnitt"});

    // The draft is current when the node opens; deleting it clears kf_id in its section. The next
    // press meets the valid statement and leaves it in place.
    click(Kostenfeststellung);
    confirm();
    EXPECT_EQ(stored(bgabschnitte.kf_id, second), 0);
    ui.toolbar("cmd_delete");
    EXPECT_EQ(ui.cells("grdkf", "Status"), QStringList{"gültig"});
    EXPECT_EQ(stored(bgabschnitte.kf_id, sample.sectionId), valid);
}

TEST_P(ProjectDeleting, ANewStatementNeedsASectionThatNoStatementHolds)
{
    addStatement(true, {sample.sectionId});
    openDetails();
    click(Kostenfeststellung);
    ui.expectBox("Es sind bereits alle Baumassnahmen mit Kostenfestellungen verknüpft!")
        .toolbar("cmd_new");
    EXPECT_NE(ui.formName(), "frmKF");
    EXPECT_EQ(store->count(kf), 1);
}

} // namespace
} // namespace fondara
