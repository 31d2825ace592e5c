/*
 * Adds the root of the account tree and the budget years around today, then gives group accounts
 * and profiles their rows in the years just added. Both functions look for what is present before
 * they insert, so they can run again on a filled store.
 */
#include "accounts/tables/first_rows.h"

#include "accounts/tables/budget_year.h"
#include "accounts/tables/year_rows.h"
#include "base/clock.h"

namespace fondara {

using namespace db;

namespace {

// Both ends count: in 2024 the years run from 2019 to 2034, which makes 16.
constexpr int yearsBack = 5;
constexpr int yearsAhead = 10;

} // namespace

void addAccountsRows(Store& store)
{
    store.transaction([&] {
        const QString root = "1_00000000";
        if (!store.any(kvtree, kvtree.key == root))
            store.insert(
                kvtree,
                {{kvtree.key, root}, {kvtree.parent, "0"}, {kvtree.text, "Finanzierungskonten"}});
        addMissingBudgetYears(store);
    });
}

void addMissingBudgetYears(Store& store)
{
    store.transaction([&] {
        const std::vector<int> present = store.values(from(hhj), hhj.jahr);
        const int thisYear = Clock::today().year();
        std::vector<Row> missing;
        for (int year = thisYear - yearsBack; year <= thisYear + yearsAhead; ++year) {
            if (std::ranges::find(present, year) == present.end())
                missing.push_back(store.newRow(hhj, {{hhj.jahr, year},
                                                     {hhj.titel, QString::number(year)},
                                                     {hhj.von, QDate(year, 1, 1)},
                                                     {hhj.bis, QDate(year, 12, 31)}}));
        }
        // Leaves only the lambda. With no new year, the accounts get no rows from here either.
        if (missing.empty())
            return;
        // The years must be stored first, because the two calls below select from `hhj`; the keys
        // that come back limit them to the added years.
        const Predicate added = in(hhj.jahr, store.insertAll(hhj, std::move(missing)));
        addGroupYears(store, added);
        addProfileYears(store, added);
    });
}

} // namespace fondara
