#include "store/connection.h"

#include <QSqlError>

#include <set>

namespace fondara {

namespace {

class PostgresConnection : public Connection
{
public:
    PostgresConnection(const Location& location, bool create) : Connection("QPSQL", location)
    {
        const Server& server = *location.server;
        database().setHostName(server.host);
        database().setPort(server.port > 0 ? server.port : -1);
        database().setDatabaseName(server.database);
        database().setUserName(server.user);
        // A statement whose packets go unanswered for half a minute, as when the line is cut,
        // fails rather than leaving the window frozen until the system gives up on it.
        QString options = "connect_timeout=10;application_name=Fondara;keepalives_idle=30"
                          ";keepalives_interval=10;keepalives_count=3;tcp_user_timeout=30000";
        if (!server.service.isEmpty())
            options += ";service='" + QString(server.service).remove('\'').remove('\\') + '\'';
        database().setConnectOptions(options);
        open(StoreError::Kind::Unreachable);

        Sql lookUp = sql() << "SELECT nspname FROM pg_namespace WHERE nspname = ";
        if (!texts(lookUp.bind(location.schema)).isEmpty()) {
            m_wasPrepared = create && tableNames().isEmpty();
            return;
        }
        if (!create)
            throw StoreError(StoreError::Kind::Missing, location.description());
        execute("CREATE SCHEMA " + quotedSchema());
    }

    void setWaitLimit(std::chrono::milliseconds limit) override
    {
        m_waitLimit = limit;
        execute("SET lock_timeout = " + QString::number(limit.count()));
    }

    QStringList tableNames() final
    {
        return texts(sql() << "SELECT tablename FROM pg_tables "
                              "WHERE schemaname = current_schema()");
    }

    QStringList columnNames(const QString& table) override
    {
        Sql statement = sql() << "SELECT attname FROM pg_attribute WHERE attnum > 0 "
                                 "AND NOT attisdropped AND attrelid = to_regclass(quote_ident(";
        return texts(statement.bind(table) << "))");
    }

    bool isIntact() override { return true; }

    void compact() override
    {
        const QStringList tables = tableNames();
        Sql vacuum = sql() << "VACUUM (ANALYZE) ";
        execute(vacuum.list(tables, [&](const QString& table) { vacuum.name(table); }).text());
        execute("REINDEX SCHEMA " + quotedSchema());
    }

    void destroy() override
    {
        if (!m_wasPrepared)
            return execute("DROP SCHEMA " + quotedSchema() + " CASCADE");
        for (const QString& table : tableNames())
            execute((sql() << "DROP TABLE ").name(table).text());
    }

    bool tryLock(const QString& name) override
    {
        if (!ask("SELECT pg_try_advisory_lock(CAST(", name, " AS bigint))"))
            return false;
        m_held.insert(name);
        return true;
    }

    void unlock(const QString& name) noexcept override
    {
        m_held.erase(name);
        try {
            ask("SELECT pg_advisory_unlock(CAST(", name, " AS bigint))");
        } catch (const StoreError&) {
            // A failed transaction takes no statement until it has been rolled back.
            m_toUnlock.append(name);
        }
    }

    bool isLockedByOther(const QString& name) override
    {
        return ask("SELECT EXISTS (SELECT FROM pg_locks WHERE locktype = 'advisory' AND granted "
                   "AND pid <> pg_backend_pid() AND objsubid = 1 AND database = "
                   "(SELECT oid FROM pg_database WHERE datname = current_database()) "
                   "AND (CAST(classid AS bigint) << 32 | CAST(objid AS bigint)) = CAST(",
                   name, " AS bigint))");
    }

private:
    // Writers take turns, as they do on SQLite. A command holds its turn for milliseconds, and in
    // return a limit that it has checked still holds when it commits, and nothing can deadlock.
    QString beginStatement() const override
    {
        return "BEGIN; SELECT pg_advisory_xact_lock(" + numberOf("") + ')';
    }

    StoreError::Kind classify(const QSqlError& error) const override
    {
        using enum StoreError::Kind;
        const QString state = error.nativeErrorCode();
        if (state.isEmpty() || state.startsWith("08") || state.startsWith("57P"))
            return ConnectionLost;
        static const std::map<QString, StoreError::Kind> kinds{
            {"23505", Duplicate}, {"25006", ReadOnly}, {"42501", ReadOnly}, {"53100", DiskFull},
            {"55P03", Busy},      {"58030", DiskFull}, {"XX001", Damaged},  {"XX002", Damaged},
        };
        const auto known = kinds.find(state);
        return known == kinds.end() ? Other : known->second;
    }

    void reconnect() override
    {
        close();
        m_toUnlock.clear();
        if (m_locksLost)
            throw StoreError(StoreError::Kind::LocksLost, location().description());
        open(StoreError::Kind::ConnectionLost);
        for (const QString& name : m_held) {
            m_locksLost = !tryLock(name);
            if (m_locksLost)
                return reconnect();
        }
    }

    void transactionEnded() noexcept override
    {
        for (const QString& name : std::exchange(m_toUnlock, {})) {
            // The server counts how often a lock is taken, so one taken anew meanwhile stays.
            const bool isHeldAnew = m_held.contains(name);
            unlock(name);
            if (isHeldAnew)
                m_held.insert(name);
        }
    }

    void open(StoreError::Kind onFailure)
    {
        if (!database().open())
            throw StoreError(onFailure, refusal());
        // The keep-alives, and the limit on packets left unanswered, free the locks of a
        // workstation that has lost its power or its cable.
        execute("SET search_path = " + quotedSchema()
                + "; SET jit = off; SET client_min_messages = error; SET tcp_keepalives_idle = 30"
                  "; SET tcp_keepalives_interval = 10; SET tcp_keepalives_count = 3"
                  "; SET tcp_user_timeout = 30000"
                  "; SET lock_timeout = "
                + QString::number(m_waitLimit.count()));
    }

    /// Where libpq tries several addresses, each gets a line, and the cause is often in the last,
    /// such as a database that does not exist. None of them quotes a password.
    QString refusal()
    {
        const QSqlError error = database().lastError();
        QStringList lines = error.databaseText().split(u'\n');
        for (QString& line : lines)
            line = line.trimmed();
        lines.removeAll(QString());
        if (lines.isEmpty())
            lines << error.driverText();
        return location().description() + ". Der Server antwortet:\n" + lines.join(u'\n') + '\n'
               + location().server->connectionText();
    }

    bool ask(const char* before, const QString& lock, const char* after)
    {
        return run((sql() << before).bind(numberOf(lock)) << after, {Type::Flag})[0][0].as<bool>();
    }

    QString numberOf(const QString& lock) const
    {
        return QString::number(lockNumber(location().schema + '/' + lock));
    }

    QString quotedSchema() const { return sql().name(location().schema).text(); }

    std::chrono::milliseconds m_waitLimit = usualWaitLimit;
    std::set<QString> m_held;
    QStringList m_toUnlock;
    bool m_locksLost = false;
    /// An administrator has made the schema for us, and we might not be allowed to make it again.
    bool m_wasPrepared = false;
};

} // namespace

std::unique_ptr<Connection> Connection::toPostgres(const Location& location, bool create)
{
    return std::make_unique<PostgresConnection>(location, create);
}

} // namespace fondara
