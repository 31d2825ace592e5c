/*
 * Checks the costing of estimates and inventory, the years in which costs fall, and the catalogue
 * of cost groups. Rows are priced alone, then totals add such prices per body, room or object;
 * action periods become a first and a last year, and spreadByYear divides amounts over them. The
 * catalogue tests rely on the groups that a new database already holds and look them up by number,
 * not by key.
 */
#include "objects/logic/inventory.h"

#include "objects/tables/din276_rows.h"
#include "objects/tables/inventory.h"
#include "shell/logic/loesch_freigabe.h"
#include "shell/tables/libraries.h"
#include "support/data_test.h"

namespace fondara {
namespace {

using namespace db;

using InventoryTest = DataTest;
ON_BOTH_ENGINES(InventoryTest);

TEST_P(InventoryTest, TheEstimateMultipliesTwoPercentagesAndTheInventoryAFactor)
{
    const Row estimate = store->newRow(bkkstsch, {{bkkstsch.ehpreis, 123.45_eur},
                                                  {bkkstsch.menge, 10.5_dec},
                                                  {bkkstsch.faktor, 80},
                                                  {bkkstsch.mengedef, 50}});
    // 123,45 × 10,5 × 0,8 × 0,5 = 518,49
    EXPECT_EQ(estimateCost(estimate), 518.49_eur);
    Row none = estimate;
    // A factor of 0 is taken at its word and gives no cost; it is not read as an unset 100.
    none.set(bkkstsch.faktor, 0);
    EXPECT_EQ(estimateCost(none), 0_eur);

    // Here faktor is a plain multiplier and mengedef does not count: 80 × 12.5 × 1.25 = 1250,
    // whatever the 40.
    const Row inventory = store->newRow(bestand_gs, {{bestand_gs.ehpreis, 80_eur},
                                                     {bestand_gs.menge, 12.5_dec},
                                                     {bestand_gs.faktor, 1.25_dec},
                                                     {bestand_gs.mengedef, 40_dec}});
    EXPECT_EQ(inventoryCost(bestand_gs, inventory), 1250_eur);
}

TEST_P(InventoryTest, TotalsCountTheRowsOfTheirBodyOrOfTheWholeObject)
{
    // With quantity 1 and both percentages at 100 a row costs just its price. Each price fills its
    // own decimal place, so a total shows which rows went into it.
    const auto add = [&](int objnr, int body, Money price) {
        store->insert(bkkstsch, {{bkkstsch.obj_id, objnr},
                                 {bkkstsch.bk_id, body},
                                 {bkkstsch.ehpreis, price},
                                 {bkkstsch.menge, 1_dec},
                                 {bkkstsch.faktor, 100},
                                 {bkkstsch.mengedef, 100}});
    };
    add(7, 0, 10_eur);
    add(7, 1, 200_eur);
    add(7, 2, 3000_eur);
    add(8, 1, 40000_eur);
    EXPECT_EQ(estimateTotal(*store, 7, 1), 200_eur);
    // Body 0 stands for the whole object: 10 + 200 + 3000, including the row without a body.
    EXPECT_EQ(estimateTotal(*store, 7, 0), 3210_eur);

    store->insert(bestand_rm, {{bestand_rm.obj_id, 7},
                               {bestand_rm.rm_id, 5},
                               {bestand_rm.ehpreis, 10_eur},
                               {bestand_rm.menge, 3_dec},
                               {bestand_rm.faktor, 2_dec}});
    EXPECT_EQ(inventoryTotal(*store, bestand_rm, bestand_rm.rm_id, 7, 5), 60_eur);
    EXPECT_EQ(inventoryTotal(*store, bestand_rm, bestand_rm.rm_id, 7, 6), 0_eur);
}

TEST_P(InventoryTest, TheActionPeriodCountsFromTheYearOfTheRow)
{
    // The period starts in 2026 + 2 = 2028 and that year counts, so three years end in 2030; a
    // length of 0 still gives one year.
    EXPECT_EQ(actionYears(2026, 2, 3), std::pair(2028, 2030));
    EXPECT_EQ(actionYears(2026, 2, 0), std::pair(2028, 2028));
    const int period =
        store->insert(lib_hzr, {{lib_hzr.titel, "bald"}, {lib_hzr.beginn, 1}, {lib_hzr.dauer, 2}});
    EXPECT_EQ(actionYearsOf(*store, QDate(2025, 6, 1), period), std::pair(2026, 2027));
    // No period gives the years 0 and 0, the form in which spreadByYear takes a row without one.
    EXPECT_EQ(actionYearsOf(*store, QDate(2025, 6, 1), 0), std::pair(0, 0));
}

TEST_P(InventoryTest, CostsSpreadOverTheYearsInWholeEuros)
{
    const std::vector<SpreadRow> rows{
        {2027, 2029, 334, 1000_eur}, // a third each, rounded as it is added
        {2027, 2027, 410, 250.50_eur},
        {2032, 2032, 800, 99.49_eur}, // outside the hundreds: only in the total
        {0, 0, 531, 10_eur},          // no action period
    };
    // The hundred of the cost group, less one, picks the column: 334 goes to kstkg[2]. Each year's
    // share is rounded by itself, 1000 / 3 giving 333, so three years come to 999. Only years with
    // costs appear, in ascending order.
    const std::vector<YearCosts> years = spreadByYear(rows);
    std::vector<std::tuple<int, qint64, qint64, qint64, qint64>> shown;
    for (const YearCosts& year : years)
        shown.emplace_back(year.jahr, year.kstkg[2], year.kstkg[3], year.kstkg[4], year.geskst);
    EXPECT_EQ(shown, (decltype(shown){{0, 0, 0, 10, 10},
                                      {2027, 333, 251, 0, 584},
                                      {2028, 333, 0, 0, 333},
                                      {2029, 333, 0, 0, 333},
                                      {2032, 0, 0, 0, 99}}));
    const YearCosts sum = sumOfYears(years);
    // 1359 is 10 + 584 + 333 + 333 + 99, so it includes the 99 of group 800, which no column
    // holds.
    EXPECT_EQ(std::tuple(sum.kstkg[2], sum.kstkg[3], sum.geskst), std::tuple(999, 251, 1359));
}

TEST_P(InventoryTest, AFreshCatalogueHasEveryGroupBelowItsParent)
{
    // All numbers are collected first, so that the parent check does not depend on the order of
    // the rows.
    std::set<int> numbers;
    for (const Row& group : store->rows(kgdin276))
        numbers.insert(group[kgdin276.kgrp]);
    for (const int hundred : {100, 200, 300, 400, 500, 600, 700})
        EXPECT_TRUE(numbers.contains(hundred)) << hundred;
    for (const Row& group : store->rows(kgdin276)) {
        const int kgrp = group[kgdin276.kgrp];
        const int level = group[kgdin276.kgebene];
        EXPECT_EQ(level, kgrp % 100 == 0 ? 1 : kgrp % 10 == 0 ? 2 : 3) << kgrp;
        // 331 needs 330 above it, and 330 needs 300; the integer division cuts off the last
        // digits.
        EXPECT_TRUE(level == 1 || numbers.contains(level == 2 ? kgrp / 100 * 100 : kgrp / 10 * 10))
            << kgrp;
        EXPECT_EQ(group[kgdin276.kstgrp], costGroupText(kgrp, group[kgdin276.titel]));
    }
    EXPECT_EQ(store->first(kgdin276, kgdin276.kgrp == 331).value()[kgdin276.kstgrp],
              "331 Tragende Außenwände");
    EXPECT_TRUE(store->any(kgdin276aa));
    EXPECT_TRUE(store->any(lib_hzr, lib_hzr.dauer > 1));
    // A second run adds nothing.
    const int groups = store->count(kgdin276);
    addCatalogueRows(*store);
    EXPECT_EQ(store->count(kgdin276), groups);
}

TEST_P(InventoryTest, ACatalogueEntryInUseCannotBeDeleted)
{
    const auto groupOf = [&](int kgrp) {
        return store->first(kgdin276, kgdin276.kgrp == kgrp).value().key();
    };
    const int plantClass = store->first(kgdin276ak, kgdin276ak.kg_id == groupOf(363)).value().key();
    const int unused = store->insert(kgdin276ak, {{kgdin276ak.kg_id, groupOf(369)}});
    // Takes away the catalogue rows that refer to this class, so that it counts as unused until
    // the bestand_rm row below is stored.
    store->remove(kgdin276aa, kgdin276aa.ak_id == plantClass);
    store->insert(bkkstsch, {{bkkstsch.kgrp_id, groupOf(395)}});

    const auto mayDelete = [&](const Relation& view, int key) {
        return bool(loeschFreigabe(*store, view, key));
    };
    EXPECT_FALSE(mayDelete(kgdin276v, groupOf(300))); // groups below it
    EXPECT_FALSE(mayDelete(kgdin276v, groupOf(360)));
    EXPECT_FALSE(mayDelete(kgdin276v, groupOf(363))); // plant classes
    EXPECT_FALSE(mayDelete(kgdin276v, groupOf(395))); // an estimate row
    EXPECT_TRUE(mayDelete(kgdin276v, groupOf(399)));
    EXPECT_TRUE(mayDelete(kgdin276akv, plantClass));
    // The class that could be deleted just before is now in use, so this row must not be added
    // earlier.
    store->insert(bestand_rm, {{bestand_rm.ak_id, plantClass}});
    EXPECT_FALSE(mayDelete(kgdin276akv, plantClass));
    EXPECT_TRUE(mayDelete(kgdin276akv, unused));
    EXPECT_EQ(loeschFreigabe(*store, kgdin276v, groupOf(300)).message(),
              "Dieser Datensatz ist noch mit einer Tabelle verknüpft und kann nicht gelöscht "
              "werden!");
}

} // namespace
} // namespace fondara
