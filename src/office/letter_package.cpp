#include "office/letter_package.h"

#include "desktop/files.h"

#include <unzip.h>
#include <zip.h>

#include <QDateTime>
#include <QFile>
#include <QXmlStreamReader>

#include <set>

namespace fondara {

namespace {

/// Of all parts of a template together, unpacked: a letterhead with its pictures stays far below
/// it, and every part is held in memory, the text parts as a tree several times their size.
constexpr quint64 largestTemplate = 32 * 1024 * 1024;
/// Of a part's name, in bytes.
constexpr uLong longestName = 1023;

/// Whether a part's name is a plain name inside the package: segments of printable characters
/// between single slashes, none of them "." or "..", and nothing that Windows reads as a drive or
/// a folder.
bool isPlainName(const QByteArray& name)
{
    if (name.isEmpty() || qsizetype(name.size()) > qsizetype(longestName)
        || !QUtf8StringView(name).isValidUtf8())
        return false;
    // A folder's own entry, which some packers add, ends in a slash.
    const QByteArray path = name.endsWith('/') ? name.chopped(1) : name;
    for (const QByteArray& segment : path.split('/')) {
        if (segment.isEmpty() || segment == "." || segment == "..")
            return false;
    }
    return std::ranges::none_of(name, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || c == '\\' || c == ':';
    });
}

/// A name as the clerk may read it: a character that cannot be shown becomes U+FFFD.
QString shownName(const QByteArray& name)
{
    QString shown = QString::fromUtf8(name);
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    }
    return shown;
}

/// The name of the current part, whole, or why it is refused.
Result<QString> currentName(unzFile zip, const unz_file_info64& info)
{
    QByteArray name(qsizetype(info.size_filename), Qt::Uninitialized);
    if (unzGetCurrentFileInfo64(zip, nullptr, name.data(), uLong(name.size()), nullptr, 0, nullptr,
                                0)
        != UNZ_OK)
        return unreadableTemplate();
    if (!isPlainName(name))
        return unreadableTemplate(
            QString("Ein Teil hat den Namen »%1«, der kein schlichter Name im Paket ist.")
                .arg(shownName(name)));
    return QString::fromUtf8(name);
}

Result<std::vector<PackagePart>> readZip(const QString& file)
{
    const QByteArray path = QFile::encodeName(file);
    unzFile zip = unzOpen64(path.constData());
    if (!zip)
        return unreadableTemplate();
    const std::unique_ptr<void, int (*)(unzFile)> closing(zip, unzClose);
    // What all parts unpack to, as the package says, before any is read; reading then holds each
    // part to the size that it claims.
    quint64 total = 0;
    int more = unzGoToFirstFile(zip);
    for (; more == UNZ_OK; more = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return unreadableTemplate();
        total += std::min<quint64>(info.uncompressed_size, largestTemplate + 1);
        if (total > largestTemplate)
            return unreadableTemplate(
                QString("Ihre Teile ergeben entpackt mehr als %1 MB; so groß ist keine "
                        "Briefvorlage.")
                    .arg(largestTemplate >> 20));
    }
    if (more != UNZ_END_OF_LIST_OF_FILE)
        return unreadableTemplate();
    std::vector<PackagePart> entries;
    std::set<QString> names;
    // Counted again, since the file may have changed since.
    quint64 unpacked = 0;
    for (more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
            || info.uncompressed_size > largestTemplate - unpacked)
            return unreadableTemplate();
        unpacked += info.uncompressed_size;
        Result<QString> partName = currentName(zip, info);
        if (!partName)
            return partName.failure();
        if (unzOpenCurrentFile(zip) != UNZ_OK)
            return unreadableTemplate();
        QByteArray data(qsizetype(info.uncompressed_size), Qt::Uninitialized);
        const int read =
            data.isEmpty() ? 0 : unzReadCurrentFile(zip, data.data(), unsigned(data.size()));
        // A part that is longer than its entry says is damaged as well.
        char beyond = 0;
        if (read != data.size() || unzReadCurrentFile(zip, &beyond, 1) != 0
            || unzCloseCurrentFile(zip) != UNZ_OK)
            return unreadableTemplate();
        if (!names.insert(partName->toLower()).second)
            return unreadableTemplate(QString("Ihr Teil »%1« steht zweimal darin.").arg(*partName));
        entries.push_back({*partName, data});
    }
    return entries;
}

} // namespace

/// The notice of every template that cannot be used, with the reason after it.
Failure unreadableTemplate(const QString& reason)
{
    return refuse("Die Vorlagendatei kann nicht gelesen werden!"
                  + (reason.isEmpty() ? QString() : '\n' + reason));
}

/// A Word document has none; its entities would be expanded without a word, as often as they are
/// used, and an external one would vanish.
QString withDtd(const QString& part)
{
    return QString("Ihr Teil »%1« hat eine DTD, die ein Word-Dokument nie hat.").arg(part);
}

Result<std::vector<PackagePart>> readPackage(const QString& file)
{
    return readZip(file);
}

bool isXmlPart(const QString& name)
{
    return name.endsWith(".xml", Qt::CaseInsensitive)
           || name.endsWith(".rels", Qt::CaseInsensitive);
}

/// Why a part that is passed on unread is no XML document that Word can read, if it is not.
std::optional<QString> xmlDamageOf(const QString& part, const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::DTD)
            return withDtd(part);
    }
    if (reader.hasError())
        return QString("Ihr Teil »%1« ist kein lesbares XML.").arg(part);
    return std::nullopt;
}

Outcome writePackage(const QString& file, const std::vector<std::pair<QString, QByteArray>>& parts)
{
    // Written beside the file and renamed, so that a letter is never left half written.
    const QString partial = file + ".part";
    const auto failed = [&] {
        QFile::remove(partial);
        return refuse("Das Dokument " + file + " kann nicht geschrieben werden!");
    };
    zipFile zip = zipOpen64(QFile::encodeName(partial).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return failed();
    bool isWritten = true;
    for (const auto& [name, data] : parts) {
        zip_fileinfo info{};
        const QDateTime now = QDateTime::currentDateTime();
        info.tmz_date = {uInt(now.time().second()),    uInt(now.time().minute()),
                         uInt(now.time().hour()),      uInt(now.date().day()),
                         uInt(now.date().month() - 1), uInt(now.date().year())};
        isWritten =
            isWritten
            && zipOpenNewFileInZip64(zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0,
                                     nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0)
                   == ZIP_OK
            && zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())) == ZIP_OK
            && zipCloseFileInZip(zip) == ZIP_OK;
    }
    if (zipClose(zip, nullptr) != ZIP_OK || !isWritten)
        return failed();
    if (!desktop::replaceFile(partial, file))
        return failed();
    return {};
}

} // namespace fondara
