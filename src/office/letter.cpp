#include "office/letter.h"

#include "desktop/files.h"
#include "desktop/placed_file.h"
#include "desktop/save_file.h"
#include "office/xml_text.h"
#include "office/zip_device.h"

#include <unzip.h>
#include <zip.h>

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <set>

namespace fondara {

namespace {

/// Word's own documents stay far below it; the tree is walked by recursion.
constexpr qsizetype deepestNesting = 200;
/// Of all parts of a template together, unpacked: a letterhead with its pictures stays far below
/// it, and every part is held in memory, the text parts as a tree several times their size.
constexpr quint64 largestTemplate = 32 * 1024 * 1024;
/// Of a part's name, in bytes.
constexpr uLong longestName = 1023;

/// The notice of every template that cannot be used, with the reason after it.
Failure unreadableTemplate(const QString& reason = {})
{
    return refuse("Die Vorlagendatei kann nicht gelesen werden!"
                  + (reason.isEmpty() ? QString() : '\n' + reason));
}

/// Just enough of a document tree to move runs about: elements and their texts, in order.
struct Node
{
    QString name; ///< with its prefix, "w:t"; empty for a text
    QXmlStreamAttributes attributes;
    QString text;
    std::vector<std::unique_ptr<Node>> children;
    bool hasValue = false; ///< a text element that a value went into, which may hold breaks

    std::unique_ptr<Node> clone() const
    {
        auto copy = std::make_unique<Node>();
        copy->name = name;
        copy->attributes = attributes;
        copy->text = text;
        copy->hasValue = hasValue;
        for (const auto& child : children)
            copy->children.push_back(child->clone());
        return copy;
    }
};

/// A Word document has none; its entities would be expanded without a word, as often as they are
/// used, and an external one would vanish.
QString withDtd(const QString& part)
{
    return QString("Ihr Teil »%1« hat eine DTD, die ein Word-Dokument nie hat.").arg(part);
}

Result<std::unique_ptr<Node>> parse(const QString& part, const QByteArray& xml)
{
    const auto damaged = [&](const QString& reason) {
        return unreadableTemplate(QString("Ihr Teil »%1« ist beschädigt: %2").arg(part, reason));
    };
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);
    auto root = std::make_unique<Node>();
    std::vector<Node*> open{root.get()};
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            return unreadableTemplate(withDtd(part));
        case QXmlStreamReader::StartElement: {
            if (qsizetype(open.size()) > deepestNesting)
                return damaged("Er ist zu tief verschachtelt.");
            auto element = std::make_unique<Node>();
            element->name = reader.qualifiedName().toString();
            element->attributes = reader.attributes();
            Node* raw = element.get();
            open.back()->children.push_back(std::move(element));
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters: {
            auto text = std::make_unique<Node>();
            text->text = reader.text().toString();
            open.back()->children.push_back(std::move(text));
            break;
        }
        default:
            break;
        }
    }
    if (reader.hasError())
        return damaged(reader.errorString());
    return root;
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

void write(QXmlStreamWriter& writer, const Node& node)
{
    // What the tree holds came from a reader or through letterValue(); the writer would pass on a
    // character that XML cannot hold all the same.
    if (node.name.isEmpty()) {
        writer.writeCharacters(xmlText(node.text));
        return;
    }
    writer.writeStartElement(node.name);
    for (const auto& attribute : node.attributes)
        writer.writeAttribute(attribute.qualifiedName().toString(),
                              xmlText(attribute.value().toString()));
    for (const auto& child : node.children)
        write(writer, *child);
    writer.writeEndElement();
}

QByteArray serialise(const Node& root)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    writer.writeStartDocument("1.0", true);
    for (const auto& child : root.children)
        write(writer, *child);
    writer.writeEndDocument();
    return xml;
}

void collect(Node& node, const QString& name, std::vector<Node*>& found, bool nested = true)
{
    for (auto& child : node.children) {
        if (child->name == name) {
            found.push_back(child.get());
            if (!nested)
                continue;
        }
        collect(*child, name, found, nested);
    }
}

std::vector<Node*> all(Node& node, const QString& name, bool nested = true)
{
    std::vector<Node*> found;
    collect(node, name, found, nested);
    return found;
}

/// The text elements of a paragraph, without those of a paragraph inside it, such as a text box's.
void collectTexts(Node& node, std::vector<Node*>& found)
{
    for (auto& child : node.children) {
        if (child->name == "w:t")
            found.push_back(child.get());
        else if (child->name != "w:p")
            collectTexts(*child, found);
    }
}

QString textOf(Node& textElement)
{
    QString text;
    for (const auto& child : textElement.children)
        text += child->text;
    return text;
}

void setText(Node& textElement, const QString& text)
{
    textElement.children.clear();
    auto content = std::make_unique<Node>();
    content->text = text;
    textElement.children.push_back(std::move(content));
    textElement.attributes.clear();
    textElement.attributes.append("xml:space", "preserve");
}

/// A text from outside as a text element holds it until expandBreaks(): line ends, Word's own
/// line break (the vertical tab) and page break (the form feed) and tabs are kept for their
/// elements; every other character that XML cannot hold becomes U+FFFD.
QString letterValue(const QString& text)
{
    QString value = text;
    value.replace("\r\n", "\n").replace('\r', '\n').replace('\v', '\n');
    QStringList pages = value.split('\f');
    for (QString& page : pages)
        page = xmlText(page);
    return pages.join('\f');
}

void setValue(Node& textElement, const QString& value)
{
    setText(textElement, value);
    textElement.hasValue = true;
}

/// Splits each text element that took a value at its breaks and tabs, with the element of each
/// between the parts.
void expandBreaks(Node& node)
{
    for (size_t i = 0; i < node.children.size(); ++i) {
        Node& child = *node.children[i];
        if (!child.hasValue) {
            expandBreaks(child);
            continue;
        }
        const QString text = textOf(child);
        std::vector<std::unique_ptr<Node>> parts;
        qsizetype from = 0;
        const auto addText = [&](qsizetype to) {
            auto part = std::make_unique<Node>();
            part->name = "w:t";
            setText(*part, text.mid(from, to - from));
            parts.push_back(std::move(part));
        };
        for (qsizetype at = 0; at < text.size(); ++at) {
            const QChar character = text[at];
            if (character != '\n' && character != '\t' && character != '\f')
                continue;
            if (at > from)
                addText(at);
            auto element = std::make_unique<Node>();
            element->name = character == '\t' ? "w:tab" : "w:br";
            if (character == '\f')
                element->attributes.append("w:type", "page");
            parts.push_back(std::move(element));
            from = at + 1;
        }
        if (from < text.size() || parts.empty())
            addText(text.size());
        node.children.erase(node.children.begin() + qsizetype(i));
        const size_t count = parts.size();
        node.children.insert(node.children.begin() + qsizetype(i),
                             std::make_move_iterator(parts.begin()),
                             std::make_move_iterator(parts.end()));
        i += count - 1;
    }
}

/// Replaces the placeholders of one paragraph, in one pass over its text as the template has it:
/// a value is never read for placeholders. The text of a match goes into the run where the match
/// begins; the parts of it in later runs are cut away, so their formatting stays.
void replaceIn(Node& paragraph, const QMap<QString, QString>& placeholders)
{
    std::vector<Node*> texts;
    collectTexts(paragraph, texts);
    QString whole;
    std::vector<qsizetype> starts;
    for (Node* text : texts) {
        starts.push_back(whole.size());
        whole += textOf(*text);
    }
    struct Match
    {
        qsizetype at, end;
        QString value;
    };
    std::vector<Match> matches;
    for (qsizetype at = whole.indexOf('!'); at >= 0;) {
        qsizetype next = at + 1;
        for (auto entry = placeholders.begin(); entry != placeholders.end(); ++entry) {
            const QString& key = entry.key();
            if (!key.isEmpty()
                && QStringView(whole).mid(at, key.size()).compare(key, Qt::CaseInsensitive) == 0) {
                matches.push_back({at, at + key.size(), letterValue(entry.value())});
                next = at + key.size();
                break;
            }
        }
        at = whole.indexOf('!', next);
    }
    // From the last match back, so that the positions of those before it stay as they were.
    for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
        bool placed = false;
        for (size_t i = 0; i < texts.size(); ++i) {
            const qsizetype begin = starts[i];
            QString own = textOf(*texts[i]);
            const qsizetype finish = begin + own.size();
            if (finish <= match->at || begin >= match->end)
                continue;
            const qsizetype from = std::max(match->at, begin) - begin;
            const qsizetype to = std::min(match->end, finish) - begin;
            own.replace(from, to - from, placed ? QString() : match->value);
            if (placed)
                setText(*texts[i], own);
            else
                setValue(*texts[i], own);
            placed = true;
        }
    }
}

/// Adds the text after what the cell holds: as a run at the end of its last paragraph.
void appendToCell(Node& cell, const QString& text)
{
    std::vector<Node*> paragraphs = all(cell, "w:p");
    if (paragraphs.empty()) {
        auto paragraph = std::make_unique<Node>();
        paragraph->name = "w:p";
        paragraphs.push_back(paragraph.get());
        cell.children.push_back(std::move(paragraph));
    }
    Node& paragraph = *paragraphs.back();
    auto run = std::make_unique<Node>();
    run->name = "w:r";
    // The run takes the look of the paragraph's last run, if it has one.
    const std::vector<Node*> runs = all(paragraph, "w:r");
    if (!runs.empty()) {
        for (const auto& child : runs.back()->children) {
            if (child->name == "w:rPr")
                run->children.push_back(child->clone());
        }
    }
    auto content = std::make_unique<Node>();
    content->name = "w:t";
    setValue(*content, letterValue(text));
    run->children.push_back(std::move(content));
    paragraph.children.push_back(std::move(run));
}

Outcome fillTable(Node& body, const LetterTable& table)
{
    if (table.rows.empty())
        return {};
    const std::vector<Node*> tables = all(body, "w:tbl", false);
    if (table.number < 1 || table.number > int(tables.size()))
        return refuse(QString("Die Vorlage hat keine Tabelle %1!").arg(table.number));
    Node& grid = *tables[size_t(table.number - 1)];
    const auto patternAt = std::ranges::find_if(
        grid.children, [](const auto& child) { return child->name == "w:tr"; });
    if (patternAt == grid.children.end())
        return refuse(QString("Die Tabelle %1 der Vorlage hat keine Zeile!").arg(table.number));
    // Its first row holds the first line; as rows are added the list moves, and with it any
    // iterator into it.
    Node* const first = patternAt->get();
    const std::unique_ptr<Node> pattern = first->clone();
    for (size_t index = 0; index < table.rows.size(); ++index) {
        Node* row = first;
        if (index > 0) {
            grid.children.push_back(pattern->clone());
            row = grid.children.back().get();
        }
        const std::vector<Node*> cells = all(*row, "w:tc", false);
        const QStringList& texts = table.rows[index];
        for (qsizetype column = 0; column < texts.size() && column < qsizetype(cells.size());
             ++column)
            appendToCell(*cells[size_t(column)], texts[column]);
    }
    return {};
}

bool isTextPart(const QString& name)
{
    return name == "word/document.xml" || (name.startsWith("word/header") && name.endsWith(".xml"))
           || (name.startsWith("word/footer") && name.endsWith(".xml"));
}

struct Entry
{
    QString name;
    QByteArray data;
};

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

Result<std::vector<Entry>> readZip(const QString& file)
{
    // Opened once and judged by what was opened: a pipe or a link may have been placed there.
    desktop::PlacedFile placed(file, qint64(2 * largestTemplate));
    if (!placed.isOpen())
        return unreadableTemplate(placed.notice());
    zlib_filefunc64_def functions = zipFunctionsOver(placed.device());
    unzFile zip = unzOpen2_64("", &functions);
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
    std::vector<Entry> entries;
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

bool isXmlPart(const QString& name)
{
    return name.endsWith(".xml", Qt::CaseInsensitive)
           || name.endsWith(".rels", Qt::CaseInsensitive);
}

/// The body of a document: the element that its root holds by that name.
Node* bodyOf(Node& root)
{
    for (const auto& document : root.children) {
        if (document->name != "w:document")
            continue;
        for (const auto& child : document->children) {
            if (child->name == "w:body")
                return child.get();
        }
    }
    return nullptr;
}

/// A text part with its placeholders filled, and for the document its tables.
Result<QByteArray> filledPart(const Entry& entry, const LetterContent& content)
{
    Result<std::unique_ptr<Node>> parsed = parse(entry.name, entry.data);
    if (!parsed)
        return parsed.failure();
    Node& root = **parsed;
    for (Node* paragraph : all(root, "w:p"))
        replaceIn(*paragraph, content.placeholders);
    if (entry.name == "word/document.xml") {
        Node* body = bodyOf(root);
        if (!body)
            return refuse("Die Vorlage hat keinen Textkörper!");
        for (const LetterTable& table : content.tables) {
            if (const Outcome filled = fillTable(*body, table); !filled)
                return filled.failure();
        }
    }
    expandBreaks(root);
    return serialise(root);
}

} // namespace

Outcome writeLetter(const QString& templateFile, const QString& target,
                    const LetterContent& content)
{
    Result<std::vector<Entry>> read = readZip(templateFile);
    if (!read)
        return read.failure();
    std::vector<Entry> entries = *read;
    for (const char* needed : {"[Content_Types].xml", "word/document.xml"}) {
        if (std::ranges::none_of(entries, [&](const Entry& entry) { return entry.name == needed; }))
            return unreadableTemplate(QString("Ihr fehlt der Teil »%1«.").arg(needed));
    }
    for (Entry& entry : entries) {
        if (isTextPart(entry.name)) {
            Result<QByteArray> filled = filledPart(entry, content);
            if (!filled)
                return filled.failure();
            entry.data = *filled;
            continue;
        }
        // A part that Word could not read would keep it from opening the letter.
        if (isXmlPart(entry.name)) {
            if (const std::optional<QString> damage = xmlDamageOf(entry.name, entry.data))
                return unreadableTemplate(*damage);
        }
        if (entry.name == "[Content_Types].xml") {
            // A template becomes a document.
            entry.data.replace("wordprocessingml.template.main+xml",
                               "wordprocessingml.document.main+xml");
        }
    }

    std::vector<std::pair<QString, QByteArray>> parts;
    for (Entry& entry : entries)
        parts.emplace_back(entry.name, std::move(entry.data));
    return writePackage(target, parts);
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

QString letterText(const QString& document)
{
    Result<std::vector<Entry>> read = readZip(document);
    if (!read)
        return {};
    for (const Entry& entry : *read) {
        if (entry.name != "word/document.xml")
            continue;
        const Result<std::unique_ptr<Node>> root = parse(entry.name, entry.data);
        if (!root)
            return {};
        QStringList lines;
        for (Node* paragraph : all(**root, "w:p")) {
            QString line;
            std::function<void(Node&)> walk = [&](Node& node) {
                for (auto& child : node.children) {
                    if (child->name == "w:t")
                        line += textOf(*child);
                    else if (child->name == "w:tab")
                        line += '\t';
                    else if (child->name == "w:br")
                        line += child->attributes.value("w:type") == u"page" ? '\f' : '\n';
                    else
                        walk(*child);
                }
            };
            walk(*paragraph);
            lines << line;
        }
        return lines.join('\n');
    }
    return {};
}

} // namespace fondara
