#pragma once

#include "store/value.h"

#include <QFile>

#include <memory>

namespace fondara {

/// A .dbf table of another program, with its memo file, for reading.
class DbfTable
{
public:
    /// Thrown by every function here; the reason is in words for the clerk.
    struct Unreadable
    {
        QString reason;
    };

    explicit DbfTable(const QString& path);
    ~DbfTable();

    int rowCount() const;
    bool isDeleted(int row) const;
    /// In the order of their column numbers.
    const QStringList& fieldNames() const { return m_names; }

    /// What a field holds, as a value of `type`. Texts follow the table's code page.
    Value value(int row, int column, Type type) const;

private:
    struct File;

    QByteArray bytesAt(int row, int column) const;
    QString textAt(int row, int column) const;
    QByteArray memoAt(qint64 block) const;

    std::unique_ptr<File> m_file;
    QStringList m_names;
};

/// The path of the file `name` in any letter case; empty when the folder has none.
QString findFile(const QString& folder, const QString& name);

} // namespace fondara
