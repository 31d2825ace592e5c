#include "base/unicode.h"
#include "desktop/files.h"
#include "desktop/lock_file.h"
#include "store/connection.h"
#include "store/log_checkpoints.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QStorageInfo>
#include <QUrl>

#include <sqlite3.h>

#include <array>
#include <memory>
#include <optional>
#include <string_view>

namespace fondara {

namespace {

/// The write-ahead log needs shared memory, which a network file system cannot give.
bool isOnNetwork(const QString& file)
{
    const QStorageInfo volume(QFileInfo(file).absolutePath());
    const QByteArray type = volume.fileSystemType().toLower();
    return type.startsWith("nfs") || type.startsWith("smb") || type == "cifs"
           || volume.device().startsWith("//") || volume.device().startsWith(R"(\\)");
}

/// The text in the case in which a search compares it. SQLite's own lower() knows no umlauts.
void folded(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(arguments[0]));
    const QString result =
        QString::fromUtf16(text, sqlite3_value_bytes16(arguments[0]) / 2).toCaseFolded();
    sqlite3_result_text16(context, result.utf16(), int(result.size() * 2), SQLITE_TRANSIENT);
}

sqlite3* engineOf(const QSqlDatabase& database)
{
    const QVariant handle = database.driver()->handle();
    return handle.typeName() == QByteArrayView("sqlite3*")
               ? *static_cast<sqlite3* const*>(handle.constData())
               : nullptr;
}

/// Room for the UTF-8 of one row's texts, a piece for each column that keeps its size from row to
/// row, so that most texts need no memory of their own. A piece holds its text until the column is
/// bound again.
class TextRoom
{
public:
    explicit TextRoom(size_t columns) : m_pieces(columns) {}

    size_t size() const { return m_pieces.size(); }

    /// Room for `size` bytes in the piece of `column`.
    char* take(size_t column, size_t size)
    {
        Piece& piece = m_pieces[column];
        if (piece.size < size) {
            piece.size = std::max(size, 64 + piece.size * 2);
            piece.bytes = std::make_unique_for_overwrite<char[]>(piece.size);
        }
        return piece.bytes.get();
    }

private:
    struct Piece
    {
        std::unique_ptr<char[]> bytes;
        size_t size = 0;
    };
    std::vector<Piece> m_pieces;
};

/// Where a text goes while its statement runs, when many rows are stored.
struct Keeping
{
    /// Of texts that Qt made UTF-8, which last only until the statement has run.
    std::vector<QByteArray>& texts;
    TextRoom& room;
};

/// As Qt's driver binds the value that the store makes of it. A text is copied by the engine, or,
/// given `kept`, kept there until the statement has run, which spares the copy.
int bindValue(sqlite3_stmt* statement, int position, const Value& value, Keeping* kept = nullptr)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, position);
    switch (value.type()) {
    case Type::Integer:
        return sqlite3_bind_int64(statement, position, value.as<int>());
    case Type::Flag:
        return sqlite3_bind_int(statement, position, value.as<bool>() ? 1 : 0);
    case Type::Money:
        return sqlite3_bind_int64(statement, position, value.as<Money>().scaled());
    case Type::Decimal:
        return sqlite3_bind_int64(statement, position, value.as<Decimal>().scaled());
    case Type::Date:
        if (const QDate date = value.as<QDate>();
            date.isValid() && date.year() >= 1 && date.year() <= 9999) {
            // As Qt::ISODate writes it, without the cost of a text.
            std::array<char, 10> iso{};
            const auto digits = [&](size_t at, int number, int count) {
                for (size_t digit = at + size_t(count); digit-- > at; number /= 10)
                    iso[digit] = char('0' + number % 10);
            };
            digits(0, date.year(), 4);
            iso[4] = '-';
            digits(5, date.month(), 2);
            iso[7] = '-';
            digits(8, date.day(), 2);
            return sqlite3_bind_text(statement, position, iso.data(), int(iso.size()),
                                     SQLITE_TRANSIENT);
        }
        break;
    case Type::Text:
        if (kept) {
            // Nearly every text is bound as it is, from the room of its column.
            const QString text = value.as<QString>();
            if (text.isEmpty())
                return sqlite3_bind_text(statement, position, "", 0, SQLITE_STATIC);
            char* const start = kept->room.take(size_t(position), size_t(text.size()) * 3);
            if (const char* end = writePlainUtf8(text, start))
                return sqlite3_bind_text(statement, position, start, int(end - start),
                                         SQLITE_STATIC);
        }
        break;
    case Type::DateTime:
        break;
    }
    QString text = value.type() == Type::Date ? value.as<QDate>().toString(Qt::ISODate)
                   : value.type() == Type::DateTime
                       ? value.as<QDateTime>().toLocalTime().toString(u"yyyy-MM-dd'T'HH:mm:ss")
                       : wholeLetters(value.as<QString>());
    if (text.contains(QChar::Null))
        text.remove(QChar::Null);
    // The database keeps UTF-8, and Qt makes it quicker than the engine would.
    QByteArray utf8 = text.toUtf8();
    if (kept) {
        const char* const bytes = utf8.constData();
        kept->texts.push_back(std::move(utf8)); // a moved array keeps its bytes where they are
        return sqlite3_bind_text(statement, position, bytes, int(kept->texts.back().size()),
                                 SQLITE_STATIC);
    }
    return sqlite3_bind_text(statement, position, utf8.constData(), int(utf8.size()),
                             SQLITE_TRANSIENT);
}

/// From the UTF-8 that the database keeps, which Qt decodes quicker than the engine would.
QString textOf(sqlite3_stmt* statement, int column)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(statement, column));
}

/// A date as the store writes it, yyyy-MM-dd, read without the cost of a text; nothing for any
/// other text.
std::optional<QDate> isoDateOf(sqlite3_stmt* statement, int column)
{
    constexpr std::string_view shape = "dddd-dd-dd";
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (sqlite3_column_bytes(statement, column) != int(shape.size()))
        return std::nullopt;
    int parts[3] = {}, part = 0;
    for (size_t at = 0; at < shape.size(); ++at) {
        if (shape[at] == '-') {
            if (bytes[at] != '-')
                return std::nullopt;
            ++part;
        } else if (bytes[at] >= '0' && bytes[at] <= '9') {
            parts[part] = parts[part] * 10 + (bytes[at] - '0');
        } else {
            return std::nullopt;
        }
    }
    return QDate(parts[0], parts[1], parts[2]);
}

/// A cell as the store makes it of what Qt's driver gives, without a QVariant where it can.
Value cellOf(sqlite3_stmt* statement, int column, Type type)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        if (type == Type::Integer)
            return int(sqlite3_column_int64(statement, column));
        if (type == Type::Flag)
            return sqlite3_column_int64(statement, column) != 0;
        if (type == Type::Money)
            return Money::fromScaled(sqlite3_column_int64(statement, column));
        if (type == Type::Decimal)
            return Decimal::fromScaled(sqlite3_column_int64(statement, column));
        return fromEngine(qlonglong(sqlite3_column_int64(statement, column)), type);
    case SQLITE_TEXT:
        if (type == Type::Text)
            return textOf(statement, column);
        if (type == Type::Date) {
            if (const std::optional<QDate> date = isoDateOf(statement, column))
                return *date;
        }
        return fromEngine(textOf(statement, column), type);
    case SQLITE_FLOAT:
        return fromEngine(sqlite3_column_double(statement, column), type);
    default:
        return fromEngine(
            QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                       sqlite3_column_bytes(statement, column)),
            type);
    }
}

void addFunctions(const QSqlDatabase& database)
{
    sqlite3* const engine = engineOf(database);
    constexpr int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    if (!engine
        || sqlite3_create_function_v2(engine, "folded", 1, flags, nullptr, folded, nullptr, nullptr,
                                      nullptr)
               != SQLITE_OK)
        throw std::runtime_error("SQLite takes no functions of ours");
}

/// SQLite tells no more than that it cannot open the file.
StoreError openingError(const Location& location, const QSqlError& error)
{
    using enum StoreError::Kind;
    const QFileInfo file(location.file);
    const QString where = location.description() + ": ";
    if (file.isDir())
        return {CannotOpen, where + "Dort liegt ein Ordner."};
    if (!file.exists() && !QFileInfo(file.absolutePath()).isDir()) {
        // A folder that could not be made is most often one whose parent this user may not write.
        QString parent = file.absolutePath();
        while (!QFileInfo(parent).isDir() && QFileInfo(parent).absolutePath() != parent)
            parent = QFileInfo(parent).absolutePath();
        if (!desktop::isWritableFolder(parent))
            return {CannotOpen, where + "Den Ordner gibt es nicht, und in " + parent
                                    + " darf dieser Benutzer keinen anlegen."};
        return {CannotOpen, where + "Den Ordner gibt es nicht."};
    }
    // Tried rather than read from the file's mode, which does not bind every user.
    if (file.exists() && !QFile(location.file).open(QIODevice::ReadOnly))
        return {CannotOpen, where + "Die Datei darf nicht gelesen werden."};
    if ((file.exists() && !QFile(location.file).open(QIODevice::ReadWrite))
        || !desktop::isWritableFolder(file.absolutePath()))
        return {ReadOnly, location.description()};
    return {CannotOpen, where + error.databaseText()};
}

class SqliteConnection : public Connection
{
public:
    SqliteConnection(const Location& location, bool isShared, bool create)
        : Connection("QSQLITE", location)
    {
        if (!create && !QFileInfo::exists(location.file))
            throw StoreError(StoreError::Kind::Missing, location.description());
        if (isShared && isOnNetwork(location.file))
            throw StoreError(StoreError::Kind::NetworkFolder, location.description());

        // Made here, the file and those that SQLite keeps beside it take the mode that the umask
        // leaves, so that the other clerks of the group may write them too.
        const bool isMade =
            create && !QFileInfo::exists(location.file) && desktop::createEmptyFile(location.file);
        const QUrl url = QUrl::fromLocalFile(QFileInfo(location.file).absoluteFilePath());
        database().setDatabaseName(url.toString(QUrl::FullyEncoded)
                                   + (create ? "?mode=rwc" : "?mode=rw"));
        database().setConnectOptions("QSQLITE_OPEN_URI");
        if (!database().open()) {
            const StoreError error = openingError(location, database().lastError());
            if (isMade)
                QFile::remove(location.file);
            throw error;
        }
        addFunctions(database());

        setWaitLimit(usualWaitLimit);
        // A database that has tables may be somebody else's; ours is in this mode already.
        if (create && tableNames().isEmpty())
            execute("PRAGMA journal_mode = WAL");
        // A workstation's own store holds its work tables, which it makes anew: in the write-ahead
        // log, a commit that a power cut takes away leaves the file sound, and a program that
        // dies loses nothing, so that it need not wait for the disk at every commit.
        execute(isShared ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
        execute("PRAGMA cache_size = -32000");
        if (!isShared) {
            // An evaluation writes tens of megabytes into the work tables, which its commit need
            // not copy from the log into the file before the clerk sees the result; nor need the
            // pages of a dropped work table be written over with zeros, which would write the
            // whole table once more: what it held, the shared store holds as well.
            m_checkpoints.emplace(
                engineOf(database()),
                QFile::encodeName(QFileInfo(location.file).absoluteFilePath()).toStdString());
            execute("PRAGMA secure_delete = FAST");
        }
    }

    void setWaitLimit(std::chrono::milliseconds limit) final
    {
        execute("PRAGMA busy_timeout = " + QString::number(limit.count()));
    }

    QStringList tableNames() final
    {
        return texts(sql() << "SELECT name FROM sqlite_schema WHERE type = 'table'");
    }

    QStringList columnNames(const QString& table) override
    {
        return texts((sql() << "SELECT name FROM pragma_table_info(").bind(table) << ")");
    }

    void compact() override
    {
        execute("VACUUM"); // builds every index anew as well
        execute("PRAGMA analysis_limit = 1000");
        execute("ANALYZE");
        execute("PRAGMA wal_checkpoint(TRUNCATE)");
    }

    bool canRunEach() const override { return true; }

    /// Qt's driver binds every value anew through a QVariant, which costs more than storing.
    void stepEach(const StatementFor& statementFor, size_t columns, const NextRows& next,
                  const CellsOf& cellsOf) override
    {
        // Most often all steps but the last take the same number of rows.
        std::unique_ptr<Direct> statement, other;
        size_t rows = 0, otherRows = 0;
        std::vector<QByteArray> texts;
        std::optional<TextRoom> room;
        // What each parameter of the statement holds since an earlier step, where it still holds
        // it: the engine keeps a value bound until it is bound anew, and many columns hold the
        // same value as the row a step before, which is not bound again. A copy, since a cell
        // may be given anew in the same place. The other statement binds its texts in the same
        // room, so that a change of statement forgets them all.
        std::vector<Value> bound;
        std::vector<char> isBound;
        std::vector<const Value*> cells(columns);
        while (const size_t count = next()) {
            if (count != rows) {
                std::swap(statement, other);
                std::swap(rows, otherRows);
                if (count != rows) {
                    statement = std::make_unique<Direct>(*this, statementFor(count));
                    rows = count;
                }
                isBound.assign(columns * rows, 0);
                bound.resize(columns * rows);
            }
            if (!room || room->size() < columns * rows + 1) {
                room.emplace(columns * rows + 1);
                isBound.assign(columns * rows, 0);
            }
            Keeping kept{texts, *room};
            size_t parameter = 0;
            for (size_t row = 0; row < rows; ++row) {
                cellsOf(row, cells);
                for (size_t column = 0; column < columns; ++column, ++parameter) {
                    const Value& value = *cells[column];
                    if (isBound[parameter] && bound[parameter] == value)
                        continue;
                    const size_t keptBefore = texts.size();
                    statement->check(bindValue(*statement, int(parameter) + 1, value, &kept));
                    // A text made UTF-8 for this step is gone after it.
                    isBound[parameter] = texts.size() == keptBefore;
                    if (isBound[parameter])
                        bound[parameter] = value;
                }
            }
            statement->check(sqlite3_step(*statement), SQLITE_DONE);
            sqlite3_reset(*statement);
            texts.clear();
        }
    }

    /// Read as Qt's driver gives the cells and the store converts them, without a QVariant.
    void readEach(const Sql& text, const std::vector<Type>& types,
                  const std::function<void(const std::vector<Value>&)>& each) override
    {
        const Direct statement(*this, text.text());
        int position = 0;
        for (const Value& value : text.values())
            statement.check(bindValue(statement, ++position, value));
        std::vector<Value> record(types.size());
        // The UTF-8 of each column's last text: a text as the row before's shares its letters,
        // as names of buildings and groups do in rows in their order.
        std::vector<std::optional<std::string>> lastTexts(types.size());
        int result;
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
            for (size_t column = 0; column < types.size(); ++column) {
                const int at = int(column);
                if (types[column] != Type::Text
                    || sqlite3_column_type(statement, at) != SQLITE_TEXT) {
                    record[column] = cellOf(statement, at, types[column]);
                    lastTexts[column].reset();
                    continue;
                }
                const std::string_view bytes(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, at)),
                    size_t(sqlite3_column_bytes(statement, at)));
                std::optional<std::string>& last = lastTexts[column];
                if (last && *last == bytes)
                    continue;
                record[column] = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
                if (!last)
                    last.emplace();
                last->assign(bytes); // in the room of the text before
            }
            each(record);
        }
        statement.check(result, SQLITE_DONE);
    }

    bool isIntact() override { return texts(sql() << "PRAGMA quick_check") == QStringList{"ok"}; }

    void destroy() override
    {
        m_checkpoints.reset();
        close();
        m_locks.reset();
        for (const char* suffix : {"", "-wal", "-shm", "-locks"})
            QFile::remove(location().file + suffix);
    }

    bool tryLock(const QString& name) override { return locks().tryLock(lockNumber(name)); }

    void unlock(const QString& name) noexcept override
    {
        if (m_locks)
            m_locks->unlock(lockNumber(name));
    }

    bool isLockedByOther(const QString& name) override
    {
        return locks().isHeldByOther(lockNumber(name));
    }

private:
    QString beginStatement() const override { return "BEGIN IMMEDIATE"; }

    StoreError::Kind classify(const QSqlError& error) const override
    {
        using enum StoreError::Kind;
        const int code = error.nativeErrorCode().toInt();
        if (code == 1555 || code == 2067) // the primary key, a unique index
            return Duplicate;
        // The low byte of an extended result code is the primary one.
        static const std::map<int, StoreError::Kind> kinds{
            {3, ReadOnly}, {5, Busy},      {6, Busy},      {8, ReadOnly}, {10, DiskFull},
            {11, Damaged}, {13, DiskFull}, {14, ReadOnly}, {26, Foreign},
        };
        const auto known = kinds.find(code & 0xff);
        return known == kinds.end() ? Other : known->second;
    }

    /// A statement prepared through SQLite's own interface while it lives, past Qt's driver.
    class Direct
    {
    public:
        Direct(SqliteConnection& connection, const QString& text)
            : m_connection(connection)
            , m_engine(engineOf(connection.database()))
        {
            check(sqlite3_prepare16_v2(m_engine, text.utf16(), int(text.size() * 2), &m_statement,
                                       nullptr));
        }
        Direct(const Direct&) = delete;
        ~Direct() { sqlite3_finalize(m_statement); }

        operator sqlite3_stmt*() const { return m_statement; }
        /// Fails as the store does unless SQLite gave `expected`.
        void check(int result, int expected = SQLITE_OK) const
        {
            if (result != expected)
                m_connection.fail(QSqlError("Unable to execute statement",
                                            QString::fromUtf8(sqlite3_errmsg(m_engine)),
                                            QSqlError::StatementError,
                                            QString::number(sqlite3_extended_errcode(m_engine))));
        }

    private:
        SqliteConnection& m_connection;
        sqlite3* m_engine;
        sqlite3_stmt* m_statement = nullptr;
    };

    LockFile& locks()
    {
        if (!m_locks)
            m_locks.emplace(location().file + "-locks");
        return *m_locks;
    }

    std::optional<LockFile> m_locks;
    std::optional<LogCheckpoints> m_checkpoints;
};

} // namespace

std::unique_ptr<Connection> Connection::toSqlite(const Location& location, bool isShared,
                                                 bool create)
{
    return std::make_unique<SqliteConnection>(location, isShared, create);
}

} // namespace fondara
