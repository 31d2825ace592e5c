#pragma once

#include "example/dice.h"
#include "shell/tables/library.h"
#include "store/store.h"

#include <deque>

namespace fondara::example {

/// How much of everything one size has.
struct Scale
{
    int provostships;
    int deaneries;
    int objectsPerParish;
    int objects;
    int projects;
    int profiles;
    int yearsBack;
    int clerks;
    int objectsInDetail; ///< these have areas, and their plans need reports
};

/// What all parts of the generator work with. Rows get their keys here and are stored in bulk, so
/// that they can name each other and take their totals without a statement being run.
class Workshop
{
public:
    Workshop(Store& store, const Scale& scale, quint64 seed);

    Store& store;
    const Scale scale;
    Dice dice;
    const QDate today;

    /// A row with its key. It can be changed until the next flush().
    Row& add(const Table& table, const Assignments& values) { return add(draft(table, values)); }
    Row& add(Row row);
    /// A row with its key, which is stored only once it has been added.
    Row draft(const Table& table, const Assignments& values);
    void flush();

    /// The key of the library's entry with this title; one that is missing is added.
    int entry(const db::LibraryTable& library, const QString& title);

    int thisYear() const { return today.year(); }
    int firstYear() const { return thisYear() - scale.yearsBack; }

    // Working days. None is later than today.
    QDate dayIn(int year);
    QDate dayAfter(QDate day, int leastDays, int mostDays);
    QDate dayBefore(QDate day, int leastDays, int mostDays);

private:
    int nextKey(const Table& table);

    std::map<QString, int> m_lastKeys;
    std::map<const Table*, std::deque<Row>> m_pending;
    std::map<std::pair<const Table*, QString>, int> m_entries;
};

template<class T>
void raise(Row& row, const Column<T>& total, const std::type_identity_t<T>& amount)
{
    row.set(total, row[total] + amount);
}

} // namespace fondara::example
