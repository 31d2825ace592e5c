/*
 * Inserts, updates and deletes rows, and hands the keys of the changed rows to record(). The
 * public methods do their work inside writing(), which opens a transaction if there is none and
 * marks an open one as spoilt when the work fails. Rows from memory are sent by insertRows() or
 * insertKeyedEach(), while statements that work on rows in the database go through runChange(),
 * which reads back the keys they touched. The counter behind new keys is in the database, and the
 * paths that store keys move it past them with takeKeys().
 */
#include "store/array_insert.h"
#include "store/connection.h"
#include "store/store.h"

#include <span>

namespace fondara {

namespace {

/// Longer statements gain nothing, and Qt prepares them slowly.
constexpr size_t valuesPerInsert = 900;
// The most rows that one array statement carries; 12000 rows take three statements.
constexpr size_t rowsPerArray = 5000;
/// An embedded engine's step gains little from more rows.
constexpr size_t maxRowsPerStep = 16;

bool assigns(const Assignments& values, const Field& field)
{
    // Fields are told apart by address, so an assignment must point to the table's own field
    // object.
    return std::ranges::any_of(values, [&](const Assignment& a) { return a.field == &field; });
}

// remove() follows these columns to the rows that have to go with their owner.
std::vector<const Field*> columnsOwnedBy(const Table& owner)
{
    std::vector<const Field*> owned;
    for (const Table* table : tablesIn(owner.place())) {
        std::ranges::copy_if(table->fields(), std::back_inserter(owned), [&](const Field* field) {
            return field->declaration().owner == &owner;
        });
    }
    return owned;
}

/// The key, and the columns that hold something else than their default in one of the rows. A
/// wide table such as a result holds mostly defaults, and each value named costs. What the schema
/// gives a column that an insert leaves out is its empty value, which a row does not hold.
std::vector<const Field*> filledFields(const Table& table, std::span<const Row> rows)
{
    // The rows must not be empty, as the first one gives the relation that the others are compared
    // with.
    const Relation& shape = rows.front().relation();
    // The bits of held() are numbered by position in the row's relation, so merging them means
    // something only if the rows share one relation. Otherwise each value is looked at.
    const bool isOneShape =
        std::ranges::all_of(rows, [&](const Row& row) { return &row.relation() == &shape; });
    Row::Held any{};
    for (const Row& row : rows) {
        for (size_t word = 0; word < any.size(); ++word)
            any[word] |= row.held()[word];
    }
    std::vector<const Field*> filled;
    for (const Field* field : table.fields()) {
        const auto isFilled = [&] {
            if (!isOneShape) {
                return std::ranges::any_of(rows, [&](const Row& row) {
                    return !row.value(*field).isEmptyOf(field->type());
                });
            }
            // Position 70, for example, is bit 6 of word 1.
            const auto position = size_t(shape.positionOf(*field));
            return ((any[position / 64] >> (position % 64)) & 1) != 0;
        };
        // The key is named even when no row fills it, so the list is not empty and insertRows()
        // can divide by its size.
        if (field->index() == 0 || isFilled())
            filled.push_back(field);
    }
    return filled;
}

// Binds the values row by row in the order of `fields`, so two rows of three fields give six
// values. Callers that step through rows use only the text, for which the number of rows matters
// and their values do not.
Sql insertStatement(Sql sql, const Table& table, const std::vector<const Field*>& fields,
                    std::span<const Row> rows)
{
    ((sql << "INSERT INTO ").name(table.name()) << " (").names(fields) << ") VALUES ";
    sql.list(rows, [&](const Row& row) {
        (sql << "(").list(fields, [&](const Field* field) { sql.bind(row.value(*field)); }) << ")";
    });
    return sql;
}

} // namespace

Row Store::newRow(const Table& table, const Assignments& values) const
{
    // This only builds the row; it takes no key and writes nothing.
    return Row::initial(table, *m_selection, values);
}

int Store::insert(const Table& table, const Assignments& values)
{
    return insertAll(table, {newRow(table, values)}).front();
}

/// Moves the table's sequence past `highestGiven` and then on by `count`; gives where it stands.
int Store::takeKeys(const Table& table, int count, int highestGiven)
{
    // One statement moves the counter and reads it, so two workplaces cannot draw the same keys.
    // With the counter at 10, a count of 3 and nothing given, it returns 13, and the caller owns
    // 11 to 13. If 20 was the highest key given, it returns 23. A count of 0 hands out nothing and
    // only lifts a counter that is too low.
    Sql sql = m_connection->sql();
    sql << "INSERT INTO fondara_keys VALUES (" << constant(table.keySequence()) << ", "
        << constant(highestGiven + count) << ") ON CONFLICT (name) DO UPDATE SET last = CASE "
        << "WHEN fondara_keys.last < " << constant(highestGiven) << " THEN excluded.last "
        << "ELSE fondara_keys.last + " << constant(count) << " END RETURNING last";
    return m_connection->run(sql, {Type::Integer})[0][0].as<int>();
}

std::vector<int> Store::insertAll(const Table& table, std::vector<Row> rows)
{
    std::vector<int> keys;
    if (rows.empty())
        return keys;
    writing([&] {
        // A key of 0 marks a row that still needs one; other rows keep theirs.
        const int wanted = int(std::ranges::count(rows, 0, &Row::key));
        const int highest = std::max(0, std::ranges::max_element(rows, {}, &Row::key)->key());
        // The given keys are passed before new ones are dealt out, so the two cannot meet. Rows
        // with the keys 0, 7, 0 and a counter at 5 give a counter of 9, and `last` starts at 7:
        // the keys become 8, 7, 9, in the order of the rows.
        int last = takeKeys(table, wanted, highest) - wanted;
        for (Row& row : rows) {
            if (row.key() == 0)
                row.set(table.keyColumn(), ++last);
            keys.push_back(row.key());
        }
        insertRows(table, rows);
        record({&table, Change::Kind::Insert, keys});
    });
    return keys;
}

void Store::insertKeyed(const Table& table, std::span<const Row> rows)
{
    if (rows.empty())
        return;
    writing([&] {
        // Nothing is handed out here; the counter only moves past the highest key, so that
        // insertAll() will not deal it out later. A key of 0 is not replaced on this path.
        takeKeys(table, 0, std::ranges::max_element(rows, {}, &Row::key)->key());
        insertRows(table, rows);
        std::vector<int> keys;
        keys.reserve(rows.size());
        std::ranges::transform(rows, std::back_inserter(keys), &Row::key);
        record({&table, Change::Kind::Insert, keys});
    });
}

void Store::insertRows(const Table& table, std::span<const Row> rows)
{
    if (rows.empty())
        return;
    m_rowsWritten += qint64(rows.size());
    const std::vector<const Field*> fields = filledFields(table, rows);
    // With 7 fields this gives 128 rows for one statement. A table with more than 900 filled
    // fields still gets one row.
    const size_t rowsPerList = std::max<size_t>(1, valuesPerInsert / fields.size());
    // An embedded engine steps one statement through the rows, a few rows at each step, since a
    // step costs besides its rows, and the rows left over take one more. A server takes arrays.
    if (rows.size() > rowsPerList) {
        // With 7 fields the cap of 16 applies; with 300 fields only 3 rows fit.
        const size_t rowsPerStep = std::min(rowsPerList, maxRowsPerStep);
        // The current step covers the rows from `first` up to `next`. The callback that fills the
        // cells counts from the start of the step, so it adds `first`.
        size_t first = 0, next = 0;
        // Where the fields' values lie in rows of one shape, found at once for each row.
        std::vector<int> positions;
        const Relation& shape = rows.front().relation();
        for (const Field* field : fields)
            positions.push_back(shape.positionOf(*field));
        const bool isQuick =
            std::ranges::is_sorted(positions)
            && std::ranges::all_of(rows, [&](const Row& row) { return &row.relation() == &shape; });
        if (m_connection->runEach(
                [&](size_t count) {
                    // Only the text is taken, so these rows merely set the number of placeholders.
                    // The values come through the cells.
                    return insertStatement(m_connection->sql(), table, fields, rows.first(count))
                        .text();
                },
                fields.size(),
                [&] {
                    // With 40 rows and steps of 16, the steps hold 16, 16 and 8 rows; the size of
                    // 0 after them says that no rows are left.
                    first = next;
                    next = std::min(rows.size(), next + rowsPerStep);
                    return next - first;
                },
                [&](size_t row, std::span<const Value*> cells) {
                    const Row& asked = rows[first + row];
                    if (isQuick) {
                        asked.valuesAt(positions, cells);
                        return;
                    }
                    // The cells point into the rows and hold no copies, so the rows must stay in
                    // place while the step runs.
                    for (size_t column = 0; column < fields.size(); ++column)
                        cells[column] = &asked.value(*fields[column]);
                }))
            return;
    }
    // Rows that fit one list come straight here and take a single VALUES statement. More rows get
    // here only if runEach() has returned false, and they go as arrays.
    const bool asArrays = rows.size() > rowsPerList;
    const size_t step = asArrays ? rowsPerArray : rowsPerList;
    const auto statement = asArrays ? arrayInsertStatement : insertStatement;
    for (std::span<const Row> rest = rows; !rest.empty();) {
        const auto chunk = rest.first(std::min(step, rest.size()));
        m_connection->run(statement(m_connection->sql(), table, fields, chunk));
        rest = rest.subspan(chunk.size());
    }
}

// Draws rows from `next` until it gives null, so the caller need not hold them all at once. Only
// the key and the named fields are written. A row has to stay valid until `next` is called again,
// because the cells point into it.
void Store::insertKeyedEach(const Table& table, const std::vector<const Field*>& fields,
                            const std::function<const Row*()>& next)
{
    // The key goes first and is skipped among the others, since a column may be named only once in
    // an insert.
    std::vector<const Field*> named{&table.keyField()};
    std::ranges::copy_if(fields, std::back_inserter(named),
                         [&](const Field* field) { return field != &table.keyField(); });
    writing([&] {
        std::vector<int> keys;
        const Row* current = nullptr;
        const auto advance = [&] {
            current = next();
            // The keys are collected here because the rows themselves are not kept.
            if (current)
                keys.push_back(current->key());
            return current != nullptr;
        };
        // Supplies the placeholders of one row for the statement's text; its values are not sent.
        const Row blank(table);
        // runEach() has to return false before it asks for a row, as a row already drawn by
        // advance() would be missing from the arrays below.
        if (!m_connection->runEach(
                [&](size_t) {
                    return insertStatement(m_connection->sql(), table, named, {&blank, 1}).text();
                },
                named.size(), [&] { return advance() ? size_t(1) : 0; },
                [&](size_t, std::span<const Value*> cells) {
                    for (size_t column = 0; column < named.size(); ++column)
                        cells[column] = &current->value(*named[column]);
                })) {
            // A server is sent arrays of rows.
            std::vector<Row> chunk;
            const auto send = [&] {
                m_connection->run(arrayInsertStatement(m_connection->sql(), table, named, chunk));
                chunk.clear();
            };
            while (advance()) {
                chunk.push_back(*current);
                if (chunk.size() == rowsPerArray)
                    send();
            }
            if (!chunk.empty())
                send();
        }
        if (keys.empty())
            return;
        // The highest key is known only after the last row, so the counter moves at the end, in
        // the same transaction.
        takeKeys(table, 0, *std::ranges::max_element(keys));
        record({&table, Change::Kind::Insert, std::move(keys)});
    });
}

std::vector<int> Store::insertFrom(const Table& table, const Assignments& values,
                                   const Select& query)
{
    // Columns that the caller leaves out get the table's defaults, which may differ from the empty
    // value that the schema would fill in.
    Assignments complete = values;
    const Row defaults = newRow(table);
    for (const Field* field : table.fields()) {
        if (field != &table.keyField() && !assigns(values, *field))
            complete.push_back(Assignment::untyped(*field, defaults.value(*field)));
    }

    std::vector<int> keys;
    writing([&] {
        std::optional<int> lastKey;
        // This reads the counter without moving it. As an upsert it also holds the counter's row
        // until the transaction ends, so nobody else can draw keys before the numbering is done.
        // If `values` names the key, no start is passed.
        if (!assigns(values, table.keyField()))
            lastKey = takeKeys(table, 0, 0);
        keys = runChange(m_connection->sql().insertFrom(table, complete, query, lastKey),
                         {&table, Change::Kind::Insert});
        // How many rows the query yields is known only now. runChange() sorts the keys, so the
        // last is the highest.
        if (!keys.empty())
            takeKeys(table, 0, keys.back());
    });
    return keys;
}

int Store::update(const Table& table, int key, const Assignments& values)
{
    return update(table, table.keyColumn() == key, values);
}

int Store::update(const Table& table, const Predicate& where, const Assignments& values)
{
    return update(from(table).where(where), values);
}

int Store::update(const Select& rows, const Assignments& values)
{
    const Table& table = rows.table();
    Change change{&table, Change::Kind::Update};
    for (const Assignment& assignment : values)
        change.fields.push_back(assignment.field);

    std::vector<int> keys;
    writing([&] {
        keys = runChange(m_connection->sql().update(rows, values), change);
        // Only an update that assigns the key can overtake the counter; RETURNING gives the keys
        // as they are after the update.
        if (!keys.empty() && assigns(values, table.keyField()))
            takeKeys(table, 0, keys.back());
    });
    // Counts the rows that the query matched, including those that already held the values.
    return int(keys.size());
}

int Store::remove(const Table& table, int key)
{
    return remove(table, table.keyColumn() == key);
}

int Store::remove(const Table& table, const Predicate& where)
{
    std::vector<int> keys;
    writing([&] {
        keys = removeRows(table, where);
        if (keys.empty())
            return;
        // Each call deletes the rows that belong to the keys just removed and goes on from their
        // keys. A level that deletes nothing ends the descent, so rows that own each other in a
        // ring end it too. All levels share the transaction opened by the outermost call.
        for (const Field* link : columnsOwnedBy(table))
            remove(*link->relation().baseTable(), isOneOf(*link, {keys.begin(), keys.end()}));
    });
    // Only rows of this table are counted, not those deleted along with them.
    return int(keys.size());
}

// Leaves the rows that belong to the deleted ones in place, unlike remove().
int Store::removeOnly(const Table& table, const Predicate& where)
{
    std::vector<int> keys;
    writing([&] { keys = removeRows(table, where); });
    return int(keys.size());
}

std::vector<int> Store::removeRows(const Table& table, const Predicate& where)
{
    // Opens no transaction itself, so it has to be called within writing().
    Sql sql = m_connection->sql();
    (sql << "DELETE FROM ").name(table.name()) << " WHERE " << where;
    return runChange(sql, {&table, Change::Kind::Delete});
}

/// Runs a statement that changes rows, and gives their keys in ascending order.
std::vector<int> Store::runChange(Sql& statement, Change change)
{
    // The key is qualified by its table, because an update may join a relation with a column of
    // the same name.
    const Table& table = *change.table;
    ((statement << " RETURNING ").name(table.name()) << ".").name(table.keyColumn().name());
    for (const auto& record : m_connection->run(statement, {Type::Integer}))
        change.keys.push_back(record[0].as<int>());
    // RETURNING promises no order, and callers take back() as the highest key.
    std::ranges::sort(change.keys);
    m_rowsWritten += qint64(change.keys.size());
    record(change);
    return change.keys;
}

} // namespace fondara
