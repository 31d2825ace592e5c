/*
 * Gives the tests of the money rules a sample project, short ways to read stored rows, and
 * snapshots and statement counts to compare before and after a command.
 */
#pragma once

#include "financing/logic/cancellation.h"
#include "financing/logic/plans.h"
#include "financing/logic/sums.h"
#include "financing/tables/financing_views.h"
#include "store/statistics.h"
#include "support/booking_text.h"
#include "support/data_test.h"
#include "support/sample_project.h"

namespace fondara {

using Amounts = std::vector<Money>;

class MoneyTest : public DataTest
{
protected:
    // The statistics outlive the test, so a hook left in them would also fire in the next one.
    ~MoneyTest() override { statistics().beforeStatement = {}; }

    Row row(const Table& table, int key) const { return store->find(table, key).value(); }

    /// `betrag1`, `betrag2` and so on, as far as the table has them.
    Amounts amounts(const Table& table, int key, int count = 7) const
    {
        const Row stored = row(table, key);
        Amounts all;
        // A number without a field is skipped, so the result is shorter for tables with fewer
        // amounts.
        for (int number = 1; number <= count; ++number) {
            if (const Field* field = table.findField("betrag" + QString::number(number)))
                all.push_back(stored.value(*field).as<Money>());
        }
        return all;
    }

    QString bookings(const db::BookingLog& log) const { return bookingsText(*store, log); }

    /// All that the money rules write.
    std::vector<Row> everything() const
    {
        std::vector<Row> all;
        for (const Table* table : std::initializer_list<const Table*>{
                 &db::bgprojekte, &db::bgabschnitte, &db::fiplakopf, &db::fiplapos, &db::bpba,
                 &db::bpktoprofil, &db::hhj_fma})
            std::ranges::copy(store->rows(*table), std::back_inserter(all));
        return all;
    }

    static qint64 statementsOf(const std::function<void()>& work)
    {
        // The difference of a running counter, so whatever else work reads is counted too.
        const qint64 before = statistics().statements;
        work();
        return statistics().statements - before;
    }

    // Built from the store of the base class, and ready before the members of derived fixtures,
    // which use it in their initialisers.
    SampleProject sample{*store};
};

} // namespace fondara
