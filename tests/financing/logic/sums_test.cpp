/*
 * Checks how amounts and years are added up from bookings and positions to plans, sections and
 * projects. The tests write rows straight into the tables, often with deliberately wrong totals,
 * run one recomputation and compare what it replaced with what it left alone. sumBauabschnitt
 * starts from the bookings, projRefNachBu follows a single booking upwards, and refBauabschnitt
 * takes the positions as stored. Further tests cover the project totals, the open financing need
 * and the cost of a phase.
 */
#include "financing/logic/figures.h"
#include "financing/logic/money_test.h"

namespace fondara {
namespace {

using namespace db;
using enum Buchungsart;
using enum Planstatus;

class SumsTest : public MoneyTest
{
protected:
    // Returns first and last year of the work, then first and last year of the financing. The
    // expected vectors below follow this order.
    std::vector<int> years(const TotalsTable& table, int key) const
    {
        const Row stored = row(table, key);
        return {stored[table.beginn], stored[table.ende], stored[table.fijstart],
                stored[table.fijende]};
    }

    // Raw rows, so that each total can be checked against figures that no rule has touched.
    int plan(int phase, Planstatus status, bool reserved)
    {
        // The year 1999 lies outside the years of all positions used here, so it shows whether a
        // plan's years were recomputed or kept.
        return store->insert(fiplakopf, {{fiplakopf.ba_id, section},
                                         {fiplakopf.fiphase, phase},
                                         {fiplakopf.status, status},
                                         {fiplakopf.reserviert, reserved},
                                         {fiplakopf.fstart, 1999},
                                         {fiplakopf.fende, 1999}});
    }
    int position(int planId, int kpId, int jahr, Money entered)
    {
        // Every position gets 1 euro in gesperrt, so in a plan's total this column counts the
        // positions: two of them give 2.
        return store->insert(fiplapos, {{fiplapos.fp_id, planId},
                                        {fiplapos.ba_id, section},
                                        {fiplapos.kp_id, kpId},
                                        {fiplapos.hhj_id, jahr},
                                        {fiplapos.vorschlag, entered},
                                        {fiplapos.genehmigt, entered},
                                        {fiplapos.gesperrt, 1_eur},
                                        {fiplapos.auszahlbetrag, entered}});
    }
    void sectionBooking(int positionId, int planId, Buchungsart kind, Money amount,
                        bool cancelled = false)
    {
        // Written to the section's side, where payouts, repayments and corrections are counted.
        store->insert(bpba, {{bpba.kto_id, positionId},
                             {bpba.fp_id, planId},
                             {bpba.ba_id, section},
                             {bpba.art_id, kind},
                             {bpba.betrag, amount},
                             {bpba.storniert, cancelled}});
    }
    void accountBooking(int positionId, Buchungsart kind, Money amount, bool cancelled = false)
    {
        // Written to the account's side, where approvals and reservations are counted. Account and
        // year are the same for every position, so a sum comes out right only if it goes by
        // gkto_id.
        store->insert(bpktoprofil, {{bpktoprofil.gkto_id, positionId},
                                    {bpktoprofil.kp_id, sample.baufonds},
                                    {bpktoprofil.hhj_id, 2026},
                                    {bpktoprofil.art_id, kind},
                                    {bpktoprofil.betrag, amount},
                                    {bpktoprofil.storniert, cancelled}});
    }

    // The base class, and with it the sample, is constructed before this member, so the id is
    // already there.
    const int section = sample.sectionId;
};
ON_BOTH_ENGINES(SumsTest);

TEST_P(SumsTest, APositionCountsOnlyValidBookingsOfTheKindsThatItsPlanCallsFor)
{
    const int plan = sample.addPlan(Genehmigt, {{sample.baufonds, 1'000_eur}});
    const int position = sample.position(plan, sample.baufonds);
    // Both tables get the same bookings, so a sum that reads the wrong table or kind shows up.
    // Paid out are 300 - 20 - 5 = 275, whatever the sign of each booking; the cancelled 77 and the
    // budget of 9 count nowhere.
    for (const auto& [kind, amount, cancelled] : {std::tuple{Auszahlung, -300_eur, false},
                                                  {Auszahlung, 77_eur, true},
                                                  {Rueckzahlung, 20_eur, false},
                                                  {AlteRueckzahlung, -5_eur, false},
                                                  {Korrektur, -40_eur, false},
                                                  {Reservierung, -600_eur, false},
                                                  {Genehmigung, -1_eur, true},
                                                  {Budget, 9_eur, false}}) {
        store->insert(bpba, {{bpba.kto_id, position},
                             {bpba.art_id, kind},
                             {bpba.betrag, amount},
                             {bpba.storniert, cancelled}});
        store->insert(bpktoprofil, {{bpktoprofil.gkto_id, position},
                                    {bpktoprofil.art_id, kind},
                                    {bpktoprofil.betrag, amount},
                                    {bpktoprofil.storniert, cancelled}});
    }

    // Abgerechnet takes the approval of 1,000 that addPlan booked, a reserved plan the reservation
    // of 600. A plan without reservation keeps the entered 123, which does not reach the section.
    for (const auto& [status, reserved, approved, inSection] :
         {std::tuple{Abgerechnet, false, 1'000_eur, 1'000_eur},
          {Planung, true, 600_eur, 600_eur},
          {Planung, false, 123_eur, 0_eur}}) {
        store->update(fiplakopf, plan,
                      {{fiplakopf.status, status}, {fiplakopf.reserviert, reserved}});
        // Reset in each round, so that the figure of the round before cannot pass for a result.
        store->update(fiplapos, position, {{fiplapos.genehmigt, 123_eur}});
        projRefNachBu(*store, position);
        EXPECT_EQ(amounts(fiplapos, position),
                  (Amounts{1'000_eur, approved, {}, 1'000_eur, 275_eur, -40_eur}));
        EXPECT_EQ(amounts(bgprojekte, sample.projectId),
                  (Amounts{10'000_eur, {}, inSection, -40_eur, 275_eur, {}}));
    }
}

TEST_P(SumsTest, YearsAndAMissingPlannedCostFollowThePlans)
{
    store->update(bgabschnitte, section, {{bgabschnitte.sollkosten, 0_eur}});
    const int plan = sample.addPlan(Genehmigt, {{sample.baufonds, 500_eur, 2023}});
    sample.book(sample.position(plan, sample.baufonds, 2023), Korrektur, 100_eur);
    // Cleared again right before the recomputation, so that the 400 below must come from
    // sumBauabschnitt and not from the steps above.
    store->update(bgabschnitte, section, {{bgabschnitte.sollkosten, 0_eur}});
    sumBauabschnitt(*store, section);
    // The missing planned cost is replaced by approval less correction, 500 - 100 = 400.
    EXPECT_EQ(amounts(bgabschnitte, section, 4), (Amounts{400_eur, {}, 500_eur, 100_eur}));
    // The financing years reach from the plan's 2023 to 2026, the year that a section has even
    // without any plan.
    EXPECT_EQ(years(bgabschnitte, section), (std::vector{2026, 2027, 2023, 2026}));

    const int second = sample.addSection("Schiff", 50_eur);
    // A year of 0 passes as a beginning in sumProjekt, while 2200 is skipped as an end, so 2027
    // from the other section remains.
    store->update(bgabschnitte, second, {{bgabschnitte.beginn, 0}, {bgabschnitte.ende, 2200}});
    sumProjekt(*store, sample.projectId);
    EXPECT_EQ(years(bgprojekte, sample.projectId), (std::vector{0, 2027, 2023, 2026}));
    EXPECT_EQ(row(bgprojekte, sample.projectId)[bgprojekte.anzba], 2);
    // This total has no such limit and stores 2200 as the end, which is still there in the last
    // check of years.
    projektSummen(*store, sample.projectId);

    // Without rows below them, plan and project lose their amounts and keep their years.
    store->remove(fiplapos, Predicate());
    sumFiPlan(*store, plan);
    EXPECT_EQ(amounts(fiplakopf, plan), Amounts(7));
    EXPECT_EQ(row(fiplakopf, plan)[fiplakopf.fende], 2023);
    store->remove(bgabschnitte, Predicate());
    sumProjekt(*store, sample.projectId, true);
    EXPECT_EQ(amounts(bgprojekte, sample.projectId), Amounts(6));
    EXPECT_EQ(years(bgprojekte, sample.projectId), (std::vector{0, 2200, 2023, 2026}));
    EXPECT_EQ(row(bgprojekte, sample.projectId)[bgprojekte.anzba], 0);
}

TEST_P(SumsTest, CostsComeFromCostPositionsAndInvoicesOnlyWhenThoseAreRecorded)
{
    const int cost = sample.addCostPosition(500_eur, 80_eur);
    sample.addCostPosition(300_eur, 20_eur, 1);
    sample.addPlan(Planung, {{sample.baufonds, 60_eur}, {sample.denkmal, 6_eur, 2028}});
    // The two invoices add up to 300.30, deliberately different from the actual costs of 80 + 20
    // entered at the positions.
    for (const Money amount : {100.10_eur, 200.20_eur})
        store->insert(bpbakst, {{bpbakst.kstpos_id, cost}, {bpbakst.betrag, amount}});

    // Without recording, the entered 10,000 stays. With positions, the planned cost is 500 + 300 =
    // 800, of which 300 lies in phase 1, and the actual cost is 80 + 20 = 100. With invoices,
    // 300.30 replaces that 100 and is not added to it. The financing of 60 + 6 = 66 is the same in
    // all three rounds.
    for (const auto& [positions, invoices, expected] :
         {std::tuple{false, false, Amounts{10'000_eur, {}, 66_eur, {}, {}, {}}},
          {true, false, Amounts{800_eur, 300_eur, 66_eur, {}, {}, 100_eur}},
          {true, true, Amounts{800_eur, 300_eur, 66_eur, {}, {}, 300.30_eur}}}) {
        sample.recordCosts(positions, invoices);
        refBauabschnitt(*store, section);
        EXPECT_EQ(amounts(bgabschnitte, section, 6), expected);
        EXPECT_EQ(row(bgabschnitte, section)[bgabschnitte.fijende], 2028);
        // Both recomputations must agree on the costs; otherwise the figures would depend on which
        // one ran last.
        sumBauabschnitt(*store, section);
        EXPECT_EQ(amounts(bgabschnitte, section, 6), expected);
    }
    // The project still shows 10,000, so these section runs do not pass their planned cost
    // upwards.
    EXPECT_EQ(amounts(bgprojekte, sample.projectId, 1), Amounts{10'000_eur});
    // Recording is still switched on here, yet a section without cost positions keeps its entered
    // amount.
    EXPECT_EQ(amounts(bgabschnitte, sample.addSection("Schiff", 7_eur), 1), Amounts{7_eur});
}

TEST_P(SumsTest, TheNeedTakesActualCostsWhereThereAreAny)
{
    sample.addPlan(Planung, {{sample.baufonds, 600_eur}});
    store->update(bgabschnitte, section, {{bgabschnitte.istkosten, 400_eur}});
    // The section's actual cost counts in place of the planned 10,000: 400 - 600 = -200, more
    // financing than needed.
    EXPECT_EQ(getAktFinBedarf(*store, section), -200_eur);

    sample.recordCosts(true);
    sample.addCostPosition(500_eur);
    sample.addCostPosition(300_eur, 350_eur);
    sample.addCostPosition(900_eur, -1_eur);
    // Without an actual cost the planned 500 counts, otherwise the actual 350, and a negative
    // actual cost adds nothing: 500 + 350 - 600 = 250.
    EXPECT_EQ(getAktFinBedarf(*store, section), 250_eur);
}

TEST_P(SumsTest, APhaseInheritsTheOverrunOfTheOneBefore)
{
    sample.recordCosts(true);
    const int first = sample.addCostPosition(100_eur, 80_eur);
    const int second = sample.addCostPosition(300_eur, {}, 1);
    // Phase 0 has cost 20 less than planned, but a saving is not passed on.
    EXPECT_EQ(holBaPhasenKst(*store, section, 1), 300_eur);
    store->update(bagewerke, first, {{bagewerke.istkosten, 120_eur}});
    // The overrun 120 - 100 = 20 is added to the next phase's own 300, while phase 0 itself still
    // counts with its planned 100.
    EXPECT_EQ(holBaPhasenKst(*store, section, 1), 320_eur);
    EXPECT_EQ(holFiSumme(*store, section, 0), 100_eur);

    store->update(bagewerke, first, {{bagewerke.status, Kostenstatus::Abgerechnet}});
    const int main = sample.addPlan(Genehmigt, {{sample.baufonds, 100_eur}});
    const int followUp = sample.addPlan(Vorschlag, {});
    // Once the cost position is settled, phase 0 carries its actual 120 itself. Phase 1 then gets
    // its 300 without the overrun, or the 20 would be financed twice.
    EXPECT_EQ(holFiSumme(*store, section, 0), 120_eur);
    EXPECT_EQ(getFinBetrag(*store, main, 0), 120_eur);
    EXPECT_EQ(getFinBetrag(*store, followUp, 1), 300_eur);
    store->remove(bagewerke, second);
    // With no cost position left in phase 1, the overrun moves to the follow-up plan: 100 + 20 is
    // again the full 120.
    EXPECT_EQ(getFinBetrag(*store, main, 0), 100_eur);
    EXPECT_EQ(getFinBetrag(*store, followUp, 1), 20_eur);
}

TEST_P(SumsTest, EachRecomputationTakesThePlansOfEveryStatusAsItsMomentCallsFor)
{
    store->update(bgabschnitte, section, {{bgabschnitte.sollkosten, 0_eur}});
    const int settled = plan(0, Abgerechnet, false);
    const int a = position(settled, sample.baufonds, 2024, 999_eur);
    // Differs from the entered 999 to show that the approved amount comes from the booking. The
    // cancelled approval and the reservation must not count for a settled plan.
    accountBooking(a, Genehmigung, -1'000_eur);
    accountBooking(a, Genehmigung, -50_eur, true);
    accountBooking(a, Reservierung, -777_eur);
    for (const auto& [kind, amount, cancelled] : {std::tuple{Auszahlung, 600_eur, false},
                                                  {Auszahlung, 100_eur, true},
                                                  {Rueckzahlung, 50_eur, false},
                                                  {Korrektur, 50_eur, false},
                                                  {AlteRueckzahlung, 10_eur, false},
                                                  {Korrektur, -20_eur, false}})
        sectionBooking(a, settled, kind, amount, cancelled);
    const int approved = plan(1, Genehmigt, false);
    const int b = position(approved, sample.denkmal, 2027, 5_eur);
    accountBooking(b, Genehmigung, -400_eur);
    sectionBooking(b, approved, Auszahlung, 100_eur);
    const int b2 = position(approved, sample.eigenmittel, 2029, 5_eur);
    accountBooking(b2, Genehmigung, -100_eur);
    sectionBooking(b2, approved, Auszahlung, 100_eur);
    const int reserved = plan(2, Planung, true);
    const int c = position(reserved, sample.baufonds, 2026, 5_eur);
    accountBooking(c, Reservierung, -300_eur);
    // An approval on a plan that is merely reserved, as a decoy: the reservation of 300 is what
    // counts.
    accountBooking(c, Genehmigung, -1_eur);
    const int planned = plan(3, Planung, false);
    const int d = position(planned, sample.baufonds, 2030, 200_eur);
    // Neither this reservation nor the approval at the proposal below may count, since plans in
    // these states keep their entered amounts.
    accountBooking(d, Reservierung, -9_eur);
    const int proposal = plan(4, Vorschlag, false);
    const int e = position(proposal, sample.baufonds, 2020, 0_eur);
    store->update(fiplapos, e, {{fiplapos.vorschlag, 70_eur}});
    accountBooking(e, Genehmigung, -9_eur);
    const int empty = plan(5, Vorschlag, false);

    sumBauabschnitt(*store, section);
    // Paid out 600 - 50 - 10 = 540, corrected 50 - 20 = 30. The cancelled 100 is left out.
    EXPECT_EQ(amounts(fiplapos, a), (Amounts{999_eur, 1'000_eur, 1_eur, 999_eur, 540_eur, 30_eur}));
    EXPECT_EQ(amounts(fiplapos, b), (Amounts{5_eur, 400_eur, 1_eur, 5_eur, 100_eur, {}}));
    EXPECT_EQ(amounts(fiplapos, c), (Amounts{5_eur, 300_eur, 1_eur, 5_eur, {}, {}}));
    EXPECT_EQ(amounts(fiplapos, d), (Amounts{200_eur, 200_eur, 1_eur, 200_eur, {}, {}}));
    EXPECT_EQ(amounts(fiplapos, e), (Amounts{70_eur, {}, 1_eur, {}, {}, {}}));
    // A plan's `betrag6` is no sum; its corrections go to `betrag7`.
    EXPECT_EQ(amounts(fiplakopf, settled),
              (Amounts{999_eur, 1'000_eur, 1_eur, 999_eur, 540_eur, {}, 30_eur}));
    // Two positions: approved 400 + 100, paid out 100 + 100. The years 2027 and 2029 now come from
    // them and replace 1999.
    EXPECT_EQ(amounts(fiplakopf, approved),
              (Amounts{10_eur, 500_eur, 2_eur, 10_eur, 200_eur, {}, {}}));
    EXPECT_EQ(row(fiplakopf, approved)[fiplakopf.fstart], 2027);
    EXPECT_EQ(row(fiplakopf, approved)[fiplakopf.fende], 2029);
    // A plan without positions gets empty amounts, but there is nothing to derive years from, so
    // the stored ones stay.
    EXPECT_EQ(amounts(fiplakopf, empty), Amounts(7));
    EXPECT_EQ(row(fiplakopf, empty)[fiplakopf.fstart], 1999);
    // Financed 1,000 + 500 + 300 less corrections 30 stands in for the missing planned cost;
    // the empty plan's years still count.
    EXPECT_EQ(amounts(bgabschnitte, section, 6),
              (Amounts{1'770_eur, {}, 1'800_eur, 30_eur, 740_eur, {}}));
    EXPECT_EQ(years(bgabschnitte, section), (std::vector{2026, 2027, 1999, 2030}));

    // After a booking only that position is recomputed, and of the section only its financing.
    store->update(fiplapos, b2, {{fiplapos.gebucht, 7_eur}});
    // Two more marks that the recomputation after a booking must leave alone: the planned cost and
    // the last financing year.
    store->update(bgabschnitte, section,
                  {{bgabschnitte.sollkosten, 5_eur}, {bgabschnitte.fijende, 2100}});
    sectionBooking(b, approved, Korrektur, 40_eur);
    projRefNachBu(*store, b);
    EXPECT_EQ(amounts(fiplapos, b), (Amounts{5_eur, 400_eur, 1_eur, 5_eur, 100_eur, 40_eur}));
    // The plan adds up the fresh 100 of b and the stored 7 of b2.
    EXPECT_EQ(amounts(fiplakopf, approved),
              (Amounts{10_eur, 500_eur, 2_eur, 10_eur, 107_eur, {}, 40_eur}));
    // Corrections are now 30 + 40 = 70 and payouts 540 + 107 = 647; the planned cost of 5 is
    // untouched. The project has this one section and must show the same.
    const Amounts afterBooking{5_eur, {}, 1'800_eur, 70_eur, 647_eur, {}};
    EXPECT_EQ(amounts(bgabschnitte, section, 6), afterBooking);
    EXPECT_EQ(years(bgabschnitte, section), (std::vector{2026, 2027, 1999, 2100}));
    EXPECT_EQ(amounts(bgprojekte, sample.projectId, 6), afterBooking);
    EXPECT_EQ(years(bgprojekte, sample.projectId), (std::vector{2026, 2027, 1999, 2100}));

    // After an invoice the positions count as stored, the years come from them, and nothing
    // stands in for the planned cost.
    store->update(bgabschnitte, section, {{bgabschnitte.sollkosten, 0_eur}});
    refBauabschnitt(*store, section);
    EXPECT_EQ(amounts(bgabschnitte, section, 6), (Amounts{{}, {}, 1'800_eur, 70_eur, 647_eur, {}}));
    // 2020 and 2030 are the outermost years of the positions. The empty plan's 1999 drops out, as
    // it has no position.
    EXPECT_EQ(years(bgabschnitte, section), (std::vector{2026, 2027, 2020, 2030}));
}

TEST_P(SumsTest, WithoutPlansOrCostPositionsASectionKeepsOnlyThisYearAndItsEnteredCost)
{
    // Sets years that nothing in the section supports, so that each recomputation has to replace
    // them and cannot pass by leaving them alone.
    const auto spoilYears = [&] {
        store->update(bgabschnitte, section,
                      {{bgabschnitte.fijstart, 2010}, {bgabschnitte.fijende, 2040}});
    };
    spoilYears();
    // There is no plan behind this amount, so the recomputation must clear it.
    store->update(bgabschnitte, section, {{bgabschnitte.genehmigt, 5_eur}});
    sumBauabschnitt(*store, section);
    EXPECT_EQ(years(bgabschnitte, section), (std::vector{2026, 2027, 2026, 2026}));
    EXPECT_EQ(amounts(bgabschnitte, section, 6), (Amounts{10'000_eur, {}, {}, {}, {}, {}}));
    for (const bool withEmptyPlan : {false, true}) {
        // An empty plan from 1999 must change nothing here, because refBauabschnitt takes the
        // years from positions.
        if (withEmptyPlan)
            plan(0, Vorschlag, false);
        spoilYears();
        refBauabschnitt(*store, section);
        EXPECT_EQ(years(bgabschnitte, section), (std::vector{2026, 2027, 2026, 2026}));
    }

    // With cost positions recorded but none there, an invoice leaves no planned cost, while the
    // plan form keeps the entered one.
    sample.recordCosts(true);
    refBauabschnitt(*store, section);
    EXPECT_EQ(amounts(bgabschnitte, section, 1), (Amounts{{}}));
    store->update(bgabschnitte, section, {{bgabschnitte.sollkosten, 3_eur}});
    sumBauabschnitt(*store, section);
    EXPECT_EQ(amounts(bgabschnitte, section, 1), (Amounts{3_eur}));
}

TEST_P(SumsTest, OnlyTheBoundedProjectTotalsSkipEachImplausibleYear)
{
    // The two sections mix plausible and implausible years within one row, so skipping whole rows
    // would give a different result from skipping single years.
    store->update(bgabschnitte, sample.addSection("Schiff", 50_eur),
                  {{bgabschnitte.beginn, 2300},
                   {bgabschnitte.ende, 2250},
                   {bgabschnitte.fijstart, 2201},
                   {bgabschnitte.fijende, 2199}});
    store->update(bgabschnitte, section,
                  {{bgabschnitte.beginn, 2201},
                   {bgabschnitte.ende, 2025},
                   {bgabschnitte.fijstart, 2202},
                   {bgabschnitte.fijende, 2024}});
    // Small distinct values that no section has: where one of them survives, no year was accepted.
    store->update(bgprojekte, sample.projectId,
                  {{bgprojekte.beginn, 1},
                   {bgprojekte.ende, 2},
                   {bgprojekte.fijstart, 3},
                   {bgprojekte.fijende, 4}});
    sumProjekt(*store, sample.projectId);
    // 2199 is the only year accepted. All beginnings are too late, and of the ends both 2250 and
    // 2025 are skipped, so 1, 2 and 3 stay.
    EXPECT_EQ(years(bgprojekte, sample.projectId), (std::vector{1, 2, 3, 2199}));
    projektSummen(*store, sample.projectId);
    // Plain minimum of the beginnings and maximum of the ends, without limits. This can leave a
    // financing that starts in 2201 and ends in 2199.
    EXPECT_EQ(years(bgprojekte, sample.projectId), (std::vector{2201, 2250, 2201, 2199}));
}

TEST_P(SumsTest, TheNeedCountsReservedAndApprovedPlansLessTheCorrectionsOfApprovedOnes)
{
    // These two play no part until recordCosts(true) below; up to then the section's own figures
    // count.
    sample.addCostPosition(100_eur, 0_eur);
    sample.addCostPosition(100_eur, -5_eur);
    for (const auto& [status, reserved, approved, corrected] :
         {std::tuple{Genehmigt, false, 900_eur, 100_eur},
          {Planung, true, 50_eur, 7_eur},
          {Planung, false, 5'000_eur, 0_eur},
          {Vorschlag, true, 3'000_eur, 0_eur}}) {
        // The amounts go straight into the plan heads without any positions, so the need has to be
        // read from the heads.
        store->update(fiplakopf, plan(0, status, reserved),
                      {{fiplakopf.genehmigt, approved}, {fiplakopf.korrektur, corrected}});
    }
    // Planned 10,000, financed 900 - 100 + 50.
    EXPECT_EQ(getAktFinBedarf(*store, section), 9'150_eur);
    store->update(bgabschnitte, section, {{bgabschnitte.istkosten, 300_eur}});
    // The actual 300 replaces the planned 10,000, while the financing stays at 900 - 100 + 50 =
    // 850. The correction of 7 on the reserved plan is not deducted.
    EXPECT_EQ(getAktFinBedarf(*store, section), 300_eur - 850_eur);
    // A cost position without actual cost counts as planned, one with a negative actual not at all.
    sample.recordCosts(true);
    // The section's own 300 no longer counts now that its cost positions do.
    EXPECT_EQ(getAktFinBedarf(*store, section), 100_eur - 850_eur);
}

} // namespace
} // namespace fondara
