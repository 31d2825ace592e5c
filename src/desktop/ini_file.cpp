#include "desktop/ini_file.h"

#include "desktop/files.h"

#include <QLockFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace fondara {

namespace {

/// Nothing when the file is there but cannot be read.
std::optional<QStringList> linesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return file.exists() ? std::nullopt : std::optional(QStringList());
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    QStringList lines = (utf8.hasError() ? QString::fromLatin1(bytes) : text).split('\n');
    if (lines.back().isEmpty())
        lines.pop_back();
    return lines;
}

bool isSameName(const QString& left, const QString& right)
{
    return left.trimmed().compare(right.trimmed(), Qt::CaseInsensitive) == 0;
}

/// Line numbers; -1 for what is missing.
struct Position
{
    qsizetype entry = -1;
    qsizetype endOfSection = -1;
};

Position locate(const QStringList& lines, const QString& section, const QString& key)
{
    Position position;
    bool isInSection = false;
    for (qsizetype number = 0; number < lines.size() && position.entry < 0; ++number) {
        const QString line = lines[number].trimmed();
        if (line.startsWith('['))
            isInSection = isSameName(line.mid(1).section(']', 0, 0), section);
        else if (isInSection && line.contains('=') && isSameName(line.section('=', 0, 0), key))
            position.entry = number;
        if (isInSection && !line.isEmpty())
            position.endOfSection = number + 1;
    }
    return position;
}

} // namespace

QString IniFile::read(const QString& section, const QString& key, const QString& fallback) const
{
    const QStringList lines = linesOf(m_path).value_or(QStringList());
    const QString value = lines.value(locate(lines, section, key).entry).section('=', 1).trimmed();
    return value.isEmpty() ? fallback : value;
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) const
{
    // Workstations that were launched from one folder share the file.
    QLockFile lock(m_path + ".lock");
    if (!lock.tryLock(std::chrono::seconds(2)))
        return false;
    auto lines = linesOf(m_path);
    if (!lines)
        return false;

    const QString entry = QString(key + '=' + value).replace('\n', ' ').replace('\r', ' ');
    const Position position = locate(*lines, section, key);
    if (position.entry >= 0)
        (*lines)[position.entry] = entry;
    else if (position.endOfSection >= 0)
        lines->insert(position.endOfSection, entry);
    else
        *lines << '[' + section + ']' << entry;

    QSaveFile file(m_path);
    return file.open(QIODevice::WriteOnly | QIODevice::Text)
           && file.write(lines->join('\n').toUtf8() + '\n') >= 0 && !desktop::commitFile(file);
}

} // namespace fondara
