/*
 * Runs queries and turns their records into rows. The row readers all pass through read(), which
 * picks one output term for each field of the relation, and records() then sends the statement to
 * the connection. When a statement fails inside a transaction, records() and eachRecord() mark the
 * store as spoilt, and commitLevel() then throws instead of committing.
 */
#include "store/connection.h"
#include "store/store.h"

namespace fondara {

namespace {

bool isWorkColumn(const Field& field)
{
    // Such a column has nothing to be selected from, so read() puts its declared initial value
    // into the query as a literal.
    return !field.declaration().source.isSet() && field.relation().baseTable() != &field.relation();
}

/// What a relation reads in place of a column that it withholds.
Term withheld(const Field& field)
{
    // The cast is unchecked, so only text columns may be withheld. The reader learns that
    // something is stored but not what: "abc" arrives as "*", an empty text stays empty.
    const Expr<QString> stored(static_cast<const Column<QString>&>(field));
    return choose(orEmpty(stored) != constant(QString()), constant(QString("*")),
                  constant(QString()));
}

std::optional<Row> onlyRow(std::vector<Row> rows)
{
    // Further rows would be dropped silently, so callers ask by key or with a limit of 1.
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
}

/// In the relation's order, ties by key: the engines promise no order of their own.
std::vector<Row> ordered(std::vector<Row> rows, const Relation& relation)
{
    // This sort has to come before sortRows(), which decides the final order.
    if (relation.baseTable() && !std::ranges::is_sorted(rows, {}, &Row::key))
        std::ranges::stable_sort(rows, {}, &Row::key);
    sortRows(rows, relation.order());
    return rows;
}

} // namespace

Records Store::records(const Select& query, const std::vector<Term>& outputs)
{
    std::vector<Type> types;
    for (const Term& output : outputs)
        types.push_back(output.type());
    try {
        return m_connection->run(m_connection->sql().select(query, outputs), types);
    } catch (const StoreError&) {
        // PostgreSQL has now given up the transaction, and would answer a commit by rolling back.
        m_isSpoilt = inTransaction();
        throw;
    }
}

void Store::eachRecord(const Select& query, const std::vector<Term>& outputs,
                       const std::function<void(const std::vector<Value>&)>& each)
{
    std::vector<Type> types;
    for (const Term& output : outputs)
        types.push_back(output.type());
    try {
        m_connection->stream(m_connection->sql().select(query, outputs), types, each);
    } catch (const StoreError&) {
        // Marked for the same reason as in records().
        m_isSpoilt = inTransaction();
        throw;
    }
}

std::vector<Row> Store::read(const Relation& relation, const Select& query)
{
    std::vector<Term> outputs;
    // The terms follow the order of fields(), since a record carries no names, just values in the
    // order of the outputs.
    for (const Field* field : relation.fields()) {
        if (relation.withholds(*field))
            outputs.push_back(withheld(*field));
        else
            outputs.push_back(isWorkColumn(*field) ? Term::literal(
                                  field->fitted(field->declaration().initial), field->type())
                                                   : Term(*field));
    }
    Records found = records(query, outputs);
    std::vector<Row> rows;
    rows.reserve(found.size());
    for (std::vector<Value>& record : found)
        rows.emplace_back(relation, std::move(record));
    return rows;
}

std::vector<Row> Store::rows(const Table& table, const Predicate& where)
{
    return ordered(read(table, from(table).where(where)), table);
}

std::vector<Row> Store::rows(const View& view, const Selection& parameters, const Predicate& where)
{
    return ordered(read(view, view.rows(parameters).where(where)), view);
}

std::vector<Row> Store::rows(const Select& query)
{
    // The rows keep the query's order; sorting them by the relation's order here would undo an
    // orderBy().
    return read(query.table(), query);
}

std::optional<Row> Store::find(const Table& table, int key)
{
    return onlyRow(rows(from(table).where(table.keyColumn() == key)));
}

std::optional<Row> Store::first(const Table& table, const Predicate& where)
{
    // Without the order by key, the limit could pick any of the matching rows.
    return onlyRow(rows(from(table).where(where).orderBy({table.keyColumn()}).limit(1)));
}

int Store::count(const Table& table, const Predicate& where)
{
    return value(from(table).where(where), countRows());
}

bool Store::any(const Table& table, const Predicate& where)
{
    return any(from(table).where(where));
}

bool Store::any(const Select& query)
{
    // One record is enough to answer, so the engine need not find the rest.
    return !records(query.limit(1), {Term()}).empty();
}

} // namespace fondara
