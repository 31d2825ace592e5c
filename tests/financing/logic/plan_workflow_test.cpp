/*
 * Takes financing plans through their statuses and checks which moves are refused, what is booked
 * on the way and what remains after a withdrawal or deletion. The tests load a draft, change it in
 * memory, hand it to chooseStatus or saveFiPlan and read the tables back; a draft kept from an
 * earlier load plays a form that others have overtaken. Booking lists are compared as text of kind
 * and amount, so 2:-1000 is an approval that takes 1,000 from an account. bpba holds the section's
 * side of the bookings, bpktoprofil the account's side.
 */
#include "financing/logic/money_test.h"

namespace fondara {
namespace {

using namespace db;
using enum Buchungsart;
using enum Planstatus;

class PlanWorkflowTest : public MoneyTest
{
protected:
    PlanDraft planIn(Planstatus status)
    {
        return loadPlanDraft(*store, sample.addPlan(status, {{sample.baufonds, 1'000_eur}}));
    }
    int fund(const PlanDraft& draft) { return sample.position(draft.planId, sample.baufonds); }
    // The draft comes by value, so whatever chooseStatus changes in it stays in the copy and the
    // caller can try the same draft again. An empty text means that the move was accepted.
    QString refusalOf(PlanDraft draft, Planstatus status)
    {
        return chooseStatus(*store, draft, status, true).message();
    }
};
// TEST_P only defines a pattern; without an instantiation for this fixture none of the tests below
// would run.
ON_BOTH_ENGINES(PlanWorkflowTest);

TEST_P(PlanWorkflowTest, OnlyTheListedMovesAreChosenOrSaved)
{
    const QString never = "Dieser Statuswechsel ist nicht möglich!";
    const QString approveFirst =
        "Dieser Statuswechsel ist nur über einen genehmigten Finanzierungsplan möglich!";
    const std::tuple<Planstatus, Planstatus, QString> cases[]{
        {Vorschlag, Abgerechnet, approveFirst},
        {Planung, Abgerechnet, approveFirst},
        {Planung, Vorschlag, never},
        {Genehmigt, Vorschlag, never},
        {Abgerechnet, Planung, never},
        {Abgerechnet, Genehmigt, ""}};
    for (const auto& [stored, chosen, message] : cases) {
        // planIn() adds its plan to the sample's current section. A new section per case keeps the
        // plans of earlier cases from becoming earlier phases of the same section.
        sample.sectionId = sample.addSection("Schiff", 1'000_eur);
        PlanDraft draft = planIn(stored);
        const QString before = bookings(bpktoprofil);
        EXPECT_EQ(refusalOf(draft, chosen), message);
        // Setting the status by hand goes round chooseStatus, so saveFiPlan has to refuse the move
        // by itself and with the same text.
        draft.status = chosen;
        EXPECT_EQ(saveFiPlan(*store, draft).message(), message);
        EXPECT_EQ(row(fiplakopf, draft.planId)[fiplakopf.status],
                  message.isEmpty() ? chosen : stored);
        // Holds for the accepted move too: going back from Abgerechnet to Genehmigt books nothing.
        EXPECT_EQ(bookings(bpktoprofil), before);
    }
}

TEST_P(PlanWorkflowTest, ANewPlanTakesTheNextPhaseAndTheDatesOfTheMainPlan)
{
    const PlanDraft main = planIn(Genehmigt);
    store->update(fiplakopf, main.planId, {{fiplakopf.antragVom, QDate(2025, 3, 1)}});
    const Row followUp = row(fiplakopf, *createPlan(*store, sample.sectionId, 2027, 2028, true));
    EXPECT_TRUE(holds(fiplakopf.fiphase == 1 && fiplakopf.status == Planung && fiplakopf.reserviert
                          && fiplakopf.fstart == 2027 && fiplakopf.fsb_id == 1
                          && fiplakopf.antragVom == QDate(2025, 3, 1),
                      followUp));

    // Phases 0 and 1 exist, so 5 is a wrong value. createPlan adds nothing here, yet it still puts
    // the section's phase back to 1.
    store->update(bgabschnitte, sample.sectionId, {{bgabschnitte.fiphase, 5}});
    EXPECT_EQ(createPlan(*store, sample.sectionId, 2026, 2026, true).message(),
              "Finanzierungsplan zu dieser Phase ist schon vorhanden!");
    EXPECT_EQ(row(bgabschnitte, sample.sectionId)[bgabschnitte.fiphase], 1);
}

TEST_P(PlanWorkflowTest, ChangesAfterTheApprovalAreBookedAsCorrections)
{
    PlanDraft draft = planIn(Genehmigt);
    // Each change is booked as the old amount less the new one: 1,000 - 1,200 = -200, then 1,200 -
    // 900 = 300. The second save relies on the draft having been brought up to date by the first.
    for (const Money amount : {1'200_eur, 900_eur}) {
        draft.entries[0].genehmigt = amount;
        ASSERT_TRUE(saveFiPlan(*store, draft));
    }
    // This entry has no approval to start from, so its whole amount becomes a correction of 0 - 70
    // = -70.
    draft.entry(sample.denkmal, 2027).genehmigt = 70_eur;
    ASSERT_TRUE(saveFiPlan(*store, draft));

    EXPECT_EQ(bookings(bpba), "4:-200 4:300 4:-70");
    EXPECT_EQ(bookings(bpktoprofil), "2:-1000 4:-200 4:300 4:-70");
    // The approval stays at 1,000 and the corrections add up to -200 + 300 = 100, which leaves 900
    // in force.
    EXPECT_EQ(amounts(fiplapos, fund(draft)),
              (Amounts{1'000_eur, 1'000_eur, {}, 1'000_eur, {}, 100_eur}));
    EXPECT_EQ(amounts(fiplapos, draft.entries[1].positionId),
              (Amounts{{}, {}, {}, {}, {}, -70_eur}));
    // Each side's title names the opposite side: the section's booking names the account, the
    // account's booking names project and section. Row 0 of bpktoprofil is the approval, hence
    // index 1 there.
    EXPECT_EQ(store->rows(bpba)[0][bpba.titel], "Landeskirche: Baufonds");
    EXPECT_EQ(store->rows(bpktoprofil)[1][bpktoprofil.titel], "Projekt: Dachsanierung BA: Turm");

    // Another workstation pays out while the form is open.
    ASSERT_TRUE(saveBooking(*connect(), sample.booking(fund(draft), Auszahlung, 800_eur)));
    // One cent below the 800 already paid out is enough for the refusal.
    draft.entries[0].genehmigt = 799.99_eur;
    EXPECT_EQ(saveFiPlan(*store, draft).message(),
              "Betrag zu hoch, da schon ein Teil verbucht wurde!");
}

TEST_P(PlanWorkflowTest, AnApprovalIsGivenOnceAndOnlyWhenItCoversTheCorrections)
{
    PlanDraft first = planIn(Planung);
    first.status = Genehmigt;
    PlanDraft second = first;
    // The corrections exceed the plan's 1,000 by one cent, which both the check and the save must
    // refuse. Equal amounts pass below.
    store->update(fiplakopf, first.planId, {{fiplakopf.korrektur, 1'000.01_eur}});
    EXPECT_FALSE(checkApproval(first, *store->find(fiplakopf, first.planId)));
    EXPECT_FALSE(saveFiPlan(*store, first));

    store->update(fiplakopf, first.planId, {{fiplakopf.korrektur, 1'000_eur}});
    EXPECT_TRUE(saveFiPlan(*store, first));
    // This copy was taken before the approval and wants to approve as well. The sum over hhj_fma
    // stays at 1,000; a second approval would have made it 2,000.
    EXPECT_TRUE(saveFiPlan(*connect(), second).isConflict());
    EXPECT_EQ(store->value(from(hhj_fma), sum(hhj_fma.genehmigt)), 1'000_eur);
}

TEST_P(PlanWorkflowTest, AnOldDraftNeitherUndoesNorApprovesWhatOthersHaveBooked)
{
    PlanDraft untouched = planIn(Genehmigt);
    PlanDraft raised = untouched;
    raised.entries[0].genehmigt = 1'100_eur;
    sample.book(fund(untouched), Auszahlung, 300_eur);
    sample.book(fund(untouched), Rueckzahlung, 200_eur);

    // The entry was raised from 1,000, but the repayment has meanwhile lowered the amount in
    // force, so the change rests on an outdated figure.
    EXPECT_TRUE(saveFiPlan(*store, raised).isConflict());
    ASSERT_TRUE(saveFiPlan(*store, untouched));
    // An unchanged entry takes over the stored amount, 1,000 - 200 = 800. Booking the draft's old
    // 1,000 instead would undo the 4:200 that came with the repayment.
    EXPECT_EQ(untouched.entries[0].genehmigt, 800_eur);
    EXPECT_EQ(bookings(bpktoprofil), "2:-1000 4:200");

    PlanDraft approving = planIn(Planung);
    PlanDraft adding = approving;
    adding.entry(sample.denkmal, 2026).genehmigt = 500_eur;
    ASSERT_TRUE(saveFiPlan(*store, adding));
    approving.status = Genehmigt;
    // Approving now would also approve the 500 that this draft does not contain. Both reservations
    // therefore stay as they are.
    EXPECT_TRUE(saveFiPlan(*store, approving).isConflict());
    EXPECT_EQ(bookings(bpktoprofil), "2:-1000 4:200 9:-1000 9:-500");
}

TEST_P(PlanWorkflowTest, OnlyTheLastPlanWithoutBookingsIsWithdrawn)
{
    const QString refused = "Die Aufhebung der Genehmigung nok!";
    const PlanDraft main = planIn(Genehmigt);
    PlanDraft last = planIn(Genehmigt);
    // A later phase exists, so this plan is not the last one.
    EXPECT_EQ(refusalOf(main, Planung), refused);

    // A payout between the choice and the save prevents it, also once it is cancelled.
    ASSERT_TRUE(chooseStatus(*store, last, Planung, true));
    const int payout = sample.book(fund(last), Auszahlung, 1_eur);
    ASSERT_TRUE(stornoBuchung(*store, bpba, payout));
    // The cancelled payout still exists as a row and blocks the save; the withdrawal becomes
    // possible again once deleteBuchung has removed it.
    EXPECT_EQ(saveFiPlan(*store, last).message(), refused);
    ASSERT_TRUE(deleteBuchung(*store, bpba, payout));

    // Neither a booking that was never saved does, nor the correction that the choice books.
    ASSERT_TRUE(startBooking(*store, fund(last)));
    last.entries[0].genehmigt = 750_eur;
    ASSERT_TRUE(chooseStatus(*store, last, Planung, true));
    // 3:0 is the started booking without an amount, 4:250 the correction 1,000 - 750 that
    // chooseStatus books at once, before any save.
    EXPECT_EQ(bookings(bpba), "3:0 4:250");
    last.reserviert = true;
    ASSERT_TRUE(saveFiPlan(*store, last));
    EXPECT_EQ(bookings(bpba), "");
    // The approval and correction of the withdrawn plan are gone and its 750 is reserved instead.
    // The remaining 2:-1000 belongs to the main plan.
    EXPECT_EQ(bookings(bpktoprofil), "2:-1000 9:-750");
    EXPECT_FALSE(checkFpp(*store, last));
}

TEST_P(PlanWorkflowTest, SettlementWaitsForTheCostPositionsOfItsPhase)
{
    const PlanDraft draft = planIn(Genehmigt);
    const int cost = sample.addCostPosition(500_eur);
    // Belongs to phase 1 and never gets an actual cost, yet must not hold up the settlement of
    // phase 0.
    sample.addCostPosition(100_eur, {}, 1);
    // As long as costs are not recorded by position, the open cost position does not matter.
    EXPECT_EQ(refusalOf(draft, Abgerechnet), "");

    sample.recordCosts(true);
    // Settlement needs both an actual cost and the status Gueltig; the first two rounds lack one
    // of them each.
    for (const auto& [actual, status, isReleased] :
         {std::tuple{0_eur, Kostenstatus::Gueltig, false},
          {450_eur, Kostenstatus::Geplant, false},
          {450_eur, Kostenstatus::Gueltig, true}}) {
        store->update(bagewerke, cost, {{bagewerke.istkosten, actual}, {bagewerke.status, status}});
        EXPECT_EQ(refusalOf(draft, Abgerechnet),
                  isReleased ? "" : "FP-Abrechnung nicht möglich, siehe KoPos!");
    }
}

TEST_P(PlanWorkflowTest, AClearedEntryIsSavedAndAnEmptyPositionGoes)
{
    PlanDraft draft = planIn(Vorschlag);
    const int position = fund(draft);
    // Marker and amount are both cleared, which leaves the position with nothing to finance.
    draft.entries[0].marker = false;
    draft.entries[0].vorschlag = {};
    EXPECT_TRUE(checkFpp(*store, draft));
    ASSERT_TRUE(saveFiPlan(*store, draft));
    sumFiPlan(*store, draft.planId);
    EXPECT_EQ(amounts(fiplakopf, draft.planId), Amounts(7));

    ASSERT_TRUE(chooseStatus(*store, draft, Planung, false));
    ASSERT_TRUE(saveFiPlan(*store, draft));
    // The position row is gone after the move to Planung, and with it the reason for checkFpp to
    // report the draft.
    EXPECT_FALSE(store->find(fiplapos, position));
    EXPECT_FALSE(row(fiplakopf, draft.planId)[fiplakopf.reserviert]);
    EXPECT_FALSE(checkFpp(*store, draft));
}

TEST_P(PlanWorkflowTest, APositionIsDeletedWithItsBookingsOnceItFinancesNothing)
{
    const PlanDraft draft = planIn(Genehmigt);
    const int position = fund(draft);
    // A budget booking that points at the position but is no part of its financing; it has to
    // survive the deletion below.
    store->insert(bpktoprofil, {{bpktoprofil.art_id, Budget},
                                {bpktoprofil.gkto_id, position},
                                {bpktoprofil.betrag, 5_eur}});
    EXPECT_EQ(deletePosition(*store, position).message(),
              "Das Löschen der Finanzierungsposition ist nicht möglich!");

    // The correction cancels the approval, 1,000 - 1,000 = 0, and that is what makes the position
    // deletable.
    sample.book(position, Korrektur, 1'000_eur);
    ASSERT_TRUE(deletePosition(*store, position));
    EXPECT_EQ(bookings(bpba), "");
    EXPECT_EQ(bookings(bpktoprofil), "1:5");
    EXPECT_EQ(amounts(bgprojekte, sample.projectId), (Amounts{10'000_eur, {}, {}, {}, {}, {}}));
}

TEST_P(PlanWorkflowTest, DeletingAPlanTakesBothSidesOfItsTransfersAndRenumbersTheRest)
{
    const PlanDraft main = planIn(Genehmigt);
    const PlanDraft followUp = planIn(Genehmigt);
    sample.book(fund(main), Auszahlung, 1'000_eur);
    Booking repayment = sample.booking(fund(main), Rueckzahlung, 1'000_eur);
    // With another account as target the repayment becomes a transfer, which also leaves bookings
    // outside this position.
    repayment.targetKpId = sample.denkmal;
    sample.book(repayment);
    EXPECT_FALSE(deletePlan(*store, main.planId));

    // The full repayment has brought the amount in force down to 0, so the position may go despite
    // its payout. The plan can be deleted only after that.
    ASSERT_TRUE(deletePosition(*store, fund(main)));
    ASSERT_TRUE(deletePlan(*store, main.planId));
    // What is left is the approval of the follow-up plan; no half of the transfer remains on
    // either account.
    EXPECT_EQ(bookings(bpktoprofil), "2:-1000");
    EXPECT_EQ(planOfPhase(*store, sample.sectionId, 0), followUp.planId);
    // The new phase number has to reach the positions as well as the plan's head.
    EXPECT_EQ(row(fiplapos, fund(followUp))[fiplapos.fiphase], 0);
    EXPECT_EQ(row(bgabschnitte, sample.sectionId)[bgabschnitte.fiphase], 1);
}

} // namespace
} // namespace fondara
