/*
 * Follows the totals of a financing through its whole life, from proposal, reservation and
 * approval over payouts, corrections and repayments to settlement and maintenance. After most
 * steps expectTotals compares every stored total with a written ledger and then recomputes the
 * project, which must change nothing. Plans move through a draft that is given a status and saved,
 * bookings go through the sample, and the account years may lag until they are recomputed. Two
 * further cases let the commands fail at their statements and limit how many statements they take.
 */
#include "accounts/logic/account_sums.h"
#include "accounts/tables/budget_year.h"
#include "base/mask.h"
#include "financing/logic/figures.h"
#include "financing/logic/maintenance.h"
#include "financing/logic/money_test.h"
#include "support/back_door.h"

namespace fondara {
namespace {

using namespace db;
using enum Buchungsart;
using enum Planstatus;

class PlanStoryTest : public MoneyTest
{
protected:
    /// Chooses the status, saves and closes the form.
    void move(PlanDraft& draft, Planstatus status)
    {
        // A failed ASSERT leaves only this helper, not the test that called it. The draft is
        // passed by reference and used again for the next status, so it has to stay in step with
        // what was saved.
        ASSERT_TRUE(chooseStatus(*store, draft, status, true));
        ASSERT_TRUE(saveFiPlan(*store, draft));
        EXPECT_FALSE(checkFpp(*store, draft));
        sumSectionAndProject(*store, sample.sectionId);
    }

    /// Every stored total of the financing and of the accounts, one line for each row: positions,
    /// plans, the section, the project, and the account years that hold anything. Recomputing
    /// the project from its bookings afterwards must change none of them.
    void expectTotals(const QStringList& expected)
    {
        // The first check finds wrong totals, the second finds totals that were kept up step by
        // step but do not follow from the bookings. The snapshot includes the account years but
        // not the group and budget years.
        EXPECT_EQ(ledger(), expected);
        const std::vector<Row> before = everything();
        sumProjekt(*store, sample.projectId, true);
        EXPECT_TRUE(everything() == before);
    }

    // The order of the lines is relied on: the story replaces single lines by index and cuts off
    // the account lines after the first seven, which are three positions, two plans, the section
    // and the project.
    QStringList ledger() const
    {
        QStringList lines;
        for (const Row& position : store->rows(fiplapos))
            lines << line(position, name(position[fiplapos.kp_id], position[fiplapos.hhj_id]));
        for (const Row& plan : store->rows(fiplakopf)) {
            lines << line(plan, QString("Plan %1 %2%3 %4-%5")
                                    .arg(plan[fiplakopf.fiphase])
                                    .arg(int(plan[fiplakopf.status]))
                                    .arg(plan[fiplakopf.reserviert] ? "r" : "")
                                    .arg(plan[fiplakopf.fstart])
                                    .arg(plan[fiplakopf.fende]));
        }
        const Row section = row(bgabschnitte, sample.sectionId);
        lines << line(section, QString("BA %1-%2 Phase %3")
                                   .arg(section[bgabschnitte.fijstart])
                                   .arg(section[bgabschnitte.fijende])
                                   .arg(section[bgabschnitte.fiphase]));
        const Row project = row(bgprojekte, sample.projectId);
        lines << line(project, QString("Projekt %1 %2-%3")
                                   .arg(project[bgprojekte.anzba])
                                   .arg(project[bgprojekte.fijstart])
                                   .arg(project[bgprojekte.fijende]));
        for (const Row& year : store->rows(hhj_fma)) {
            if (holdsMoney(year))
                lines << line(year, "Konto " + name(year[hhj_fma.kp_id], year[hhj_fma.hhj_id]));
        }
        for (const Row& year : store->rows(hhj_fmag)) {
            if (holdsMoney(year))
                lines << line(year, "Gruppe " + groupName(year[hhj_fmag.fmag_id]) + ' '
                                        + QString::number(year[hhj_fmag.hhj_id]));
        }
        for (const Row& year : store->rows(hhj)) {
            if (holdsMoney(year))
                lines << line(year, QString("HHJ %1").arg(year[hhj.jahr]));
        }
        return lines;
    }

    QString name(int kpId, int jahr) const
    {
        // Knows the three accounts of the sample; at() throws for any other, so a total on an
        // unexpected account fails the test.
        const std::map<int, QString> names{{sample.baufonds, "Baufonds"},
                                           {sample.denkmal, "Denkmal"},
                                           {sample.eigenmittel, "Eigenmittel"}};
        return names.at(kpId) + ' ' + QString::number(jahr);
    }

    QString groupName(int fmagId) const
    {
        return store->value(from(fmag).where(fmag.lfdnr == fmagId), fmag.titel);
    }

    // Leaves out the many year rows that are all zero; a negative amount counts as money.
    static bool holdsMoney(const Row& stored)
    {
        return std::ranges::any_of(amountsOf(stored),
                                   [](Money amount) { return !amount.isZero(); });
    }

    /// "Baufonds 2026: 6.000,10 0 600,00", with the amounts in the order of the table's columns.
    static QString line(const Row& stored, const QString& label)
    {
        // A plain 0 stands for nothing, so it is easily told from a real amount, which has two
        // decimals.
        QStringList amounts;
        for (const Money amount : amountsOf(stored))
            amounts << (amount.isZero() ? QString("0") : masks::amount.format(amount));
        return label + ": " + amounts.join(' ');
    }

    Money need() { return getAktFinBedarf(*store, sample.sectionId); }
};
ON_BOTH_ENGINES(PlanStoryTest);

TEST_P(PlanStoryTest, EveryTotalIsRightFromProposalToSettlement)
{
    // A proposal finances nothing.
    const int plan = *createPlan(*store, sample.sectionId, 2026, 2027, false);
    PlanDraft draft = loadPlanDraft(*store, plan);
    draft.entries = {{sample.baufonds, 2026, true, 6'000.10_eur},
                     {sample.eigenmittel, 2027, true, 3'999.90_eur}};
    move(draft, Vorschlag);
    const int fund = sample.position(plan, sample.baufonds);
    // The proposal adds up to 6,000.10 + 3,999.90 = 10,000, yet the whole need is still open.
    EXPECT_EQ(need(), 10'000_eur);
    expectTotals({
        "Baufonds 2026: 6.000,10 0 0 0 0 0",
        "Eigenmittel 2027: 3.999,90 0 0 0 0 0",
        "Plan 0 1 2026-2027: 10.000,00 0 0 0 0 0 0",
        "BA 2026-2027 Phase 0: 10.000,00 0 0 0 0 0 0",
        "Projekt 1 2026-2027: 10.000,00 0 0 0 0 0",
    });

    // Reserving twice leaves one reservation for each position, and no account total moves. A
    // locked amount waits for the approval.
    move(draft, Planung);
    // Repeated on purpose: the second save must replace the reservations, not add to them.
    move(draft, Planung);
    draft.entries[0].gesperrt = 600_eur;
    ASSERT_TRUE(saveFiPlan(*store, draft));
    sumSectionAndProject(*store, sample.sectionId);
    // The booking text shows whole units, so 6,000.10 reads as 6000 and 3,999.90 as 4000. The
    // cents are checked in the ledger instead.
    EXPECT_EQ(bookings(bpktoprofil), "9:-6000 9:-4000");
    EXPECT_EQ(need(), 0_eur);
    expectTotals({
        "Baufonds 2026: 6.000,10 6.000,10 0 6.000,10 0 0",
        "Eigenmittel 2027: 3.999,90 3.999,90 0 0 0 0",
        "Plan 0 2r 2026-2027: 10.000,00 10.000,00 0 6.000,10 0 0 0",
        "BA 2026-2027 Phase 0: 10.000,00 0 10.000,00 0 0 0 0",
        "Projekt 1 2026-2027: 10.000,00 0 10.000,00 0 0 0",
    });

    // The approval replaces them; the parish's own money counts as paid at once. Of the account
    // totals only the approved ones follow at once.
    draft.entries[0].gesperrt = 600_eur;
    move(draft, Genehmigt);
    EXPECT_EQ(bookings(bpktoprofil), "2:-6000 2:-4000");
    // Only the parish's own 3,999.90 are booked as a payout by the approval; the building fund
    // waits for its own payouts.
    EXPECT_EQ(bookings(bpba), "3:4000");
    EXPECT_EQ(row(fiplakopf, plan)[fiplakopf.genehmigungVom], QDate(2026, 6, 15));
    expectTotals({
        "Baufonds 2026: 6.000,10 6.000,10 600,00 6.000,10 0 0",
        "Eigenmittel 2027: 3.999,90 3.999,90 0 0 3.999,90 0",
        "Plan 0 3 2026-2027: 10.000,00 10.000,00 600,00 6.000,10 3.999,90 0 0",
        "BA 2026-2027 Phase 1: 10.000,00 0 10.000,00 0 3.999,90 0 0",
        "Projekt 1 2026-2027: 10.000,00 0 10.000,00 0 3.999,90 0",
        "Konto Baufonds 2026: 0 0 6.000,10 0 0",
        "Konto Eigenmittel 2027: 0 0 3.999,90 0 0",
    });

    // Paid in the plan are now 3,999.90 + 2,500.05 = 6,499.95. The account years show approvals,
    // not payouts, and do not move.
    sample.book(fund, Auszahlung, 2'500.05_eur);
    expectTotals({
        "Baufonds 2026: 6.000,10 6.000,10 600,00 6.000,10 2.500,05 0",
        "Eigenmittel 2027: 3.999,90 3.999,90 0 0 3.999,90 0",
        "Plan 0 3 2026-2027: 10.000,00 10.000,00 600,00 6.000,10 6.499,95 0 0",
        "BA 2026-2027 Phase 1: 10.000,00 0 10.000,00 0 6.499,95 0 0",
        "Projekt 1 2026-2027: 10.000,00 0 10.000,00 0 6.499,95 0",
        "Konto Baufonds 2026: 0 0 6.000,10 0 0",
        "Konto Eigenmittel 2027: 0 0 3.999,90 0 0",
    });

    // A correction takes approved money out of the financing, so the same 100.01 appears as open
    // need.
    const int correction = sample.book(fund, Korrektur, 100.01_eur);
    EXPECT_EQ(need(), 100.01_eur);
    expectTotals({
        "Baufonds 2026: 6.000,10 6.000,10 600,00 6.000,10 2.500,05 100,01",
        "Eigenmittel 2027: 3.999,90 3.999,90 0 0 3.999,90 0",
        "Plan 0 3 2026-2027: 10.000,00 10.000,00 600,00 6.000,10 6.499,95 0 100,01",
        "BA 2026-2027 Phase 1: 10.000,00 0 10.000,00 100,01 6.499,95 0 0",
        "Projekt 1 2026-2027: 10.000,00 0 10.000,00 100,01 6.499,95 0",
        "Konto Baufonds 2026: 0 0 6.000,10 0 0",
        "Konto Eigenmittel 2027: 0 0 3.999,90 0 0",
    });

    // A repayment that goes to another account and year leaves the available amount as it is.
    // The account years learn of it when they are recomputed.
    Booking repayment = sample.booking(fund, Rueckzahlung, 500.02_eur);
    repayment.targetKpId = sample.denkmal;
    repayment.targetJahr = 2027;
    const std::vector<Row> accountYears = store->rows(hhj_fma);
    const int repaid = sample.book(repayment);
    EXPECT_TRUE(store->rows(hhj_fma) == accountYears);
    // The payout falls by 500.02 and the corrections rise by as much: 6,000.10 - 2,000.03 - 600.03
    // = 3,400.04, the same as 6,000.10 - 2,500.05 - 100.01 before. The locked 600 are not
    // deducted.
    EXPECT_EQ(bookingLimit(row(fiplapos, fund), Auszahlung), 3'400.04_eur);
    // Both ends of the transfer need their own call. The fund's approved total drops to 6,000.10 -
    // 600.03 = 5,400.07, which includes the earlier correction of 100.01, and the 500.02 move from
    // one account to the other.
    refHhjfma(*store, 2026, sample.baufonds);
    refHhjfma(*store, 2027, sample.denkmal);
    const QStringList repaidAccounts{
        "Konto Baufonds 2026: 0 0 5.400,07 -500,02 0",
        "Konto Denkmal 2027: 0 0 0 500,02 0",
        "Konto Eigenmittel 2027: 0 0 3.999,90 0 0",
    };
    expectTotals(QStringList{
                     "Baufonds 2026: 6.000,10 6.000,10 600,00 6.000,10 2.000,03 600,03",
                     "Eigenmittel 2027: 3.999,90 3.999,90 0 0 3.999,90 0",
                     "Plan 0 3 2026-2027: 10.000,00 10.000,00 600,00 6.000,10 5.999,93 0 600,03",
                     "BA 2026-2027 Phase 1: 10.000,00 0 10.000,00 600,03 5.999,93 0 0",
                     "Projekt 1 2026-2027: 10.000,00 0 10.000,00 600,03 5.999,93 0",
                 }
                 + repaidAccounts);

    // Cancelling it takes the whole group in both logs; the account years lag again.
    ASSERT_TRUE(stornoBuchung(*store, bpba, repaid));
    EXPECT_EQ(bookings(bpba), "3:4000 3:2500 4:100 x5:500 x4:500");
    EXPECT_EQ(bookings(bpktoprofil), "2:-6000 2:-4000 4:100 x4:500 x8:-500 x8:500");
    const QStringList cancelled{
        "Baufonds 2026: 6.000,10 6.000,10 600,00 6.000,10 2.500,05 100,01",
        "Eigenmittel 2027: 3.999,90 3.999,90 0 0 3.999,90 0",
        "Plan 0 3 2026-2027: 10.000,00 10.000,00 600,00 6.000,10 6.499,95 0 100,01",
        "BA 2026-2027 Phase 1: 10.000,00 0 10.000,00 100,01 6.499,95 0 0",
        "Projekt 1 2026-2027: 10.000,00 0 10.000,00 100,01 6.499,95 0",
    };
    expectTotals(cancelled + repaidAccounts);
    // The cancelled rows no longer counted in any total, so deleting them shortens the account log
    // but leaves the ledger unchanged.
    ASSERT_TRUE(deleteBuchung(*store, bpba, repaid));
    EXPECT_EQ(bookings(bpktoprofil), "2:-6000 2:-4000 4:100");
    expectTotals(cancelled + repaidAccounts);

    // The gap is closed by a follow-up plan, whose approval is withdrawn and given again. Each
    // approval raises the approved total of its account year once more.
    const int followUp = sample.addPlan(Genehmigt, {{sample.denkmal, 100.01_eur}});
    EXPECT_EQ(row(fiplapos, sample.position(followUp, sample.denkmal))[fiplapos.fiphase], 1);
    EXPECT_EQ(need(), 0_eur);
    // Only three things vary while the follow-up plan changes its status: its own line, the
    // financed amount of section and project, and the approved total of Denkmal 2026. The account
    // lines left over from the repayment are stale and stay so until maintenance.
    const auto followedUp = [&](const QString& plan, const QString& section, Money approved) {
        return QStringList{
            "Baufonds 2026: 6.000,10 6.000,10 600,00 6.000,10 2.500,05 100,01",
            "Eigenmittel 2027: 3.999,90 3.999,90 0 0 3.999,90 0",
            "Denkmal 2026: 100,01 100,01 0 100,01 0 0",
            "Plan 0 3 2026-2027: 10.000,00 10.000,00 600,00 6.000,10 6.499,95 0 100,01",
            plan + ": 100,01 100,01 0 100,01 0 0 0",
            "BA 2026-2027 Phase 2: 10.000,00 0 " + section + " 100,01 6.499,95 0 0",
            "Projekt 1 2026-2027: 10.000,00 0 " + section + " 100,01 6.499,95 0",
            "Konto Baufonds 2026: 0 0 5.400,07 -500,02 0",
            "Konto Denkmal 2026: 0 0 " + masks::amount.format(approved) + " 0 0",
            "Konto Denkmal 2027: 0 0 0 500,02 0",
            "Konto Eigenmittel 2027: 0 0 3.999,90 0 0",
        };
    };
    expectTotals(followedUp("Plan 1 3 2026-2026", "10.100,01", 100.01_eur));
    PlanDraft second = loadPlanDraft(*store, followUp);
    // Withdrawing removes the approval booking and makes no reservation, so the plan reads 2
    // without an r and the financed amount returns to 10,000. The account year keeps its 100.01,
    // which is why the next approval takes it to 200.02.
    move(second, Planung);
    EXPECT_EQ(bookings(bpktoprofil), "2:-6000 2:-4000 4:100");
    expectTotals(followedUp("Plan 1 2 2026-2026", "10.000,00", 100.01_eur));
    move(second, Genehmigt);
    expectTotals(followedUp("Plan 1 3 2026-2026", "10.100,01", 200.02_eur));

    // An amount changed together with the settlement is not booked; the locked amount is stored.
    draft = loadPlanDraft(*store, plan);
    draft.entries[0].genehmigt = 9'000_eur;
    draft.entries[0].gesperrt = 0_eur;
    ASSERT_TRUE(chooseStatus(*store, draft, Abgerechnet, true));
    ASSERT_TRUE(saveFiPlan(*store, draft));
    QStringList settled = followedUp("Plan 1 3 2026-2026", "10.100,01", 200.02_eur);
    settled[0] = "Baufonds 2026: 6.000,10 6.000,10 0 6.000,10 2.500,05 100,01";
    settled[3] = "Plan 0 4 2026-2027: 10.000,00 10.000,00 0 6.000,10 6.499,95 0 100,01";
    expectTotals(settled);

    // A cancellation recomputes the booking's own plan, not the last one.
    ASSERT_TRUE(stornoBuchung(*store, bpba, correction));
    // The follow-up of 100.01 was meant for the corrected amount. With the correction cancelled,
    // 10,100.01 are financed against 10,000, so the need turns negative.
    EXPECT_EQ(need(), -100.01_eur);
    settled[0] = "Baufonds 2026: 6.000,10 6.000,10 0 6.000,10 2.500,05 0";
    settled[3] = "Plan 0 4 2026-2027: 10.000,00 10.000,00 0 6.000,10 6.499,95 0 0";
    settled[5] = "BA 2026-2027 Phase 2: 10.000,00 0 10.100,01 0 6.499,95 0 0";
    settled[6] = "Projekt 1 2026-2027: 10.000,00 0 10.100,01 0 6.499,95 0";
    expectTotals(settled);

    // The next maintenance brings the account years in line with their bookings; the budget year
    // counts only the payable group account, in whole units.
    dailyDatenpflege(*store);
    // Keeps the seven lines of the financing, which maintenance must not change, and drops the
    // stale account lines.
    settled.erase(settled.begin() + 7, settled.end());
    // Denkmal 2026 is back at 100.01 and Denkmal 2027 has disappeared, since its transfer was
    // deleted. The group holds 6,000.10 + 100.01 = 6,100.11, which the budget year shows as
    // 6,100.00. Gemeinde is not payable, so there is no line for the budget year 2027.
    expectTotals(settled
                 + QStringList{
                     "Konto Baufonds 2026: 0 0 6.000,10 0 0",
                     "Konto Denkmal 2026: 0 0 100,01 0 0",
                     "Konto Eigenmittel 2027: 0 0 3.999,90 0 0",
                     "Gruppe Landeskirche 2026: 0 0 6.100,11 0 0 0 0",
                     "Gruppe Gemeinde 2027: 0 0 3.999,90 0 0 0 0",
                     "HHJ 2026: 0 0 6.100,00 0 0 0 0",
                 });
}

TEST_P(PlanStoryTest, AFailureAtAnyStatementLeavesTheOldState)
{
    // The account with its own money matters here: its approval also writes a payout, which gives
    // the first command more tables to restore.
    PlanDraft draft = loadPlanDraft(
        *store, sample.addPlan(Planung, {{sample.baufonds, 900_eur}, {sample.eigenmittel, 1_eur}}));
    draft.status = Genehmigt;
    const int fund = sample.position(draft.planId, sample.baufonds);
    Booking repayment = sample.booking(fund, Rueckzahlung, 50_eur);
    repayment.targetKpId = sample.denkmal;
    int repaid = 0;
    // The order is part of the test: the plan must be approved before the payout, and the payout
    // of 80 must exist before 50 can be repaid. The third command stores the key that the last two
    // need.
    const std::function<void()> commands[]{
        [&] { *saveFiPlan(*store, draft); },
        [&] { *saveBooking(*store, sample.booking(fund, Auszahlung, 80_eur)); },
        [&] { repaid = *saveBooking(*store, repayment); },
        [&] { *stornoBuchung(*store, bpba, repaid); },
        [&] { *deleteBuchung(*store, bpba, repaid); },
    };

    // The macro ends the test if the helper failed fatally, because such a failure would otherwise
    // leave only the helper and the later commands would run on a wrong state.
    for (const auto& command : commands)
        ASSERT_NO_FATAL_FAILURE(failEachStatementInTurn(command, [this] { return everything(); }));
    // Each command has taken effect exactly once in the end: the own money of 1 and the payout of
    // 80 remain, and the repayment is gone from both logs.
    EXPECT_EQ(bookings(bpba), "3:1 3:80");
    EXPECT_EQ(bookings(bpktoprofil), "2:-900 2:-1");
    EXPECT_EQ(row(fiplapos, fund)[fiplapos.gebucht], 80_eur);
}

TEST_P(PlanStoryTest, CommandsTakeFewStatements)
{
    const auto recompute = [&] { sumProjekt(*store, sample.projectId, true); };
    // Measured before the project has a plan, as the base line for the same recomputation with
    // twenty positions below.
    const qint64 whenEmpty = statementsOf(recompute);
    // Two accounts in each of ten years make twenty positions, enough for a statement per position
    // to show in the counts.
    std::vector<Draw> draws;
    for (int jahr = 2026; jahr < 2036; ++jahr)
        draws.insert(draws.end(),
                     {{sample.baufonds, 90_eur, jahr}, {sample.eigenmittel, 9_eur, jahr}});
    PlanDraft draft = loadPlanDraft(*store, sample.addPlan(Planung, draws));
    for (PlanEntry& entry : draft.entries)
        entry.genehmigt += 1_eur;

    // Covers all of move: choosing the status, saving, the check on closing and the sums. For
    // twenty changed positions that is at most four statements each.
    EXPECT_LE(statementsOf([&] { move(draft, Genehmigt); }), 80);
    EXPECT_EQ(statementsOf(recompute), whenEmpty);

    const int fund = sample.position(draft.planId, sample.baufonds);
    // Pays out the whole position, 90 + 1 = 91. With nothing left to spend, startBooking then
    // proposes a repayment of everything.
    sample.book(fund, Auszahlung, 91_eur);
    Booking repayment = *startBooking(*store, fund);
    // Another account forces the transfer, so the limit applies to the largest group, with two
    // rows in the section log and three in the account log.
    repayment.targetKpId = sample.denkmal;
    EXPECT_LE(statementsOf([&] { sample.book(repayment); }), 40);
}

} // namespace
} // namespace fondara
