/*
 * Books cost statements and checks what this leaves in the store: the statement's own row, the
 * frozen positions, the follow-up plan and the two booking logs bpba and bpktoprofil. The tests
 * start from a draft, enter amounts or income in its working positions in memory, pass it to
 * book() and then read the tables back. Several take a snapshot or the highest key just before
 * booking, which separates what the statement wrote from the bookings that the sample data brought
 * along.
 */
#include "archive/tables/distribution.h"
#include "base/clock.h"
#include "costs/logic/statement_test.h"
#include "financing/logic/plan_bookings.h"
#include "financing/logic/plan_workflow.h"
#include "financing/tables/plans.h"

namespace fondara {
namespace {

using namespace db;
using enum Buchungsart;

using StatementBookingTest = StatementTest;
ON_BOTH_ENGINES(StatementBookingTest);

TEST_P(StatementBookingTest, ADeficitIsCoveredByFollowUpFinancing)
{
    StatementWork work = draft();
    ASSERT_EQ(work.positions.size(), 2u);
    ASSERT_TRUE(setActualExpenses(*store, work, sample.sectionId, 12'000_eur));
    // The open balance is TE 10,000 less TA 12,000; no amount has been entered yet.
    EXPECT_EQ(figures(work).saldo(), -2'000_eur);

    // 1,500 from the payable Denkmalfonds, 500 more of own funds that are paid at once.
    Row& fund = added(work, sample.denkmal);
    // A position just added is offered the whole open deficit, not a share of it.
    EXPECT_EQ(suggestedAmount(fund, figures(work)), 2'000_eur);
    ASSERT_TRUE(enterAmount(fund, 1'500_eur));
    // Entering income on a new position sets its amount as well, so 1,500 + 500 cover the 2,000
    // while TE rises to 10,500.
    ASSERT_TRUE(enterIncome(added(work, sample.eigenmittel), 500_eur));
    store->update(kf, work.kfId, {{kf.wv, true}, {kf.wiedervorlageAm, QDate(2027, 3, 1)}});
    const std::vector<Row> yearSums = store->rows(hhj_fma);
    ASSERT_TRUE(book(work));
    EXPECT_TRUE(store->rows(hhj_fma) == yearSums) << "the booking leaves the year sums alone";

    const Row statement = row(kf, work.kfId);
    EXPECT_TRUE(statement[kf.gueltig]);
    // TE holds 10,000 plus the 500 of own funds. The fund's 1,500 counts in the last amount,
    // 2,000, but not as income.
    EXPECT_EQ((Amounts{statement[kf.sk], statement[kf.fi], statement[kf.en], statement[kf.ta],
                       statement[kf.te], statement[kf.nf]}),
              (Amounts{10'000_eur, 10'000_eur, 10'000_eur, 12'000_eur, 10'500_eur, 2'000_eur}));

    const Row followUp = store->first(fiplakopf, fiplakopf.info == "NF-KF").value();
    EXPECT_EQ(followUp[fiplakopf.status], Planstatus::Genehmigt);
    // The plan takes the phase that the section had, and the section then moves on to 2.
    EXPECT_EQ(followUp[fiplakopf.fiphase], 1);
    EXPECT_EQ(followUp[fiplakopf.fstart], 2026);
    EXPECT_EQ(followUp[fiplakopf.genehmigungVom], Clock::today());
    EXPECT_EQ(amounts(fiplakopf, followUp.key(), 2), (Amounts{0_eur, 2'000_eur}));
    // The accounts have new position keys in the follow-up plan, so they are looked up by plan and
    // account.
    const int denkmal = sample.position(followUp.key(), sample.denkmal);
    const int eigen = sample.position(followUp.key(), sample.eigenmittel);
    // The fourth and fifth amounts tell the two positions apart: the fund's unpaid 1,500 stays in
    // the fourth, the 500 paid at once stands in the fifth.
    EXPECT_EQ(amounts(fiplapos, denkmal, 6),
              (Amounts{0_eur, 1'500_eur, 0_eur, 1'500_eur, 0_eur, 0_eur}));
    EXPECT_EQ(amounts(fiplapos, eigen, 6), (Amounts{0_eur, 500_eur, 0_eur, 0_eur, 500_eur, 0_eur}));
    EXPECT_EQ(row(bgabschnitte, sample.sectionId)[bgabschnitte.fiphase], 2);

    const Row payout = store->first(bpba, bpba.kto_id == eigen).value();
    EXPECT_EQ(payout[bpba.titel], "Gemeinde: Eigenmittel");
    EXPECT_EQ(payout[bpba.sb_id], 0);
    EXPECT_EQ(store->count(bpktoprofil, bpktoprofil.titel == "KF-Projekt: DachsanierungBA: Turm"
                                            && bpktoprofil.art_id == Genehmigung
                                            && bpktoprofil.buid == 0),
              2);
    // Each entry reads kind:amount, and kind 2 is an approval. The first two belong to the
    // sample's own plan, -500 and -1,500 to the statement; together they make the 12,000 approved.
    // Own funds are booked first, though the fund was entered first.
    EXPECT_EQ(bookings(bpktoprofil), "2:-6000 2:-4000 2:-500 2:-1500");
    // 4,000 + 6,000 + 500 make the 10,500 paid. The payable fund gets no payout here.
    EXPECT_EQ(bookings(bpba), "3:4000 3:6000 3:500");

    // The project's totals: approved 12,000, paid 10,500.
    EXPECT_EQ(row(bgprojekte, sample.projectId)[bgprojekte.genehmigt], 12'000_eur);
    EXPECT_EQ(row(bgprojekte, sample.projectId)[bgprojekte.gebucht], 10'500_eur);

    // Frozen: one row for each working position, the new ones under their new keys.
    EXPECT_EQ(store->count(kf_positionen, kf_positionen.kf_id == work.kfId), 4);
    // The frozen copy still says that the position was new, but already names its key in the
    // follow-up plan.
    EXPECT_TRUE(store->any(kf_positionen, kf_positionen.fpp_id == denkmal && kf_positionen.new_
                                              && kf_positionen.aktion == "NF"));
    // In memory the mark is gone after booking, so the same rows no longer count as new.
    EXPECT_TRUE(std::ranges::none_of(work.positions, [](const Row& r) { return r[projfpp.new_]; }));

    const Row reminder = store->first(wiedervorlage).value();
    EXPECT_EQ(reminder[wiedervorlage.datum], QDate(2027, 3, 1));
    EXPECT_EQ(reminder[wiedervorlage.linkid], sample.projectId);
    EXPECT_TRUE(reminder[wiedervorlage.info].endsWith("\r\nProjekt: Dachsanierung"));
}

TEST_P(StatementBookingTest, ChangedIncomeIsPaidOutRepaidOrCorrected)
{
    // The second plan repeats the account for own funds, so the draft holds it twice.
    const int second = sample.addPlan(
        Planstatus::Genehmigt, {{sample.denkmal, 10'000_eur}, {sample.eigenmittel, 10'000_eur}});
    const int denkmal = sample.position(second, sample.denkmal);
    const int moreOwn = sample.position(second, sample.eigenmittel);
    const int own = sample.position(plan, sample.eigenmittel);
    // Leaves 6,000 paid, below the income of 8,000 entered later and the 10,000 financed.
    sample.book(denkmal, Auszahlung, 6'000_eur);
    // Paid 4,000, financed 3,000: a correction that the booking form would refuse by now.
    const Row ownRow = row(fiplapos, own);
    // The twin rows have to be in place before draft() is called, because they lower the FI it
    // works with: 4,000 - 1,000 = 3,000.
    store->insertAll(bpba, {sectionBooking(*store, ownRow, Korrektur, 1'000_eur)});
    store->insertAll(bpktoprofil, {accountBooking(*store, ownRow, Korrektur, 1'000_eur)});
    projRefNachBu(*store, own);
    // Both logs draw their keys from one sequence.
    const int booked = std::max(store->value(from(bpba), maximum(bpba.lfdnr)),
                                store->value(from(bpktoprofil), maximum(bpktoprofil.lfdnr)));

    StatementWork work = draft();
    ASSERT_EQ(work.positions.size(), 4u);
    // Searches by position key, since the account of the own funds would match a row of either
    // plan.
    const auto entered = [&](int positionId) -> Row& {
        return *std::ranges::find_if(work.positions,
                                     [&](const Row& r) { return r[projfpp.lfdnr] == positionId; });
    };
    // Payable, paid < TE < FI: a payout of 2,000 and no correction, whatever the action says.
    ASSERT_TRUE(enterIncome(entered(denkmal), 8'000_eur));
    // TE 8,000 is below FI 10,000, hence FK, although the booking pays money out.
    EXPECT_EQ(entered(denkmal)[projfpp.aktion], "FK");
    // Not payable, TE above what was paid: a correction of -2,000 in both logs, a payout of 2,000.
    ASSERT_TRUE(enterIncome(entered(moreOwn), 12'000_eur));
    // Paid 4,000 > TE 3,500 > FI 3,000: a repayment of 500 and twin corrections of -500.
    ASSERT_TRUE(enterIncome(entered(own), 3'500_eur));
    ASSERT_TRUE(book(work));

    QStringList written;
    // Each entry reads position:kind:amount:start of title, with kind 3 for a payout, 4 for a
    // correction and 5 for a repayment. Keys above booked leave out the sample's bookings and the
    // correction inserted by hand.
    for (const Row& booking : store->rows(bpba, bpba.lfdnr > booked)) {
        const int to = booking[bpba.kto_id];
        written << QString("%1:%2:%3:%4")
                       .arg(to == denkmal ? "D"
                            : to == own   ? "E1"
                                          : "E2")
                       .arg(int(booking[bpba.art_id]))
                       .arg(booking[bpba.betrag].roundedUnits())
                       .arg(booking[bpba.titel].left(3));
    }
    // The order counts too: E2 is corrected to 12,000 before its 2,000 is paid out, so its
    // payments do not run ahead of its financing in between.
    EXPECT_EQ(written.join(' '),
              "E1:5:500:KF- E1:4:-500:KF- E2:4:-2000:KF- E2:3:2000:KF- D:3:2000:KF-");
    // No booking group, no account that receives the repayment, no clerk.
    EXPECT_EQ(store->count(bpba, bpba.lfdnr > booked
                                     && (bpba.buid != 0 || bpba.tkto_id != 0 || bpba.sb_id != 0)),
              0);
    // The limit on the key keeps the earlier correction of 1,000 out of the sum for own.
    const auto corrections = [&](int positionId) {
        return store->value(from(bpktoprofil)
                                .where(bpktoprofil.gkto_id == positionId
                                       && bpktoprofil.art_id == Korrektur
                                       && bpktoprofil.lfdnr > booked),
                            sum(bpktoprofil.betrag));
    };
    EXPECT_EQ(corrections(own), -500_eur);
    EXPECT_EQ(corrections(moreOwn), -2'000_eur);
    EXPECT_EQ(corrections(denkmal), 0_eur);

    // A correction is subtracted, so a negative one raises the financing. For own this gives 4,000
    // - (1,000 - 500) = 3,500.
    const auto paidAndFinanced = [&](int positionId) {
        const Row position = row(fiplapos, positionId);
        return Amounts{position[fiplapos.gebucht],
                       position[fiplapos.genehmigt] - position[fiplapos.korrektur]};
    };
    EXPECT_EQ(paidAndFinanced(denkmal), (Amounts{8'000_eur, 10'000_eur}));
    EXPECT_EQ(paidAndFinanced(moreOwn), (Amounts{12'000_eur, 12'000_eur}));
    EXPECT_EQ(paidAndFinanced(own), (Amounts{3'500_eur, 3'500_eur}));
}

TEST_P(StatementBookingTest, ASurplusIsSharedToTheCentAndBooksNothingByItself)
{
    StatementWork work = draft();
    ASSERT_TRUE(setActualExpenses(*store, work, sample.sectionId, 9'000.01_eur));
    EXPECT_EQ(figures(work).saldo(), 999.99_eur);
    // Baufonds has 6,000 of the 10,000 financed, so its share of 999.99 is 599.994, rounded to
    // 599.99. Eigenmittel gets 400.00, and the two add up with no cent left over. The figures are
    // computed anew for each row because the first amount changes the open balance.
    for (const int kpId : {sample.baufonds, sample.eigenmittel}) {
        Row& row = position(work, kpId);
        ASSERT_TRUE(enterAmount(row, suggestedAmount(row, figures(work))));
    }
    EXPECT_EQ(position(work, sample.baufonds)[projfpp.nf], -599.99_eur);
    EXPECT_EQ(position(work, sample.eigenmittel)[projfpp.nf], -400_eur);
    EXPECT_EQ(position(work, sample.eigenmittel)[projfpp.aktion], "RZ");
    EXPECT_EQ(figures(work).saldo(), 0_eur);
    // VB keeps the amount negative and leaves a single row with RZ, which the count below relies
    // on.
    chooseAction(position(work, sample.baufonds), "VB");

    const std::vector<Row> before = everything();
    ASSERT_TRUE(book(work));
    std::vector<Row> after = everything();
    EXPECT_EQ(after.size(), before.size()); // no booking, no plan
    EXPECT_EQ(store->count(kf_positionen, kf_positionen.aktion == "RZ"), 1);
    EXPECT_EQ(store->value(from(kf_positionen), sum(kf_positionen.nf)), -999.99_eur);
}

TEST_P(StatementBookingTest, AFollowUpStatementBooksNothingTwice)
{
    StatementWork first = draft();
    ASSERT_TRUE(enterAmount(added(first, sample.denkmal), 700_eur));
    // 4,500 against a financing of 4,000 makes the first statement write bookings, so there is
    // something that a second one could repeat.
    ASSERT_TRUE(enterIncome(position(first, sample.eigenmittel), 4'500_eur));
    ASSERT_TRUE(book(first));
    const QString accountLog = bookings(bpktoprofil);
    const QString sectionLog = bookings(bpba);
    const int plans = store->count(fiplakopf);

    Result<StatementWork> second = newFollowUpStatement(*store, sample.projectId, first.kfId);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->isValid);
    EXPECT_EQ(row(kf, second->kfId)[kf.kfreihe], row(kf, first.kfId)[kf.kfreihe]);
    // Its positions are the stored ones, with nothing changed and nothing new.
    ASSERT_EQ(second->positions.size(), 3u);
    EXPECT_TRUE(std::ranges::none_of(
        second->positions, [](const Row& r) { return r[projfpp.new_] || r[projfpp.changed]; }));
    StatementWork work = *second;
    // With no row new or changed, booking has to leave both logs and the number of plans as they
    // were.
    ASSERT_TRUE(book(work));
    EXPECT_EQ(bookings(bpktoprofil), accountLog);
    EXPECT_EQ(bookings(bpba), sectionLog);
    EXPECT_EQ(store->count(fiplakopf), plans);
    // Two positions of the plan and the one added: the second booking does not touch the rows
    // frozen for the first.
    EXPECT_EQ(store->count(kf_positionen, kf_positionen.kf_id == first.kfId), 3);

    // Only the last statement of a series has a successor.
    EXPECT_EQ(newFollowUpStatement(*store, sample.projectId, first.kfId).message(),
              "KF-Neuanlage ist nicht möglich, da es sich nicht um die letzte KF dieser Reihe "
              "handelt!");
}

TEST_P(StatementBookingTest, AStatementIsBookedOnceAndWhollyOrNotAtAll)
{
    StatementWork work = draft();
    ASSERT_TRUE(enterAmount(added(work, sample.denkmal), 700_eur));
    ASSERT_TRUE(enterIncome(position(work, sample.eigenmittel), 4'500_eur));
    // Taken before the first attempt. It shows later that the entries survived the fault, and then
    // serves as the stale draft.
    const StatementWork entries = work;
    const std::vector<Row> before = everything();

    // A fault half way: nothing of it stays, and the draft keeps the clerk's entries.
    int statements = 0;
    // Failing at the fourth INSERT means that three have gone through by then and have to be
    // undone.
    statistics().beforeStatement = [&](const QString& text) {
        if (text.startsWith("INSERT") && ++statements == 4)
            throw StoreError(StoreError::Kind::Busy, "simulated");
    };
    EXPECT_THROW((void)book(work), StoreError);
    // The hook holds a reference to the local counter, so it must be gone before the test ends.
    statistics().beforeStatement = {};
    EXPECT_TRUE(everything() == before);
    EXPECT_FALSE(row(kf, work.kfId)[kf.gueltig]);
    // A successful booking also changes rows in memory, such as the mark of a new position, so
    // after a fault these must stand as entered, or a second attempt would book something else.
    EXPECT_TRUE(work.positions == entries.positions);
    EXPECT_FALSE(work.isValid);

    ASSERT_TRUE(book(work));
    const std::vector<Row> booked = everything();
    // Another window, or a stale copy of the same draft, cannot book it again.
    StatementWork stale = entries;
    // stale.isValid is still false, so the refusal has to come from the stored state of the
    // statement.
    EXPECT_TRUE(book(stale).isConflict());
    EXPECT_TRUE(everything() == booked);
}

TEST_P(StatementBookingTest, NewPositionsWithoutFollowUpAreFrozenOneByOne)
{
    StatementWork work = draft();
    // Negative amounts lead to no follow-up plan, so neither position gets a key there and both
    // are frozen with fpp_id 0. That key cannot tell them apart; the sum of -30 shows that each
    // row was written with its own amount.
    ASSERT_TRUE(enterAmount(added(work, sample.denkmal), -10_eur));
    ASSERT_TRUE(enterAmount(added(work, sample.baufonds), -20_eur));
    ASSERT_TRUE(book(work));
    EXPECT_EQ(store->count(kf_positionen, kf_positionen.kf_id == work.kfId), 4);
    EXPECT_EQ(store->count(kf_positionen, kf_positionen.fpp_id == 0), 2);
    EXPECT_EQ(store->value(from(kf_positionen), sum(kf_positionen.nf)), -30_eur);
}

TEST_P(StatementBookingTest, AFollowUpPlanTakesTheSectionsPhaseUnchecked)
{
    // The section's phase is still that of its plan, as older data may have it.
    const int phase = row(fiplakopf, plan)[fiplakopf.fiphase];
    store->update(bgabschnitte, sample.sectionId, {{bgabschnitte.fiphase, phase}});
    StatementWork work = draft();
    ASSERT_TRUE(enterAmount(added(work, sample.denkmal), 700_eur));
    ASSERT_TRUE(book(work));
    // Both the sample's plan and the follow-up now carry the same phase. That the phase is already
    // in use does not stop the booking.
    EXPECT_EQ(
        store->count(fiplakopf, fiplakopf.ba_id == sample.sectionId && fiplakopf.fiphase == phase),
        2);
    EXPECT_EQ(row(bgabschnitte, sample.sectionId)[bgabschnitte.fiphase], phase + 1);
}

// A statement books on the positions of every plan, approved or not. Saving or approving such a
// plan afterwards would delete all of its bookings, the statement's payouts with them.
TEST_P(StatementBookingTest, APlanThatAStatementHasBookedOnKeepsItsBookings)
{
    const int planned = sample.addPlan(Planstatus::Planung, {{sample.denkmal, 5'000_eur}});
    const int denkmal = sample.position(planned, sample.denkmal);
    StatementWork work = draft();
    Row& entered = *std::ranges::find_if(work.positions,
                                         [&](const Row& r) { return r[projfpp.lfdnr] == denkmal; });
    ASSERT_TRUE(enterIncome(entered, 5'000_eur));
    ASSERT_TRUE(book(work));
    const int bookings = int(store->count(bpba, bpba.fp_id == planned));
    // With no booking at all, the comparison of counts below would pass without showing anything.
    ASSERT_GT(bookings, 0);

    for (const Planstatus target : {Planstatus::Planung, Planstatus::Genehmigt}) {
        // This local hides the plan of the fixture. It is loaded afresh in each round, so the
        // status set in the first does not carry over into the second.
        PlanDraft plan = loadPlanDraft(*store, planned);
        plan.status = target;
        const Outcome saved = saveFiPlan(*store, plan);
        EXPECT_FALSE(saved);
        EXPECT_EQ(saved.message(), "Auf diesen Finanzierungsplan wurde schon gebucht. Er kann "
                                   "nicht mehr geändert werden!");
        EXPECT_EQ(store->count(bpba, bpba.fp_id == planned), bookings);
        // The status has to stay as it was in the round that tries to approve the plan, too.
        EXPECT_EQ(row(fiplakopf, planned)[fiplakopf.status], Planstatus::Planung);
    }
}

} // namespace
} // namespace fondara
