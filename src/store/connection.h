#pragma once

// Only the store itself includes this.

#include "store/sql.h"
#include "store/store_error.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <chrono>
#include <functional>
#include <span>
#include <unordered_map>

namespace fondara {

using Records = std::vector<std::vector<Value>>;

/// A cell as an engine's driver gives it, as a value of `type`.
Value fromEngine(const QVariant& cell, Type type);

/// The line to one engine. All that differs between the two, short of the SQL of a query, is in
/// its two subclasses.
class Connection
{
public:
    static std::unique_ptr<Connection> toSqlite(const Location& location, bool isShared,
                                                bool create);
    static std::unique_ptr<Connection> toPostgres(const Location& location, bool create);

    Connection(const Connection&) = delete;
    virtual ~Connection();

    Sql sql() const { return Sql(m_location.engine()); }
    const Location& location() const { return m_location; }

    /// Runs a statement, prepared once, and reads what it gives as `types`.
    Records run(const Sql& statement, const std::vector<Type>& types = {});
    /// The same, handing each row to `each` as it comes; a server sends them one by one.
    void stream(const Sql& statement, const std::vector<Type>& types,
                const std::function<void(const std::vector<Value>&)>& each);
    /// Runs a statement that has no parameters and gives nothing.
    void execute(const QString& statement);

    /// The statement for this many rows, with a parameter for each column of each.
    using StatementFor = std::function<QString(size_t rows)>;
    /// Moves on to the next rows; gives how many, 0 past the last.
    using NextRows = std::function<size_t()>;
    /// Points `cells` at the value of each column of one of the present rows, counted from 0; the
    /// values stay where they are until the rows move on.
    using CellsOf = std::function<void(size_t row, std::span<const Value*> cells)>;
    /// Runs the statement for as many rows as `next` moves to, and again each time, each statement
    /// prepared once; as one statement of the store. False, and nothing run, where the engine has
    /// no such way: a server would be sent each row.
    bool runEach(const StatementFor& statement, size_t columns, const NextRows& next,
                 const CellsOf& cells);

    /// Waits, up to the limit, until no other workstation writes.
    void begin();
    void commit();
    void rollBack() noexcept;

    virtual void setWaitLimit(std::chrono::milliseconds limit) = 0;
    virtual QStringList tableNames() = 0;
    virtual QStringList columnNames(const QString& table) = 0;
    virtual void compact() = 0;
    virtual bool isIntact() = 0;
    virtual void destroy() = 0;

    virtual bool tryLock(const QString& name) = 0;
    virtual void unlock(const QString& name) noexcept = 0;
    virtual bool isLockedByOther(const QString& name) = 0;

protected:
    static constexpr std::chrono::seconds usualWaitLimit{20};

    Connection(const char* driver, Location location);

    virtual QString beginStatement() const = 0;
    virtual StoreError::Kind classify(const QSqlError& error) const = 0;
    /// Opens the line anew, after it was lost outside a transaction.
    virtual void reconnect() {}
    virtual void transactionEnded() noexcept {}
    virtual bool canRunEach() const { return false; }
    virtual void stepEach(const StatementFor& statement, size_t columns, const NextRows& next,
                          const CellsOf& cells);
    /// Runs `statement` and hands each row to `each` as it comes.
    virtual void readEach(const Sql& statement, const std::vector<Type>& types,
                          const std::function<void(const std::vector<Value>&)>& each);

    QSqlDatabase& database() { return m_database; }
    void close();
    QStringList texts(const Sql& statement);
    [[noreturn]] void fail(const QSqlError& error);

    /// A number from 0 to 2^62 that stands for `name`.
    static qint64 lockNumber(const QString& name);

private:
    template<class Work>
    auto attempt(const QString& text, Work work);
    void replaceDatabase(const QSqlDatabase& next);
    QSqlQuery& prepared(const QString& text);

    Location m_location;
    QSqlDatabase m_database;
    std::unordered_map<QString, QSqlQuery> m_prepared;
    bool m_inTransaction = false;
    bool m_isLost = false;
    bool m_isReconnecting = false;
};

} // namespace fondara
