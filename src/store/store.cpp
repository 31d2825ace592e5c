/*
 * Opens, creates and removes a database, hands out named locks on it, and does upkeep such as
 * dropping tables, compacting and looking for damage. The engine's work goes through one
 * Connection, for SQLite or PostgreSQL, which the Store owns and its locks observe only weakly.
 * The schema is checked on opening and updated on creation before the caller gets the Store. A
 * further SQLite file can be attached and read through a temporary view.
 */
#include "store/store.h"

#include "store/schema.h"

#include <QFileInfo>
#include <QUrl>

namespace fondara {

namespace {

// Keeps m_selection from ever being null: selection() dereferences it even when follow() was never
// called.
const Selection nothingSelected;

std::unique_ptr<Connection> connect(const Location& location, Place place, bool create)
{
    return location.engine() == Engine::Postgres
               ? Connection::toPostgres(location, create)
               : Connection::toSqlite(location, place != Place::Local, create);
}

} // namespace

Store::Store(std::unique_ptr<Connection> connection)
    : m_connection(std::move(connection))
    , m_selection(&nothingSelected)
{}

Store::~Store()
{
    // Freed by hand, the locks are free when the store is gone; a server would free them only
    // once it has noticed that the connection ended.
    for (const auto& [name, lock] : m_locks) {
        // An expired lock was already freed by its own deleter.
        if (!lock.expired())
            m_connection->unlock(name);
    }
}

std::unique_ptr<Store> Store::open(const Location& location, Place place)
{
    // The Store owns the connection before the check, so a refusal that throws also closes it.
    std::unique_ptr<Store> store(new Store(connect(location, place, false)));
    schema::check(*store->m_connection, place);
    return store;
}

std::unique_ptr<Store> Store::create(const Location& location, Place place)
{
    std::unique_ptr<Store> store(new Store(connect(location, place, true)));
    try {
        store->transaction([&] { schema::update(*store->m_connection, place); });
    } catch (...) {
        // The failed update has been rolled back by now. No tables means that nothing was there
        // before, so the empty store is removed; one that has tables stays.
        if (store->m_connection->tableNames().isEmpty())
            destroy(std::move(store));
        throw;
    }
    return store;
}

void Store::destroy(std::unique_ptr<Store> store)
{
    store->m_connection->destroy();
}

const Location& Store::location() const
{
    return m_connection->location();
}

void Store::setWaitLimit(std::chrono::milliseconds limit)
{
    m_connection->setWaitLimit(limit);
}

Lock Store::tryLock(const QString& name)
{
    if (const auto known = m_locks.find(name); known != m_locks.end()) {
        // Another copy of the same lock, so the engine's lock is freed only when the last copy
        // goes.
        if (Lock held = known->second.lock())
            return held;
        // The deleter leaves its entry in the map, so a released name is cleared here and asked
        // for afresh.
        m_locks.erase(known);
    }
    if (!m_connection->tryLock(name))
        return {};
    // `this` only makes the pointer non-null, so that the lock tests as held; the deleter ignores
    // it. Holding the connection weakly lets a Lock outlive the store: it then does nothing.
    Lock lock(this, [connection = std::weak_ptr(m_connection), name](void*) {
        if (const auto open = connection.lock())
            open->unlock(name);
    });
    // Stored as a weak pointer, or the map itself would keep the lock held.
    m_locks[name] = lock;
    return lock;
}

bool Store::isLockedByOther(const QString& name)
{
    return m_connection->isLockedByOther(name);
}

bool Store::hasTable(const Table& table)
{
    return m_connection->tableNames().contains(table.name());
}

void Store::createTable(const Table& table)
{
    // The first look spares a transaction when the table is there. The second runs inside it, as
    // another connection may have made the table in between.
    if (!hasTable(table))
        writing([&] { schema::ensureTable(*m_connection, table, hasTable(table)); });
}

void Store::dropTable(const Table& table)
{
    const QString drop = (m_connection->sql() << "DROP TABLE IF EXISTS ").name(table.name()).text();
    writing([&] { m_connection->execute(drop); });
}

namespace {

/// The schema under which a view's file is attached.
QString schemaOf(const QString& view)
{
    // Showing and hiding must derive the same name: view "old" gives "file_old".
    return "file_" + view;
}

} // namespace

void Store::showFile(const QString& file, const QString& table, const QString& view,
                     const QString& columns)
{
    if (m_connection->location().engine() != Engine::Sqlite)
        throw std::logic_error("a file can be shown only beside an embedded store");
    // Frees the schema name, since attaching under a name in use fails.
    hideFile(view);
    // Outside every transaction, which a file can be attached in only.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    // Full encoding keeps a "?" in the file name from starting the parameters: "a?b" becomes
    // "a%3Fb", and only then follows "?mode=ro".
    Sql attach = m_connection->sql() << "ATTACH DATABASE ";
    (attach.bind(url.toString(QUrl::FullyEncoded) + "?mode=ro") << " AS ").name(schemaOf(view));
    m_connection->run(attach);
    const auto quoted = [&](const QString& name) { return m_connection->sql().name(name).text(); };
    try {
        // Only a temporary view may refer to another attached database. `columns` goes in as it
        // stands, whereas the names are quoted.
        m_connection->execute("CREATE TEMPORARY VIEW " + quoted(view) + " AS SELECT " + columns
                              + " FROM " + quoted(schemaOf(view)) + "." + quoted(table));
    } catch (...) {
        // Detaches the file again, as the view that was to use it does not exist.
        hideFile(view);
        throw;
    }
}

void Store::hideFile(const QString& view)
{
    // "temp." spares a view of the same name in the store itself.
    m_connection->execute((m_connection->sql() << "DROP VIEW IF EXISTS temp.").name(view).text());
    // DETACH has no IF EXISTS, so the attached databases are searched first.
    Sql isAttached = m_connection->sql()
                     << "SELECT count(*) FROM pragma_database_list WHERE name = ";
    isAttached.bind(schemaOf(view));
    const Records attached = m_connection->run(isAttached, {Type::Integer});
    if (!attached.empty() && attached[0][0].as<int>() > 0)
        m_connection->execute(
            (m_connection->sql() << "DETACH DATABASE ").name(schemaOf(view)).text());
}

void Store::compact()
{
    m_connection->compact();
}

bool Store::isIntact()
{
    try {
        return m_connection->isIntact();
    } catch (const StoreError& error) {
        // A page that cannot be read at all is damage as well.
        using enum StoreError::Kind;
        if (error.kind() == Damaged || error.kind() == Foreign)
            return false;
        throw;
    }
}

bool Store::isIntactAt(const Location& location, Place place)
{
    try {
        // Skips the schema check, so a store of another version can be examined too. Connecting
        // may itself fail on a damaged file, outside the inner isIntact(), hence the same catch
        // here.
        return Store(connect(location, place, false)).isIntact();
    } catch (const StoreError& error) {
        using enum StoreError::Kind;
        if (error.kind() == Damaged || error.kind() == Foreign)
            return false;
        throw;
    }
}

QString Store::description() const
{
    return m_connection->location().description();
}

} // namespace fondara
