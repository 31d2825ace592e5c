/*
 * Brings the tables of a store in line with the declared ones, or checks that its version is
 * current. A stamp in fondara_schema records place and version, and a store that already has
 * tables is refused before any change if the stamp is absent, wrong or too new. After stamping,
 * update() hands the tables to ensureTable(), which creates a table or adds its missing columns
 * and then sees to the indexes. Existing columns are neither altered nor dropped.
 */
#include "store/schema.h"

#include "store/store.h"

namespace fondara::schema {

namespace {

/// The stored version; throws for a store that this program must not touch.
int storedVersion(Connection& connection, Place place, const QStringList& tables)
{
    const QString where = connection.location().description();
    // Without a stamp, a store with no tables counts as missing, and one with other tables belongs
    // to something else.
    if (!tables.contains("fondara_schema"))
        throw StoreError(tables.isEmpty() ? StoreError::Kind::Missing : StoreError::Kind::Foreign,
                         where);
    const Records stamp =
        connection.run(connection.sql() << "SELECT place, version FROM fondara_schema",
                       {Type::Integer, Type::Integer});
    // The stamp must be a single row and name the expected place; the order of the && keeps
    // stamp[0] from being read when there is none.
    if (stamp.size() != 1 || stamp[0][0].as<Place>() != place)
        throw StoreError(StoreError::Kind::Foreign, where);
    if (stamp[0][1].as<int>() > Store::schemaVersion)
        throw StoreError(StoreError::Kind::TooNew, where);
    // An older version is returned rather than thrown, since check() refuses it but update()
    // raises it.
    return stamp[0][1].as<int>();
}

/// Whether SQLite leaves the values of `table` unchecked; other engines check every table's.
bool isUnchecked(const Table& table, Engine engine)
{
    return table.isUnchecked() && engine == Engine::Sqlite;
}

// Serves new tables and added columns alike. A NOT NULL column can join a table that already has
// rows only with a default, so the two are written together. Dates and moments get neither and may
// be null.
void writeColumn(Sql& sql, const Table& table, const Field& field, Engine engine)
{
    sql.name(field.name()) << " " << sql.typeName(field.type());
    const char* const notNull = isUnchecked(table, engine) ? "" : " NOT NULL";
    if (field.index() == 0)
        sql << " PRIMARY KEY";
    else if (field.type() == Type::Text) // "C" orders by bytes, as SQLite does
        sql << (engine == Engine::Postgres ? " COLLATE \"C\"" : "") << notNull << " DEFAULT ''";
    else if (field.type() < Type::Text)
        sql << notNull << " DEFAULT " << (field.type() == Type::Flag ? "FALSE" : "0");
}

void createTable(Connection& connection, const Table& table)
{
    table.keyColumn(); // throws for a table that declares none
    Sql sql = connection.sql();
    (sql << "CREATE TABLE ").name(table.name()) << " (";
    const Engine engine = connection.location().engine();
    sql.list(table.fields(), [&](const Field* field) { writeColumn(sql, table, *field, engine); });
    // STRICT makes SQLite refuse the floating-point number that an overflow turns into.
    sql << (engine == Engine::Sqlite && !isUnchecked(table, engine) ? ") STRICT" : ")");
    connection.execute(sql.text());
}

void addMissingColumns(Connection& connection, const Table& table)
{
    const QStringList present = connection.columnNames(table.name());
    // Goes by name alone, so a field whose declared type has changed keeps its old column.
    for (const Field* field : table.fields()) {
        if (present.contains(field->name()))
            continue;
        Sql sql = connection.sql();
        (sql << "ALTER TABLE ").name(table.name()) << " ADD COLUMN ";
        writeColumn(sql, table, *field, connection.location().engine());
        connection.execute(sql.text());
    }
}

void ensureIndex(Connection& connection, const Table& table, const Table::Index& index)
{
    // The name is built from the table and the fields: a unique index on a and b of table t
    // becomes uq_t_a_b.
    QString name = (index.isUnique ? "uq_" : "ix_") + table.name();
    for (const Field* field : index.fields)
        name += '_' + field->name();
    Sql sql = connection.sql();
    // The existence test goes by that name, so an index over other fields is created as a new one
    // and the former stays.
    sql << "CREATE " << (index.isUnique ? "UNIQUE " : "") << "INDEX IF NOT EXISTS ";
    ((sql.name(name) << " ON ").name(table.name()) << " (").names(index.fields) << ")";
    connection.execute(sql.text());
}

} // namespace

void check(Connection& connection, Place place)
{
    if (storedVersion(connection, place, connection.tableNames()) < Store::schemaVersion)
        throw StoreError(StoreError::Kind::TooOld, connection.location().description());
}

void update(Connection& connection, Place place)
{
    // Read before anything is created, so in a new store every declared table still counts as
    // absent below.
    const QStringList tables = connection.tableNames();
    if (tables.isEmpty()) {
        connection.execute("CREATE TABLE fondara_keys (name text PRIMARY KEY, last integer)");
        connection.execute("CREATE TABLE fondara_schema (place integer, version integer)");
        Sql stamp = connection.sql() << "INSERT INTO fondara_schema VALUES (";
        // The values follow the order of the columns in the CREATE TABLE above, place before
        // version.
        connection.run((stamp.bind(place) << ", ").bind(Store::schemaVersion) << ")");
    } else if (storedVersion(connection, place, tables) < Store::schemaVersion) {
        Sql stamp = connection.sql() << "UPDATE fondara_schema SET version = ";
        connection.run(stamp.bind(Store::schemaVersion));
    }

    for (const Table* table : tablesIn(place)) {
        // A local table is made by whoever first needs it.
        const bool exists = tables.contains(table->name());
        if (exists || place != Place::Local)
            ensureTable(connection, *table, exists);
    }
}

// `exists` must be true to the store, since CREATE TABLE is issued without a test for an existing
// table.
void ensureTable(Connection& connection, const Table& table, bool exists)
{
    if (exists)
        addMissingColumns(connection, table);
    else
        createTable(connection, table);
    // Indexes come last because they may name columns that were only just added.
    for (const Table::Index& index : table.indexes())
        ensureIndex(connection, table, index);
}

} // namespace fondara::schema
