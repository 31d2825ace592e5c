#include "desktop/ini_file.h"

#include "desktop/files.h"
#include "desktop/placed_file.h"
#include "desktop/write_lock.h"

#include <QDir>
#include <QStringDecoder>
#include <QStringEncoder>

#include <vector>

namespace fondara {

namespace {

/// Settings files are written by hand and hold a few lines; anything larger is no settings file.
constexpr qint64 largestFile = 1 << 20;

/// A line of the file: its text, the bytes that it had, which are written back unless the text
/// changed, and its line end, which the last line may lack.
struct Line
{
    QString text;
    QByteArray bytes;
    QByteArray end;
};

/// The file as it was read. A file in UTF-16 is taken apart as its UTF-8 form, and written back
/// in its own encoding.
struct Content
{
    std::vector<Line> lines;
    std::optional<QStringConverter::Encoding> utf16;
    bool hasFinalLineEnd = true;
};

struct Reading
{
    std::optional<Content> content; ///< nothing when the file is there but is not read
    QString problem;
};

Line lineOf(const QByteArray& bytes, const QByteArray& end)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    // The mark that some editors put in front of UTF-8.
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    return {text, bytes, end};
}

Line changedLine(const QString& text, const QByteArray& end)
{
    return {text, text.toUtf8(), end};
}

/// Lines end in LF, CR LF, or a lone CR, as the file has them.
Content contentOf(const QByteArray& bytes)
{
    Content content;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        qsizetype next = end;
        if (next < bytes.size())
            next +=
                bytes[next] == '\r' && next + 1 < bytes.size() && bytes[next + 1] == '\n' ? 2 : 1;
        content.lines.push_back(lineOf(bytes.mid(start, end - start), bytes.mid(end, next - end)));
        start = next;
    }
    content.hasFinalLineEnd = content.lines.empty() || !content.lines.back().end.isEmpty();
    return content;
}

std::optional<QStringConverter::Encoding> utf16Of(const QByteArray& bytes)
{
    if (bytes.startsWith("\xff\xfe"))
        return QStringConverter::Utf16LE;
    if (bytes.startsWith("\xfe\xff"))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

Reading readingOf(const QString& path)
{
    desktop::PlacedFile file(path, largestFile);
    if (file.problem() == desktop::PlacedFile::Problem::Missing)
        return {Content(), {}};
    const QByteArray bytes = file.readAll();
    if (!file.isOpen())
        return {std::nullopt, file.notice()};
    const std::optional<QStringConverter::Encoding> utf16 = utf16Of(bytes);
    if (!utf16) {
        if (bytes.contains('\0'))
            return {std::nullopt, QDir::toNativeSeparators(path)
                                      + " ist keine Textdatei, die dieses Programm liest, und "
                                        "bleibt, wie sie ist."};
        return {contentOf(bytes), {}};
    }
    QStringDecoder decoder(*utf16, QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder(bytes.mid(2));
    if (decoder.hasError())
        return {std::nullopt, QDir::toNativeSeparators(path)
                                  + " ist in UTF-16 beschädigt und bleibt, wie sie ist."};
    Content content = contentOf(text.toUtf8());
    content.utf16 = utf16;
    return {content, {}};
}

/// The file's own bytes: in its encoding, with its line ends, and without a final line end when
/// it had none.
QByteArray bytesOf(const Content& content, const QByteArray& lineEnd)
{
    QByteArray bytes;
    for (size_t number = 0; number < content.lines.size(); ++number) {
        const Line& line = content.lines[number];
        bytes += line.bytes;
        if (number + 1 < content.lines.size() || content.hasFinalLineEnd)
            bytes += line.end.isEmpty() ? lineEnd : line.end;
    }
    if (!content.utf16)
        return bytes;
    QStringEncoder encoder(*content.utf16, QStringConverter::Flag::WriteBom);
    return encoder(QString::fromUtf8(bytes));
}

/// The line end of a new line: the file's own, as its first line has it.
QByteArray lineEndOf(const Content& content)
{
#ifdef Q_OS_WIN
    const QByteArray own = "\r\n";
#else
    const QByteArray own = "\n";
#endif
    if (content.lines.empty() || content.lines.front().end.isEmpty())
        return own;
    return content.lines.front().end;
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
    const Content content = readingOf(m_path).content.value_or(Content());
    const qsizetype entry = locate(content.lines, section, key).entry;
    const QString value =
        entry < 0 ? QString() : content.lines[size_t(entry)].text.section('=', 1).trimmed();
    return value.isEmpty() ? fallback : value;
}

bool IniFile::hasSection(const QString& section) const
{
    const Content content = readingOf(m_path).content.value_or(Content());
    return locate(content.lines, section, {}).endOfSection >= 0;
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) const
{
    // Workstations that were launched from one folder share the file.
    const desktop::WriteLock lock(m_path + ".lock", std::chrono::seconds(2));
    if (!lock.isHeld())
        return false;
    std::optional<Content> content = readingOf(m_path).content;
    if (!content)
        return false;

    std::vector<Line>& lines = content->lines;
    const QByteArray lineEnd = lineEndOf(*content);
    const QString entry = QString(key + '=' + value).replace('\n', ' ').replace('\r', ' ');
    const Position position = locate(lines, section, key);
    if (position.entry >= 0)
        lines[size_t(position.entry)] = changedLine(entry, lines[size_t(position.entry)].end);
    else if (position.endOfSection >= 0)
        lines.insert(lines.begin() + position.endOfSection, changedLine(entry, lineEnd));
    else {
        lines.push_back(changedLine('[' + section + ']', lineEnd));
        lines.push_back(changedLine(entry, lineEnd));
    }
    return !desktop::writeWholeFile(m_path, bytesOf(*content, lineEnd));
}

std::optional<QString> IniFile::problem() const
{
    if (const Reading reading = readingOf(m_path); !reading.content)
        return reading.problem;
    const desktop::PlacedFile lock(m_path + ".lock", 0);
    if (lock.problem() == desktop::PlacedFile::Problem::NotAFile)
        return lock.notice();
    return std::nullopt;
}

} // namespace fondara
