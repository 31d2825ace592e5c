#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

namespace fondara {

/// A journal of SQLite's as another person writes one: its header with the page count that
/// playing it back would cut the file to, no pages, and the name of a super-journal, which SQLite
/// deletes after playing it back.
inline QByteArray journal(int pageSize, int pages, const QString& superJournal = {})
{
    const auto number = [](quint32 value) {
        QByteArray bytes(4, '\0');
        qToBigEndian(value, bytes.data());
        return bytes;
    };
    QByteArray bytes = QByteArray::fromHex("d9d505f920a163d7") + number(0) + number(0x5eed)
                       + number(quint32(pages)) + number(512) + number(quint32(pageSize));
    bytes.resize(512, '\0');
    if (superJournal.isEmpty())
        return bytes;
    const QByteArray name = QFile::encodeName(superJournal);
    quint32 sum = 0;
    for (const char c : name)
        sum += quint32(qint32(c));
    // The page of SQLite's locks, which comes before the name.
    bytes += number(0x40000000u / quint32(pageSize) + 1) + name + number(quint32(name.size()))
             + number(sum) + QByteArray::fromHex("d9d505f920a163d7");
    return bytes;
}

} // namespace fondara
