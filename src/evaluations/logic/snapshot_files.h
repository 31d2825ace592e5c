#pragma once

// The file layer of the evaluation snapshots, which their writing, their reading back and the
// repairs of older files share: the layouts of the tables, and the two ways of opening a file.

#include "desktop/files.h"

#include <QDate>
#include <QFileInfo>
#include <QString>

#include <sqlite3.h>

#include <optional>
#include <vector>

namespace fondara::snapshot {

/// A column of a snapshot table, and the source column that fills it.
struct SnapshotColumn
{
    const char* name;
    char kind; ///< I, N, C, D or L
    int width;
    int places;
    const char* source;
};

struct SnapshotLayout
{
    int number;
    std::vector<SnapshotColumn> columns;
    std::vector<const char*> order;
    bool distinct = false;
};

/// The tables of the present layout, AWT1 to AWT5 and AWT7.
const std::vector<SnapshotLayout>& layouts();
const SnapshotLayout& layoutOf(int number);
qint64 powerOfTen(int places);
/// The most places that a number of a file may have: ten to that power still fits an integer.
constexpr int maximumPlaces = 18;

/// A column of a file as its `layout` table describes it.
struct FileColumn
{
    QString name;
    char kind;
    int width;
    int places;
};

/// The declared type of a column of `kind` in a file.
QString sqlType(char kind);
std::vector<FileColumn> fileColumns(const std::vector<SnapshotColumn>& columns);

/// The file of a day as a reader finds it, also while its set is being replaced.
QString readableFile(const QString& archiveFolder, QDate day, int number);

/// How long a file waits for a lock that another workstation holds, before it gives up.
constexpr int lockWaitMilliseconds = 3000;

/// A file opened through SQLite's own interface, which binds a value without a QVariant. One
/// thread at a time uses it.
class SqliteFile
{
public:
    /// Opens a snapshot as one that any clerk may have placed: for reading only, through its own
    /// handle, opened without blocking or following a last link, and only if a plain file; as
    /// immutable, so that no journal, log or shared memory beside it is ever opened; with SQLite's
    /// defensive settings, and with no view or trigger working.
    struct Placed
    {};
    SqliteFile(const QString& path, Placed);
    explicit SqliteFile(const QString& path, int mode = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
    {
        // So that the other clerks may change what this one wrote, as the umask allows.
        if ((mode & SQLITE_OPEN_CREATE) != 0 && !QFileInfo::exists(path))
            desktop::createEmptyFile(path);
        m_isOpen = sqlite3_open_v2(path.toUtf8().constData(), &m_handle, mode | SQLITE_OPEN_NOMUTEX,
                                   nullptr)
                   == SQLITE_OK;
        sqlite3_busy_timeout(m_handle, lockWaitMilliseconds);
    }
    SqliteFile(const SqliteFile&) = delete;
    ~SqliteFile() { sqlite3_close_v2(m_handle); }

    bool isOpen() const { return m_isOpen; }
    sqlite3* handle() const { return m_handle; }
    /// Statements without parameters.
    bool run(const QString& statements)
    {
        return sqlite3_exec(m_handle, statements.toUtf8().constData(), nullptr, nullptr, nullptr)
               == SQLITE_OK;
    }

private:
    sqlite3* m_handle = nullptr;
    bool m_isOpen = false;
};

/// A statement of a SqliteFile, prepared once and stepped for each row.
class SqliteStatement
{
public:
    SqliteStatement(const SqliteFile& file, const QString& text)
    {
        m_isPrepared = file.isOpen()
                       && sqlite3_prepare16_v2(file.handle(), text.utf16(), int(text.size() * 2),
                                               &m_statement, nullptr)
                              == SQLITE_OK;
    }
    SqliteStatement(const SqliteStatement&) = delete;
    ~SqliteStatement() { sqlite3_finalize(m_statement); }

    bool isPrepared() const { return m_isPrepared; }
    void bindNull(int position) { check(sqlite3_bind_null(m_statement, position)); }
    void bindInteger(int position, qint64 value)
    {
        check(sqlite3_bind_int64(m_statement, position, value));
    }
    /// A cell of another statement, as it is.
    void bindValue(int position, sqlite3_value* value)
    {
        check(sqlite3_bind_value(m_statement, position, value));
    }
    /// Kept until the next step, so that SQLite need not copy it.
    void bindText(int position, const QString& text)
    {
        const QByteArray& kept = m_texts.emplace_back(text.toUtf8());
        check(sqlite3_bind_text(m_statement, position, kept.constData(), int(kept.size()),
                                SQLITE_STATIC));
    }
    sqlite3_stmt* handle() const { return m_statement; }
    /// The next row of a query; false after the last one, or when it failed.
    bool next()
    {
        m_result = sqlite3_step(m_statement);
        return m_result == SQLITE_ROW;
    }
    /// After the last row: whether all of them were read.
    bool isDone() const { return m_result == SQLITE_DONE; }
    /// Runs it with the values bound since the last step.
    bool step()
    {
        const bool done = !m_hasFailed && sqlite3_step(m_statement) == SQLITE_DONE;
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
        m_hasFailed = false;
        m_texts.clear();
        return done;
    }

private:
    void check(int result) { m_hasFailed = m_hasFailed || result != SQLITE_OK; }

    sqlite3_stmt* m_statement = nullptr;
    bool m_isPrepared = false;
    bool m_hasFailed = false;
    int m_result = SQLITE_OK;
    std::vector<QByteArray> m_texts; ///< whose data stays where it is when the vector grows
};

/// Another database attached to a file as `schema` for as long as this lives.
class Attached
{
public:
    Attached(SqliteFile& file, const QString& path, const QString& schema);
    Attached(const Attached&) = delete;
    ~Attached();

    explicit operator bool() const { return m_isAttached; }

private:
    SqliteFile& m_file;
    QString m_schema;
    bool m_isAttached = false;
};

/// Copies a placed file whole, as its one handle reads it, into a new file `target` of the
/// program's own, through SQLite: its tables row by row, never all in memory.
bool copyWhole(const SqliteFile& file, const QString& target);

/// The name of a stray journal, log or shared memory of SQLite's in `folder`, beside a snapshot,
/// of any kind of file; none when there is none. A finished snapshot never needs one, and another
/// person's would be played back by SQLite on opening the file for writing.
std::optional<QString> strayBeside(const QString& folder);

/// A column of a table as a file declares it.
struct DeclaredColumn
{
    QString name;
    QString type;
};

/// The columns of `table` in a placed file, once it is found to hold exactly what the program
/// writes: the tables `layout` and `table`, of plain columns, and nothing else.
struct DeclaredTables
{
    std::vector<DeclaredColumn> columns;
    QString refusal; ///< why the file is not as the program writes it; empty when it is
};
DeclaredTables declaredTables(const SqliteFile& file, const QString& table);

/// Makes the tables `layout` and `table`, with `columns`, in the database `schema` of `file`.
bool createTables(SqliteFile& file, const QString& schema, const QString& table,
                  const std::vector<FileColumn>& columns);

} // namespace fondara::snapshot
