#pragma once

// The rough cost estimate of an object by cost groups, its inventory by plant classes, and the
// spreading of the estimate over the years of the action periods.

#include "objects/tables/inventory.h"
#include "store/store.h"

namespace fondara {

/// An estimate row: ehpreis × menge × faktor % × mengedef %, rounded once to the cent.
Money estimateCost(const Row& row);
/// An inventory row: ehpreis × menge × faktor; the damaged share does not enter it.
Money inventoryCost(const db::InventoryTable& table, const Row& row);

/// Of the estimate rows of a body, or of all rows of the object for `bkId` 0.
Money estimateTotal(Store& data, int objnr, int bkId);
/// Of the inventory rows of one part: `partId` names a body (or 0, the object), a storey or a
/// room of `table`.
Money inventoryTotal(Store& data, const db::InventoryTable& table, const Column<int>& partId,
                     int objnr, int id);

/// The first and last year of an action period that begins `beginn` years after `year` and lasts
/// `dauer` years; a period of no length is its first year alone.
std::pair<int, int> actionYears(int year, int beginn, int dauer);
/// Those of a row, from its date and its action period in `lib_hzr`; 0 and 0 without one.
std::pair<int, int> actionYearsOf(Store& data, const QDate& datum, int hzrId);

/// What a new estimate row takes from its cost group; obj_id and datum come from the table.
Assignments newEstimateRow(const Row& costGroup, int bkId);
/// Likewise a new inventory row from its plant class, for a part of the table's kind.
Assignments newInventoryRow(const Row& plantClass, const Column<int>& partId, int id);

/// One row to spread over the years: its action period, cost group and cost.
struct SpreadRow
{
    int hzrmin = 0;
    int hzrmax = 0;
    int kgrp = 0;
    Money cost;
};

/// The whole-euro costs of one year: by cost-group hundred 100 to 700, and in all.
struct YearCosts
{
    int jahr = 0;
    std::array<qint64, 7> kstkg{};
    qint64 geskst = 0;

    bool operator==(const YearCosts&) const = default;
};

/// Spreads each row's cost evenly over the years of its action period. Every share is rounded to
/// whole euros as it is added, so the sums may differ a little from the exact total; a row of a
/// cost group outside 100 to 799 counts only in the total. The years come in ascending order, and
/// only those that get a share.
std::vector<YearCosts> spreadByYear(const std::vector<SpreadRow>& rows);

/// The sums of the columns over all years.
YearCosts sumOfYears(const std::vector<YearCosts>& years);

} // namespace fondara
