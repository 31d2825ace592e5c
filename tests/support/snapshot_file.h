#pragma once

// A snapshot file opened as anyone with SQLite's own tools would open it, to damage it or to hold
// it in a test.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QUuid>

namespace fondara::snapshot {

/// One open snapshot file, for writing. Its connection is removed with it.
class SnapshotFile
{
public:
    explicit SnapshotFile(const QString& path)
        : m_name("snapshot-" + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", m_name);
        database.setDatabaseName(path);
        m_isOpen = database.open();
    }
    SnapshotFile(const SnapshotFile&) = delete;
    ~SnapshotFile()
    {
        {
            QSqlDatabase database = QSqlDatabase::database(m_name, false);
            database.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }

    bool isOpen() const { return m_isOpen; }
    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }
    bool run(const QString& statement)
    {
        QSqlQuery query(database());
        return query.exec(statement);
    }

private:
    QString m_name;
    bool m_isOpen = false;
};

} // namespace fondara::snapshot
