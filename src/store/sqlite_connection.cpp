#include "desktop/lock_file.h"
#include "store/connection.h"

#include <QFileInfo>
#include <QSqlError>
#include <QStorageInfo>
#include <QUrl>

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

        const QUrl url = QUrl::fromLocalFile(QFileInfo(location.file).absoluteFilePath());
        database().setDatabaseName(url.toString(QUrl::FullyEncoded)
                                   + (create ? "?mode=rwc" : "?mode=rw"));
        database().setConnectOptions("QSQLITE_OPEN_URI");
        if (!database().open())
            throw StoreError(StoreError::Kind::ReadOnly, location.description());

        setWaitLimit(usualWaitLimit);
        // A database that has tables may be somebody else's; ours is in this mode already.
        if (create && tableNames().isEmpty())
            execute("PRAGMA journal_mode = WAL");
        execute("PRAGMA synchronous = FULL");
        execute("PRAGMA cache_size = -32000");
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

    void destroy() override
    {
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

    LockFile& locks()
    {
        if (!m_locks)
            m_locks.emplace(location().file + "-locks");
        return *m_locks;
    }

    std::optional<LockFile> m_locks;
};

} // namespace

std::unique_ptr<Connection> Connection::toSqlite(const Location& location, bool isShared,
                                                 bool create)
{
    return std::make_unique<SqliteConnection>(location, isShared, create);
}

} // namespace fondara
