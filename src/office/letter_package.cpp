#include "office/letter_package.h"

#include "desktop/files.h"
#include "desktop/placed_file.h"
#include "desktop/save_file.h"
#include "office/zip_device.h"

#include <unzip.h>
#include <zip.h>

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QUrl>
#include <QXmlStreamReader>

#include <set>

namespace fondara {

namespace {

/// Of a part's name, in bytes.
constexpr uLong longestName = 1023;
/// Of the parts of a package: Word's letters have a few dozen, one for each picture among them.
constexpr quint64 mostParts = 1000;

/// Whether the character is one that no name should hold: a control, a line or paragraph
/// separator, or an invisible format character, such as a bidirectional override that shows a
/// name backwards.
bool isHidden(char32_t character)
{
    switch (QChar::category(character)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

/// Whether the segment holds a percent escape that a reader might take for what it stands for:
/// an escaped letter, digit, point or other character that needs none, a slash, a backslash, a
/// percent sign or a control; or a percent sign that escapes nothing.
bool hasMisleadingEscape(const QByteArray& segment)
{
    static const QByteArray unreserved = "-._~/\\%";
    const auto isHex = [&](qsizetype at) {
        return at < segment.size() && std::isxdigit(static_cast<unsigned char>(segment[at]));
    };
    for (qsizetype at = segment.indexOf('%'); at >= 0; at = segment.indexOf('%', at + 1)) {
        if (!isHex(at + 1) || !isHex(at + 2))
            return true;
        const int byte = segment.mid(at + 1, 2).toInt(nullptr, 16);
        if (byte < 0x80
            && (std::isalnum(byte) || unreserved.contains(char(byte)) || byte < 0x20
                || byte == 0x7F))
            return true;
    }
    return false;
}

/// Whether a part's name is a plain name inside the package: segments of printable characters
/// between single slashes, none of them "." or "..", none that ends in a point or a blank, which
/// Windows drops, nothing that Windows reads as a drive or a folder, and no escape that stands
/// for any of that.
bool isPlainName(const QByteArray& name)
{
    if (name.isEmpty() || qsizetype(name.size()) > qsizetype(longestName)
        || !QUtf8StringView(name).isValidUtf8())
        return false;
    // A folder's own entry, which some packers add, ends in a slash.
    const QByteArray path = name.endsWith('/') ? name.chopped(1) : name;
    for (const QByteArray& segment : path.split('/')) {
        const QString shown = QString::fromUtf8(segment);
        if (shown.isEmpty() || shown.endsWith('.') || shown.back().isSpace()
            || hasMisleadingEscape(segment))
            return false;
    }
    const QList<uint> decoded = QString::fromUtf8(name).toUcs4();
    return std::ranges::none_of(decoded,
                                [](char32_t c) { return isHidden(c) || c == '\\' || c == ':'; });
}

/// A name as the clerk may read it: a character that cannot be shown becomes U+FFFD.
QString shownName(const QByteArray& name)
{
    QList<uint> shown = QString::fromUtf8(name).toUcs4();
    for (uint& c : shown) {
        if (isHidden(c))
            c = QChar::ReplacementCharacter;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(shown.constData()), shown.size());
}

/// The name of a part as two names count as one: Windows and Word see no difference of letter
/// case, and a name may be written composed or decomposed alike.
QString sameNameAs(const QString& name)
{
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

QString damagedDirectory()
{
    return "Das Inhaltsverzeichnis des Pakets ist beschädigt.";
}

/// The name of the current part, whole, or why it is refused.
Result<QString> currentName(unzFile zip, const unz_file_info64& info)
{
    QByteArray name(qsizetype(info.size_filename), Qt::Uninitialized);
    if (unzGetCurrentFileInfo64(zip, nullptr, name.data(), uLong(name.size()), nullptr, 0, nullptr,
                                0)
        != UNZ_OK)
        return unreadableTemplate(damagedDirectory());
    if (!isPlainName(name))
        return unreadableTemplate(
            QString("Ein Teil hat den Namen »%1«, der kein schlichter Name im Paket ist.")
                .arg(shownName(name)));
    return QString::fromUtf8(name);
}

Failure tooLargeTemplate()
{
    return unreadableTemplate(
        QString("Ihre Teile ergeben entpackt mehr als %1 MB; so groß ist keine Briefvorlage.")
            .arg(largestPackage >> 20));
}

/// Refuses a package of more parts than a template has, or whose parts unpack to more than it
/// may, as the package says, before any part is read.
Outcome checkDirectory(unzFile zip)
{
    unz_global_info64 global;
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK)
        return unreadableTemplate(damagedDirectory());
    if (global.number_entry > mostParts)
        return unreadableTemplate(
            QString("Sie hat mehr als %1 Teile; so viele hat keine Briefvorlage.")
                .arg(QLocale(QLocale::German).toString(mostParts)));
    quint64 total = 0;
    int more = unzGoToFirstFile(zip);
    for (; more == UNZ_OK; more = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return unreadableTemplate(damagedDirectory());
        total += std::min<quint64>(info.uncompressed_size, largestPackage + 1);
        if (total > largestPackage)
            return tooLargeTemplate();
    }
    if (more != UNZ_END_OF_LIST_OF_FILE)
        return unreadableTemplate(damagedDirectory());
    return {};
}

/// The current part's data, held to the size that the package's directory gives for it.
Result<QByteArray> currentData(unzFile zip, const QString& name, const unz_file_info64& info)
{
    const auto damaged = [&](const QString& reason) {
        return unreadableTemplate(QString("Ihr Teil »%1« ist beschädigt: %2").arg(name, reason));
    };
    if (info.flag & 1)
        return unreadableTemplate(QString("Ihr Teil »%1« ist verschlüsselt.").arg(name));
    if (info.compression_method != 0 && info.compression_method != Z_DEFLATED)
        return unreadableTemplate(
            QString("Ihr Teil »%1« ist auf eine Art gepackt, die Word nicht kennt.").arg(name));
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return damaged("Das Inhaltsverzeichnis des Pakets gibt ihn anders an, als er darin steht.");
    const quint64 size = info.uncompressed_size;
    QByteArray data(qsizetype(size), Qt::Uninitialized);
    const int read =
        data.isEmpty() ? 0 : unzReadCurrentFile(zip, data.data(), unsigned(data.size()));
    if (read < 0)
        return damaged("Er kann nicht entpackt werden.");
    // A part that is longer than its entry says is damaged as well.
    char beyond = 0;
    if (read != data.size() || unzReadCurrentFile(zip, &beyond, 1) != 0)
        return damaged(QString("Er ist entpackt nicht %1 Bytes groß, wie das Inhaltsverzeichnis "
                               "des Pakets sagt.")
                           .arg(size));
    if (unzCloseCurrentFile(zip) != UNZ_OK)
        return damaged("Seine Prüfsumme stimmt nicht.");
    return data;
}

Result<std::vector<PackagePart>> readZip(const QString& file)
{
    // Opened once and judged by what was opened: a pipe or a link may have been placed there.
    desktop::PlacedFile placed(file, qint64(2 * largestPackage));
    if (!placed.isOpen())
        return unreadableTemplate(placed.notice());
    zlib_filefunc64_def functions = zipFunctionsOver(placed.device());
    unzFile zip = unzOpen2_64("", &functions);
    if (!zip)
        return unreadableTemplate("Sie ist kein Paket im ZIP-Format, wie es jede Word-Datei ist.");
    const std::unique_ptr<void, int (*)(unzFile)> closing(zip, unzClose);
    if (const Outcome checked = checkDirectory(zip); !checked)
        return checked.failure();
    std::vector<PackagePart> entries;
    std::set<QString> names;
    // Counted again, since the file may have changed since.
    quint64 unpacked = 0;
    for (int more = unzGoToFirstFile(zip); more != UNZ_END_OF_LIST_OF_FILE;
         more = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        if (more != UNZ_OK
            || unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
            || entries.size() >= mostParts)
            return unreadableTemplate(damagedDirectory());
        Result<QString> name = currentName(zip, info);
        if (!name)
            return name.failure();
        if (info.uncompressed_size > largestPackage - unpacked)
            return tooLargeTemplate();
        unpacked += info.uncompressed_size;
        Result<QByteArray> data = currentData(zip, *name, info);
        if (!data)
            return data.failure();
        if (!names.insert(sameNameAs(*name)).second)
            return unreadableTemplate(QString("Ihr Teil »%1« steht zweimal darin.").arg(*name));
        entries.push_back({*name, *data});
    }
    return entries;
}

} // namespace

/// The notice of every template that cannot be used, with the reason after it.
Failure unreadableTemplate(const QString& reason)
{
    return refuse("Die Vorlagendatei kann nicht gelesen werden!\n" + reason);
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

namespace {

/// Whether Word reads the part as XML, by its name.
bool isXmlPart(const QString& name)
{
    return name.endsWith(".xml", Qt::CaseInsensitive)
           || name.endsWith(".rels", Qt::CaseInsensitive);
}

/// Why a part is no XML document that Word can read, if it is not.
std::optional<QString> xmlDamageOf(const QString& part, const QByteArray& xml)
{
    const auto damaged = [&](const QString& reason) {
        return QString("Ihr Teil »%1« ist beschädigt: %2").arg(part, reason);
    };
    QXmlStreamReader reader(xml);
    qsizetype depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            return withDtd(part);
        case QXmlStreamReader::StartElement:
            if (++depth > deepestNesting)
                return damaged("Er ist zu tief verschachtelt.");
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        return damaged(reader.errorString());
    return std::nullopt;
}

/// Whether a content type is one of XML: "application/xml", "text/xml", or any "…+xml".
bool isXmlType(QStringView type)
{
    type = type.left(type.indexOf(';')).trimmed();
    return type.endsWith(u"/xml", Qt::CaseInsensitive)
           || type.endsWith(u"+xml", Qt::CaseInsensitive);
}

/// What the package's content types declare as XML: parts by name and parts by extension, both
/// as sameNameAs() gives them.
struct XmlTypes
{
    std::set<QString> parts;
    std::set<QString> extensions;

    bool declares(const QString& part) const
    {
        const QString name = sameNameAs(part);
        const QString last = name.section('/', -1);
        return parts.contains(name)
               || (last.contains('.') && extensions.contains(last.section('.', -1)));
    }
};

XmlTypes xmlTypesOf(const QByteArray& contentTypes)
{
    XmlTypes types;
    QXmlStreamReader reader(contentTypes);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement
            || !isXmlType(reader.attributes().value("ContentType")))
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == u"Override") {
            // A part's name here is a path of the package, escaped as a URI is.
            const QString name = QUrl::fromPercentEncoding(attributes.value("PartName").toUtf8());
            types.parts.insert(sameNameAs(name.startsWith('/') ? name.mid(1) : name));
        } else if (reader.name() == u"Default") {
            types.extensions.insert(sameNameAs(attributes.value("Extension").toString()));
        }
    }
    return types;
}

} // namespace

Result<std::vector<PackagePart>> readTemplate(const QString& file)
{
    Result<std::vector<PackagePart>> read = readPackage(file);
    if (!read)
        return read;
    const std::vector<PackagePart>& parts = *read;
    const auto partNamed = [&](const QString& name) {
        return std::ranges::find(parts, name, &PackagePart::name);
    };
    for (const char* needed : {"[Content_Types].xml", "word/document.xml"}) {
        if (partNamed(needed) == parts.end())
            return unreadableTemplate(QString("Ihr fehlt der Teil »%1«.").arg(needed));
    }
    const PackagePart& contentTypes = *partNamed("[Content_Types].xml");
    if (const std::optional<QString> damage = xmlDamageOf(contentTypes.name, contentTypes.data))
        return unreadableTemplate(*damage);
    // Each part that Word reads as XML, whatever its name: one that it could not read would keep
    // it from opening the letter.
    const XmlTypes declared = xmlTypesOf(contentTypes.data);
    for (const PackagePart& part : parts) {
        if (!isXmlPart(part.name) && !declared.declares(part.name))
            continue;
        if (const std::optional<QString> damage = xmlDamageOf(part.name, part.data))
            return unreadableTemplate(*damage);
    }
    return read;
}

Outcome writePackage(const QString& file, const std::vector<std::pair<QString, QByteArray>>& parts)
{
    // Written beside the file under a new name and renamed, so that a letter is never left half
    // written.
    desktop::SaveFile partial(file);
    const auto failed = [&] {
        return refuse("Das Dokument " + file + " kann nicht geschrieben werden!");
    };
    zlib_filefunc64_def functions = zipFunctionsOver(partial.device());
    zipFile zip =
        partial.open() ? zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions) : nullptr;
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
    if (partial.commit())
        return failed();
    return {};
}

} // namespace fondara
