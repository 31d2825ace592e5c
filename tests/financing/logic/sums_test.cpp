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
    std::vector<int> years(const TotalsTable& table, int key) const
    {
        const Row stored = row(table, key);
        return {stored[table.beginn], stored[table.ende], stored[table.fijstart],
                stored[table.fijende]};
    }

    const int section = sample.sectionId;
};
ON_BOTH_ENGINES(SumsTest);

TEST_P(SumsTest, APositionCountsOnlyValidBookingsOfTheKindsThatItsPlanCallsFor)
{
    const int plan = sample.addPlan(Genehmigt, {{sample.baufonds, 1'000_eur}});
    const int position = sample.position(plan, sample.baufonds);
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

    for (const auto& [status, reserved, approved, inSection] :
         {std::tuple{Abgerechnet, false, 1'000_eur, 1'000_eur},
          {Planung, true, 600_eur, 600_eur},
          {Planung, false, 123_eur, 0_eur}}) {
        store->update(fiplakopf, plan,
                      {{fiplakopf.status, status}, {fiplakopf.reserviert, reserved}});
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
    store->update(bgabschnitte, section, {{bgabschnitte.sollkosten, 0_eur}});
    sumBauabschnitt(*store, section);
    EXPECT_EQ(amounts(bgabschnitte, section, 4), (Amounts{400_eur, {}, 500_eur, 100_eur}));
    EXPECT_EQ(years(bgabschnitte, section), (std::vector{2026, 2027, 2023, 2026}));

    const int second = sample.addSection("Schiff", 50_eur);
    store->update(bgabschnitte, second, {{bgabschnitte.beginn, 0}, {bgabschnitte.ende, 2200}});
    sumProjekt(*store, sample.projectId);
    EXPECT_EQ(years(bgprojekte, sample.projectId), (std::vector{0, 2027, 2023, 2026}));
    EXPECT_EQ(row(bgprojekte, sample.projectId)[bgprojekte.anzba], 2);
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
    for (const Money amount : {100.10_eur, 200.20_eur})
        store->insert(bpbakst, {{bpbakst.kstpos_id, cost}, {bpbakst.betrag, amount}});

    for (const auto& [positions, invoices, expected] :
         {std::tuple{false, false, Amounts{10'000_eur, {}, 66_eur, {}, {}, {}}},
          {true, false, Amounts{800_eur, 300_eur, 66_eur, {}, {}, 100_eur}},
          {true, true, Amounts{800_eur, 300_eur, 66_eur, {}, {}, 300.30_eur}}}) {
        sample.recordCosts(positions, invoices);
        refBauabschnitt(*store, section);
        EXPECT_EQ(amounts(bgabschnitte, section, 6), expected);
        EXPECT_EQ(row(bgabschnitte, section)[bgabschnitte.fijende], 2028);
        sumBauabschnitt(*store, section);
        EXPECT_EQ(amounts(bgabschnitte, section, 6), expected);
    }
    EXPECT_EQ(amounts(bgprojekte, sample.projectId, 1), Amounts{10'000_eur});
    EXPECT_EQ(amounts(bgabschnitte, sample.addSection("Schiff", 7_eur), 1), Amounts{7_eur});
}

TEST_P(SumsTest, TheNeedTakesActualCostsWhereThereAreAny)
{
    sample.addPlan(Planung, {{sample.baufonds, 600_eur}});
    store->update(bgabschnitte, section, {{bgabschnitte.istkosten, 400_eur}});
    EXPECT_EQ(getAktFinBedarf(*store, section), -200_eur);

    sample.recordCosts(true);
    sample.addCostPosition(500_eur);
    sample.addCostPosition(300_eur, 350_eur);
    sample.addCostPosition(900_eur, -1_eur);
    EXPECT_EQ(getAktFinBedarf(*store, section), 250_eur);
}

TEST_P(SumsTest, APhaseInheritsTheOverrunOfTheOneBefore)
{
    sample.recordCosts(true);
    const int first = sample.addCostPosition(100_eur, 80_eur);
    const int second = sample.addCostPosition(300_eur, {}, 1);
    EXPECT_EQ(holBaPhasenKst(*store, section, 1), 300_eur);
    store->update(bagewerke, first, {{bagewerke.istkosten, 120_eur}});
    EXPECT_EQ(holBaPhasenKst(*store, section, 1), 320_eur);
    EXPECT_EQ(holFiSumme(*store, section, 0), 100_eur);

    store->update(bagewerke, first, {{bagewerke.status, Kostenstatus::Abgerechnet}});
    const int main = sample.addPlan(Genehmigt, {{sample.baufonds, 100_eur}});
    const int followUp = sample.addPlan(Vorschlag, {});
    EXPECT_EQ(holFiSumme(*store, section, 0), 120_eur);
    EXPECT_EQ(getFinBetrag(*store, main, 0), 120_eur);
    EXPECT_EQ(getFinBetrag(*store, followUp, 1), 300_eur);
    store->remove(bagewerke, second);
    EXPECT_EQ(getFinBetrag(*store, main, 0), 100_eur);
    EXPECT_EQ(getFinBetrag(*store, followUp, 1), 20_eur);
}

} // namespace
} // namespace fondara
