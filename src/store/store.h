#pragma once

#include "base/result.h"
#include "store/location.h"
#include "store/row.h"
#include "store/select.h"
#include "store/store_error.h"

#include <chrono>
#include <functional>
#include <map>
#include <span>

namespace fondara {

class Connection;
class Sql;

/// Rows of one table that one statement stored.
struct Change
{
    enum class Kind { Insert, Update, Delete };

    const Table* table;
    Kind kind;
    std::vector<int> keys;
    std::vector<const Field*> fields; ///< those that an update assigned
};

/// A named lock, held until the last copy is gone, or the store, or the process. Empty when the
/// lock was not to be had.
using Lock = std::shared_ptr<void>;

/// One database: an SQLite file or a PostgreSQL schema. Every failure is a StoreError.
class Store
{
public:
    /// Raise it whenever a table, column or index is added.
    static constexpr int schemaVersion = 3;

    /// Never creates anything, and refuses a store that is foreign or of another version.
    static std::unique_ptr<Store> open(const Location& location, Place place);
    /// Creates the store where there is none, and adds what its schema lacks.
    static std::unique_ptr<Store> create(const Location& location, Place place);
    /// Removes the store with all its data.
    static void destroy(std::unique_ptr<Store> store);
    ~Store();

    const Location& location() const;

    /// Gives new rows their defaults from `selection`, which must outlive the store.
    void follow(const Selection& selection) { m_selection = &selection; }
    const Selection& selection() const { return *m_selection; }

    // Whole rows.

    /// In the relation's order. `where` may name a view's own columns, but not its work columns.
    std::vector<Row> rows(const Table& table, const Predicate& where = {});
    std::vector<Row> rows(const View& view, const Selection& parameters,
                          const Predicate& where = {});
    /// The rows of the table that `query` starts from.
    std::vector<Row> rows(const Select& query);
    std::optional<Row> find(const Table& table, int key);
    /// The matching row with the lowest key.
    std::optional<Row> first(const Table& table, const Predicate& where = {});

    // Single values. Null reads as 0, false, "" or an invalid date.

    /// `operand` of the first row; empty when there is none.
    template<Operand A>
    typename A::ValueType value(const Select& query, const A& operand)
    {
        return std::get<0>(one(query, operand));
    }
    /// `operand` of every row.
    template<Operand A>
    std::vector<typename A::ValueType> values(const Select& query, const A& operand)
    {
        std::vector<typename A::ValueType> all;
        for (const auto& record : records(query, {operand}))
            all.push_back(record[0].template as<typename A::ValueType>());
        return all;
    }
    /// `auto [count, total] = store.one(query, countRows(), sum(db::bpba.betrag));`
    template<Operand... A>
    std::tuple<typename A::ValueType...> one(const Select& query, const A&... operands)
    {
        const auto all = list(query.limit(1), operands...);
        return all.empty() ? std::tuple<typename A::ValueType...>() : all.front();
    }
    /// `for (const auto& [id, titel] : store.list(query, db::fmag.lfdnr, db::fmag.titel))`
    template<Operand... A>
    std::vector<std::tuple<typename A::ValueType...>> list(const Select& query,
                                                           const A&... operands)
    {
        std::vector<std::tuple<typename A::ValueType...>> all;
        for (const auto& record : records(query, {Term(operands)...})) {
            auto cell = record.begin();
            all.push_back({(cell++)->template as<typename A::ValueType>()...});
        }
        return all;
    }
    std::vector<std::vector<Value>> records(const Select& query, const std::vector<Term>& outputs);
    /// The same, one record after another as the engine gives them, so that the result is never
    /// held whole. `each` may not use this store meanwhile.
    void eachRecord(const Select& query, const std::vector<Term>& outputs,
                    const std::function<void(const std::vector<Value>&)>& each);

    int count(const Table& table, const Predicate& where = {});
    bool any(const Table& table, const Predicate& where = {});
    bool any(const Select& query);

    // Writing. Each call is a transaction, or part of the one that is open.

    /// A row with the table's defaults and `values`, not yet stored.
    Row newRow(const Table& table, const Assignments& values = {}) const;

    /// Gives the new row's key.
    int insert(const Table& table, const Assignments& values = {});
    /// Rows of the table or of a view on it, in few statements. Gives their keys, in order.
    std::vector<int> insertAll(const Table& table, std::vector<Row> rows);
    /// Rows whose keys the caller has given, such as those of a table just made, which it then
    /// keeps. Later keys of the table follow the highest.
    void insertKeyed(const Table& table, std::span<const Row> rows);
    /// The same for rows that `next` gives one after another, until it gives none, so that a long
    /// list read from elsewhere is never held whole. The rows name `fields` and the key; what
    /// each row holds of another field is left to the default.
    void insertKeyedEach(const Table& table, const std::vector<const Field*>& fields,
                         const std::function<const Row*()>& next);
    /// One row for each row of `query`, whose columns `values` may name. Gives the new keys.
    std::vector<int> insertFrom(const Table& table, const Assignments& values, const Select& query);

    // These give the number of rows that they met.
    int update(const Table& table, int key, const Assignments& values);
    int update(const Table& table, const Predicate& where, const Assignments& values);
    /// Changes the table that `rows` starts from; `values` may name the tables joined to it.
    int update(const Select& rows, const Assignments& values);
    int remove(const Table& table, int key);
    /// The rows that they own go with them.
    int remove(const Table& table, const Predicate& where);
    /// Only these rows: what they own stays, to be found as an orphan by whoever looks for one.
    int removeOnly(const Table& table, const Predicate& where);

    /// Runs `work` so that all of its writing is stored, or none: it is rolled back when `work`
    /// throws or returns a failed Result. No other workstation writes meanwhile, so ask the clerk
    /// nothing inside. Transactions nest.
    template<class Work>
    auto transaction(Work&& work) -> decltype(work())
    {
        if constexpr (std::is_void_v<decltype(work())>) {
            runTransaction([&] { return work(), true; });
        } else {
            std::optional<decltype(work())> result;
            runTransaction([&] { return succeeded(result.emplace(work())); });
            return std::move(*result);
        }
    }
    bool inTransaction() const { return !m_levels.empty(); }
    /// The rows that this store has inserted, changed or deleted so far, committed or not: two
    /// counts tell whether a command wrote anything.
    qint64 rowsWritten() const { return m_rowsWritten; }
    /// Runs `work`, which only writes, atomically: on its own as a transaction, and inside one
    /// without the round trips of a savepoint. The price: when it fails, the transaction around it
    /// can no longer commit, even if somebody catches the exception.
    void writing(const std::function<void()>& work);

    /// Runs `undo` should the open transaction be rolled back after all.
    void onRollback(std::function<void()> undo);
    /// Runs `done` once the open transaction has committed, or at once when none is open: for
    /// what may only happen when the rows are stored, such as removing a file that they named.
    void onCommit(std::function<void()> done);

    /// How long a writer waits for the one before it.
    void setWaitLimit(std::chrono::milliseconds limit);

    // Change protocols.

    /// `hook` sees the changes of each transaction just before it commits, and may write too.
    void setChangeHook(std::function<void(const std::vector<Change>&)> hook);

    /// While it lives, the hook sees nothing: for totals that are only recomputed.
    class Unrecorded
    {
    public:
        explicit Unrecorded(Store& store) : m_store(store) { ++m_store.m_unrecorded; }
        Unrecorded(const Unrecorded&) = delete;
        ~Unrecorded() { --m_store.m_unrecorded; }

    private:
        Store& m_store;
    };

    // Named locks. They never wait.

    /// Asking again for a lock that this store holds succeeds.
    [[nodiscard]] Lock tryLock(const QString& name);
    bool isLockedByOther(const QString& name);

    // Housekeeping.

    bool hasTable(const Table& table);
    /// Does nothing to a table that is there.
    void createTable(const Table& table);
    void dropTable(const Table& table);
    /// Shows the table `table` of the SQLite file `file`, opened only for reading, as the view
    /// `view` of this embedded store's connection, whose `columns` are SQL over the table's own:
    /// queries then read the file where it lies, and nothing is copied or written. The view lasts
    /// until hideFile, or until the store is closed; one that this store showed before is replaced.
    void showFile(const QString& file, const QString& table, const QString& view,
                  const QString& columns);
    void hideFile(const QString& view);
    /// Gives back the room of deleted rows and builds the indexes anew.
    void compact();
    /// Whether the engine finds its files sound. A server keeps its own files, and is trusted.
    bool isIntact();
    /// The same, before the store is opened for use, which might write to it.
    static bool isIntactAt(const Location& location, Place place);
    /// Where the store lies, to be named in a message.
    QString description() const;

private:
    struct Level
    {
        size_t changes;
        size_t undos;
        size_t dones;
    };

    explicit Store(std::unique_ptr<Connection> connection);

    template<class T>
    static bool succeeded(const T&)
    {
        return true;
    }
    template<class T>
    static bool succeeded(const Result<T>& result)
    {
        return bool(result);
    }

    std::vector<Row> read(const Relation& relation, const Select& query);

    void runTransaction(const std::function<bool()>& work);
    void commitLevel();
    void rollBackLevel() noexcept;

    int takeKeys(const Table& table, int count, int highestGiven);
    void insertRows(const Table& table, std::span<const Row> rows);
    std::vector<int> runChange(Sql& statement, Change change);
    std::vector<int> removeRows(const Table& table, const Predicate& where);
    void record(Change change);

    std::shared_ptr<Connection> m_connection;
    const Selection* m_selection;
    std::vector<Level> m_levels;
    bool m_isSpoilt = false;
    std::vector<Change> m_changes;
    std::vector<std::function<void()>> m_undos;
    std::vector<std::function<void()>> m_dones;
    std::function<void(const std::vector<Change>&)> m_hook;
    int m_unrecorded = 0;
    qint64 m_rowsWritten = 0;
    std::map<QString, std::weak_ptr<void>> m_locks;
};

} // namespace fondara
