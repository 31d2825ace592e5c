#include "accounts/logic/account_sums.h"
#include "financing/logic/figures.h"
#include "financing/logic/money_test.h"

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
        ASSERT_TRUE(chooseStatus(*store, draft, status, true));
        ASSERT_TRUE(saveFiPlan(*store, draft));
        EXPECT_FALSE(checkFpp(*store, draft));
        sumSectionAndProject(*store, sample.sectionId);
    }

    /// The project has one section, so both show the same; and recomputing changes nothing.
    void expectSection(Money approved, Money corrected, Money paid)
    {
        const Amounts expected{10'000_eur, 0_eur, approved, corrected, paid, 0_eur};
        EXPECT_EQ(amounts(bgabschnitte, sample.sectionId, 6), expected);
        EXPECT_EQ(amounts(bgprojekte, sample.projectId), expected);
        const std::vector<Row> before = everything();
        sumProjekt(*store, sample.projectId, true);
        EXPECT_TRUE(everything() == before);
    }

    Amounts accountYear(int kpId, int jahr = 2026)
    {
        const auto found = store->first(hhj_fma, hhj_fma.kp_id == kpId && hhj_fma.hhj_id == jahr);
        return amounts(hhj_fma, found.value().key());
    }

    Money need() { return getAktFinBedarf(*store, sample.sectionId); }
    int sectionPhase() { return row(bgabschnitte, sample.sectionId)[bgabschnitte.fiphase]; }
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
    const int own = sample.position(plan, sample.eigenmittel, 2027);
    EXPECT_EQ(amounts(fiplapos, fund), (Amounts{6'000.10_eur, {}, {}, {}, {}, {}}));
    EXPECT_EQ(amounts(fiplakopf, plan), (Amounts{10'000_eur, {}, {}, {}, {}, {}, {}}));
    EXPECT_EQ(row(bgprojekte, sample.projectId)[bgprojekte.fijende], 2027);
    EXPECT_EQ(need(), 10'000_eur);
    expectSection({}, {}, {});

    // Reserving twice leaves one reservation for each position, and no account total moves.
    move(draft, Planung);
    move(draft, Planung);
    EXPECT_EQ(bookings(bpktoprofil), "9:-6000 9:-4000");
    EXPECT_EQ(amounts(fiplakopf, plan),
              (Amounts{10'000_eur, 10'000_eur, {}, 6'000.10_eur, {}, {}, {}}));
    EXPECT_EQ(accountYear(sample.baufonds), Amounts(4));
    EXPECT_EQ(need(), 0_eur);
    expectSection(10'000_eur, {}, {});

    // The approval replaces them; the parish's own money counts as paid at once.
    draft.entries[0].gesperrt = 600_eur;
    move(draft, Genehmigt);
    EXPECT_EQ(bookings(bpktoprofil), "2:-6000 2:-4000");
    EXPECT_EQ(bookings(bpba), "3:4000");
    EXPECT_EQ(amounts(fiplapos, own),
              (Amounts{3'999.90_eur, 3'999.90_eur, {}, {}, 3'999.90_eur, {}}));
    EXPECT_EQ(amounts(fiplakopf, plan),
              (Amounts{10'000_eur, 10'000_eur, 600_eur, 6'000.10_eur, 3'999.90_eur, {}, {}}));
    EXPECT_EQ(accountYear(sample.baufonds), (Amounts{{}, {}, 6'000.10_eur, {}}));
    EXPECT_EQ(row(fiplakopf, plan)[fiplakopf.genehmigungVom], QDate(2026, 6, 15));
    EXPECT_FALSE(row(fiplakopf, plan)[fiplakopf.reserviert]);
    EXPECT_EQ(sectionPhase(), 1);
    expectSection(10'000_eur, {}, 3'999.90_eur);

    sample.book(fund, Auszahlung, 2'500.05_eur);
    expectSection(10'000_eur, {}, 6'499.95_eur);

    const int correction = sample.book(fund, Korrektur, 100.01_eur);
    EXPECT_EQ(need(), 100.01_eur);
    expectSection(10'000_eur, 100.01_eur, 6'499.95_eur);

    // A repayment that goes to another account and year leaves the available amount as it is.
    Booking repayment = sample.booking(fund, Rueckzahlung, 500.02_eur);
    repayment.targetKpId = sample.denkmal;
    repayment.targetJahr = 2027;
    const int repaid = sample.book(repayment);
    EXPECT_EQ(amounts(fiplapos, fund), (Amounts{6'000.10_eur, 6'000.10_eur, 600_eur, 6'000.10_eur,
                                                2'000.03_eur, 600.03_eur}));
    EXPECT_EQ(bookingLimit(row(fiplapos, fund), Auszahlung), 3'400.04_eur);
    expectSection(10'000_eur, 600.03_eur, 5'999.93_eur);
    EXPECT_EQ(accountYear(sample.baufonds), (Amounts{{}, {}, 6'000.10_eur, {}}));
    refHhjfma(*store, 2026, sample.baufonds);
    refHhjfma(*store, 2027, sample.denkmal);
    EXPECT_EQ(accountYear(sample.baufonds), (Amounts{{}, {}, 5'400.07_eur, -500.02_eur}));
    EXPECT_EQ(accountYear(sample.denkmal, 2027), (Amounts{{}, {}, {}, 500.02_eur}));

    ASSERT_TRUE(stornoBuchung(*store, bpba, repaid));
    EXPECT_EQ(bookings(bpba), "3:4000 3:2500 4:100 x5:500 x4:500");
    EXPECT_EQ(bookings(bpktoprofil), "2:-6000 2:-4000 4:100 x4:500 x8:-500 x8:500");
    expectSection(10'000_eur, 100.01_eur, 6'499.95_eur);
    ASSERT_TRUE(deleteBuchung(*store, bpba, repaid));
    EXPECT_EQ(bookings(bpktoprofil), "2:-6000 2:-4000 4:100");
    expectSection(10'000_eur, 100.01_eur, 6'499.95_eur);

    // The gap is closed by a follow-up plan, whose approval is withdrawn and given again.
    const int followUp = sample.addPlan(Genehmigt, {{sample.denkmal, 100.01_eur}});
    EXPECT_EQ(row(fiplapos, sample.position(followUp, sample.denkmal))[fiplapos.fiphase], 1);
    EXPECT_EQ(need(), 0_eur);
    expectSection(10'100.01_eur, 100.01_eur, 6'499.95_eur);
    PlanDraft second = loadPlanDraft(*store, followUp);
    move(second, Planung);
    EXPECT_EQ(bookings(bpktoprofil), "2:-6000 2:-4000 4:100");
    EXPECT_EQ(sectionPhase(), 2);
    expectSection(10'000_eur, 100.01_eur, 6'499.95_eur);
    move(second, Genehmigt);
    EXPECT_EQ(accountYear(sample.denkmal), (Amounts{{}, {}, 200.02_eur, {}}));

    // An amount changed together with the settlement is not booked.
    draft = loadPlanDraft(*store, plan);
    draft.entries[0].genehmigt = 9'000_eur;
    draft.entries[0].gesperrt = 0_eur;
    ASSERT_TRUE(chooseStatus(*store, draft, Abgerechnet, true));
    ASSERT_TRUE(saveFiPlan(*store, draft));
    EXPECT_EQ(row(fiplakopf, plan)[fiplakopf.status], Abgerechnet);
    EXPECT_EQ(amounts(fiplakopf, plan),
              (Amounts{10'000_eur, 10'000_eur, {}, 6'000.10_eur, 6'499.95_eur, {}, 100.01_eur}));
    expectSection(10'100.01_eur, 100.01_eur, 6'499.95_eur);

    // A cancellation recomputes the booking's own plan, not the last one.
    ASSERT_TRUE(stornoBuchung(*store, bpba, correction));
    EXPECT_EQ(need(), -100.01_eur);
    expectSection(10'100.01_eur, {}, 6'499.95_eur);
}

TEST_P(PlanStoryTest, AFailureAtAnyStatementLeavesTheOldState)
{
    PlanDraft draft = loadPlanDraft(
        *store, sample.addPlan(Planung, {{sample.baufonds, 900_eur}, {sample.eigenmittel, 1_eur}}));
    draft.status = Genehmigt;
    const int fund = sample.position(draft.planId, sample.baufonds);
    Booking repayment = sample.booking(fund, Rueckzahlung, 50_eur);
    repayment.targetKpId = sample.denkmal;
    int repaid = 0;
    const std::function<void()> commands[]{
        [&] { *saveFiPlan(*store, draft); },
        [&] { *saveBooking(*store, sample.booking(fund, Auszahlung, 80_eur)); },
        [&] { repaid = *saveBooking(*store, repayment); },
        [&] { *stornoBuchung(*store, bpba, repaid); },
        [&] { *deleteBuchung(*store, bpba, repaid); },
    };

    for (const auto& command : commands) {
        const std::vector<Row> before = everything();
        for (int fatal = 1;; ++fatal) {
            statistics().beforeStatement = [left = fatal](const QString&) mutable {
                if (--left == 0)
                    throw StoreError(StoreError::Kind::Other, "Leitung unterbrochen");
            };
            try {
                command();
                statistics().beforeStatement = {};
                break;
            } catch (const StoreError&) {
                ASSERT_TRUE(everything() == before) << "statement " << fatal;
            }
        }
    }
    EXPECT_EQ(bookings(bpba), "3:1 3:80");
    EXPECT_EQ(bookings(bpktoprofil), "2:-900 2:-1");
    EXPECT_EQ(row(fiplapos, fund)[fiplapos.gebucht], 80_eur);
}

TEST_P(PlanStoryTest, CommandsTakeFewStatements)
{
    const auto recompute = [&] { sumProjekt(*store, sample.projectId, true); };
    const qint64 whenEmpty = statementsOf(recompute);
    std::vector<Draw> draws;
    for (int jahr = 2026; jahr < 2036; ++jahr)
        draws.insert(draws.end(),
                     {{sample.baufonds, 90_eur, jahr}, {sample.eigenmittel, 9_eur, jahr}});
    PlanDraft draft = loadPlanDraft(*store, sample.addPlan(Planung, draws));
    for (PlanEntry& entry : draft.entries)
        entry.genehmigt += 1_eur;

    EXPECT_LE(statementsOf([&] { move(draft, Genehmigt); }), 80);
    EXPECT_EQ(statementsOf(recompute), whenEmpty);

    const int fund = sample.position(draft.planId, sample.baufonds);
    sample.book(fund, Auszahlung, 91_eur);
    Booking repayment = *startBooking(*store, fund);
    repayment.targetKpId = sample.denkmal;
    EXPECT_LE(statementsOf([&] { sample.book(repayment); }), 40);
}

} // namespace
} // namespace fondara
