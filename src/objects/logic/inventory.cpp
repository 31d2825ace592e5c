/*
 * Prices estimate and inventory rows, totals them, prefills new ones and spreads costs over years.
 * Both totals add row costs that are already rounded, so they agree with the sum of the single
 * rows. For the yearly view, actionYears gives the first and last year that a SpreadRow can carry
 * into spreadByYear, and sumOfYears adds up its result.
 */
#include "objects/logic/inventory.h"

#include "objects/tables/inventory_views.h"

#include <map>

namespace fondara {

using namespace db;
using arithmetic::divideRounded;
using arithmetic::Wide;

namespace {

constexpr qint64 percent = 100;
// Must match the size of kstkg in YearCosts, whose at() throws beyond it.
constexpr int hundreds = 7;

} // namespace

Money estimateCost(const Row& row)
{
    // The first factor is Wide, so the whole product is computed in that type and is not cut to 64
    // bits. A price of 10.00 with menge 3, faktor 120 and mengedef 50 gives 18.00.
    const Wide product = Wide(row[bkkstsch.ehpreis].scaled()) * row[bkkstsch.menge].scaled()
                         * row[bkkstsch.faktor] * row[bkkstsch.mengedef];
    return Money::fromScaled(divideRounded(product, Wide(Decimal::scale) * percent * percent));
}

Money inventoryCost(const InventoryTable& table, const Row& row)
{
    const Wide product =
        Wide(row[table.ehpreis].scaled()) * row[table.menge].scaled() * row[table.faktor].scaled();
    // Here faktor is a Decimal like menge and not a percentage, hence the scale divided out twice.
    return Money::fromScaled(divideRounded(product, Wide(Decimal::scale) * Decimal::scale));
}

Money estimateTotal(Store& data, int objnr, int bkId)
{
    Predicate rows = bkkstsch.obj_id == objnr;
    // Without a body the condition is left off, so the rows of all bodies count. In inventoryTotal
    // an id of 0 is compared like any other and finds only rows that hold 0.
    if (bkId > 0)
        rows = rows && bkkstsch.bk_id == bkId;
    Money total;
    for (const Row& row : data.rows(bkkstsch, rows))
        total += estimateCost(row);
    return total;
}

Money inventoryTotal(Store& data, const InventoryTable& table, const Column<int>& partId, int objnr,
                     int id)
{
    Money total;
    for (const Row& row : data.rows(table, table.obj_id == objnr && partId == id))
        total += inventoryCost(table, row);
    return total;
}

std::pair<int, int> actionYears(int year, int beginn, int dauer)
{
    const int first = year + beginn;
    // The first year counts as part of the period: year 2024, beginn 2 and dauer 3 give 2026 to
    // 2028.
    return {first, dauer > 0 ? first + dauer - 1 : first};
}

std::pair<int, int> actionYearsOf(Store& data, const QDate& datum, int hzrId)
{
    const std::optional<Row> period = data.find(lib_hzr, hzrId);
    if (!period)
        return {0, 0};
    // Without a valid date the years are counted from 0, so the same period gives 2 to 4.
    return actionYears(datum.isValid() ? datum.year() : 0, (*period)[lib_hzr.beginn],
                       (*period)[lib_hzr.dauer]);
}

Assignments newEstimateRow(const Row& costGroup, int bkId)
{
    return {{bkkstsch.kgrp_id, costGroup.key()},
            {bkkstsch.bk_id, bkId},
            {bkkstsch.titel, costGroup[kgdin276.titel].trimmed().left(bkkstsch.titel.width())},
            {bkkstsch.eh_id, costGroup[kgdin276.eh_id]},
            {bkkstsch.ehpreis, costGroup[kgdin276.ehprsmid]}};
}

Assignments newInventoryRow(const Row& plantClass, const Column<int>& partId, int id)
{
    // partId must belong to an inventory table; with a column of another kind of table the cast
    // throws std::bad_cast.
    const auto& table = dynamic_cast<const InventoryTable&>(*partId.relation().baseTable());
    return {{partId, id},
            {table.ak_id, plantClass.key()},
            {table.eh_id, plantClass[kgdin276ak.eh_id]},
            {table.ehpreis, plantClass[kgdin276ak.ehprsmid]}};
}

std::vector<YearCosts> spreadByYear(const std::vector<SpreadRow>& rows)
{
    std::map<int, YearCosts> years;
    const auto add = [&](int year, int hundred, qint64 euros) {
        YearCosts& costs = years[year];
        costs.jahr = year;
        if (hundred >= 1 && hundred <= hundreds)
            costs.kstkg.at(hundred - 1) += euros;
        costs.geskst += euros;
    };
    for (const SpreadRow& row : rows) {
        // Cost group 334 gives 3 and is added to kstkg[2].
        const int hundred = row.kgrp / 100;
        // A period that ends before it begins counts as one year, which also keeps the divisor
        // above 0.
        const int span = row.hzrmax > row.hzrmin ? 1 + row.hzrmax - row.hzrmin : 1;
        // 1000.00 over three years gives 333 for each, 999 in all.
        const qint64 share = divideRounded(row.cost.scaled(), Wide(Money::scale) * span);
        for (int year = row.hzrmin; year < row.hzrmin + span; ++year)
            add(year, hundred, share);
    }
    std::vector<YearCosts> spread;
    for (const auto& [year, costs] : years)
        spread.push_back(costs);
    return spread;
}

YearCosts sumOfYears(const std::vector<YearCosts>& years)
{
    // jahr stays 0, as the sum belongs to no single year.
    YearCosts sum;
    for (const YearCosts& year : years) {
        for (int hundred = 0; hundred < hundreds; ++hundred)
            sum.kstkg.at(hundred) += year.kstkg.at(hundred);
        sum.geskst += year.geskst;
    }
    return sum;
}

} // namespace fondara
