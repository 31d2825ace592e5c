/*
 * Collects new rows by base table until flush() writes them, and keeps the last keys and the
 * library entries in memory, so that the store is asked only once for each. Dates are drawn from
 * the dice, moved off the weekend and then capped at today.
 */
#include "example/workshop.h"

#include "base/clock.h"

namespace fondara::example {

namespace {

QDate workingDay(QDate day)
{
    // Saturday moves on by 8 - 6 = 2 days, Sunday by 1.
    return day.dayOfWeek() > Qt::Friday ? day.addDays(8 - day.dayOfWeek()) : day;
}

} // namespace

Workshop::Workshop(Store& store, const Scale& scale, quint64 seed)
    : store(store)
    , scale(scale)
    , dice(seed)
    , today(Clock::today())
{}

Row& Workshop::add(Row row)
{
    // A deque leaves references to its elements valid while more are appended, and callers hold on
    // to them.
    return m_pending[row.relation().baseTable()].emplace_back(std::move(row));
}

Row Workshop::draft(const Table& table, const Assignments& values)
{
    Row row = store.newRow(table, values);
    row.set(table.keyColumn(), nextKey(table));
    return row;
}

int Workshop::nextKey(const Table& table)
{
    const auto [last, isNew] = m_lastKeys.try_emplace(table.keySequence());
    // The first use of a sequence starts from the highest stored key: 41 there gives 42 here.
    if (isNew)
        last->second = store.value(from(table), maximum(table.keyColumn()));
    return ++last->second;
}

void Workshop::flush()
{
    for (auto& [table, rows] : std::exchange(m_pending, {}))
        store.insertAll(*table, {std::move_iterator(rows.begin()), std::move_iterator(rows.end())});
}

int Workshop::entry(const db::LibraryTable& library, const QString& title)
{
    int& key = m_entries[{&library, title}];
    if (key == 0)
        key = store.value(from(library).where(library.titel == title), library.lfdnr);
    if (key == 0)
        key = add(library, {{library.titel, title}}).key();
    return key;
}

QDate Workshop::dayIn(int year)
{
    if (year > thisYear())
        return dayBefore(today, 5, 90);
    // On day 8 of this year lastDay is 6; the least is then lowered to 6 too, so that it does not
    // exceed the most.
    const int lastDay = year == thisYear() ? today.dayOfYear() * 3 / 4 : 280;
    return dayAfter(QDate(year, 1, 1), std::min(10, lastDay), lastDay);
}

QDate Workshop::dayAfter(QDate day, int leastDays, int mostDays)
{
    return std::min(workingDay(day.addDays(dice.between(leastDays, mostDays))), today);
}

QDate Workshop::dayBefore(QDate day, int leastDays, int mostDays)
{
    // From 5 to 90 days before becomes from -90 to -5 days after.
    return dayAfter(day, -mostDays, -leastDays);
}

} // namespace fondara::example
