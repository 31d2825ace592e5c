#include "desktop/ini_file.h"

#include "desktop/files.h"

#include <QFile>
#include <QLockFile>
#include <QStringDecoder>

#include <vector>

namespace fondara {

namespace {

/// A line of the file: its text, and the bytes that it had, which are written back unless the
/// text changed.
struct Line
{
    QString text;
    QByteArray bytes;
};

Line lineOf(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QByteArray content = bytes.endsWith('\r') ? bytes.chopped(1) : bytes;
    QString text = utf8(content);
    return {utf8.hasError() ? QString::fromLatin1(content) : text, bytes};
}

Line changedLine(const QString& text, const QByteArray& lineEnd)
{
    return {text, text.toUtf8() + lineEnd.chopped(1)};
}

/// Nothing when the file is there but cannot be read.
std::optional<std::vector<Line>> linesOf(const QString& path)
{
    if (desktop::notAFile(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.exists() ? std::nullopt : std::optional(std::vector<Line>());
    QList<QByteArray> parts = file.readAll().split('\n');
    if (parts.back().isEmpty())
        parts.pop_back();
    std::vector<Line> lines;
    for (const QByteArray& part : parts)
        lines.push_back(lineOf(part));
    return lines;
}

/// The line end of a new line: the file's own, as its first line has it.
QByteArray lineEndOf(const std::vector<Line>& lines)
{
#ifdef Q_OS_WIN
    const QByteArray own = "\r\n";
#else
    const QByteArray own = "\n";
#endif
    if (lines.empty())
        return own;
    return lines.front().bytes.endsWith('\r') ? "\r\n" : "\n";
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

Position locate(const std::vector<Line>& lines, const QString& section, const QString& key)
{
    Position position;
    bool isInSection = false;
    for (qsizetype number = 0; number < qsizetype(lines.size()) && position.entry < 0; ++number) {
        const QString line = lines[size_t(number)].text.trimmed();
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
    const std::vector<Line> lines = linesOf(m_path).value_or(std::vector<Line>());
    const qsizetype entry = locate(lines, section, key).entry;
    const QString value =
        entry < 0 ? QString() : lines[size_t(entry)].text.section('=', 1).trimmed();
    return value.isEmpty() ? fallback : value;
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) const
{
    if (problem())
        return false;
    // Workstations that were launched from one folder share the file.
    QLockFile lock(m_path + ".lock");
    if (!lock.tryLock(std::chrono::seconds(2)))
        return false;
    auto lines = linesOf(m_path);
    if (!lines)
        return false;

    const QByteArray lineEnd = lineEndOf(*lines);
    const QString entry = QString(key + '=' + value).replace('\n', ' ').replace('\r', ' ');
    const Position position = locate(*lines, section, key);
    if (position.entry >= 0)
        (*lines)[size_t(position.entry)] = changedLine(entry, lineEnd);
    else if (position.endOfSection >= 0)
        lines->insert(lines->begin() + position.endOfSection, changedLine(entry, lineEnd));
    else {
        lines->push_back(changedLine('[' + section + ']', lineEnd));
        lines->push_back(changedLine(entry, lineEnd));
    }

    QByteArray content;
    for (const Line& line : *lines)
        content += line.bytes + '\n';
    return !desktop::writeWholeFile(m_path, content);
}

std::optional<QString> IniFile::problem() const
{
    return desktop::notAFile(m_path);
}

} // namespace fondara
