#include "office/letter.h"

#include "desktop/files.h"

#include <unzip.h>
#include <zip.h>

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace fondara {

namespace {

/// Just enough of a document tree to move runs about: elements and their texts, in order.
struct Node
{
    QString name; ///< with its prefix, "w:t"; empty for a text
    QXmlStreamAttributes attributes;
    QString text;
    std::vector<std::unique_ptr<Node>> children;

    std::unique_ptr<Node> clone() const
    {
        auto copy = std::make_unique<Node>();
        copy->name = name;
        copy->attributes = attributes;
        copy->text = text;
        for (const auto& child : children)
            copy->children.push_back(child->clone());
        return copy;
    }
};

std::unique_ptr<Node> parse(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);
    auto root = std::make_unique<Node>();
    std::vector<Node*> open{root.get()};
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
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
        throw std::runtime_error("Die Vorlage ist kein lesbares Dokument: "
                                 + reader.errorString().toStdString());
    return root;
}

void write(QXmlStreamWriter& writer, const Node& node)
{
    if (node.name.isEmpty()) {
        writer.writeCharacters(node.text);
        return;
    }
    writer.writeStartElement(node.name);
    for (const auto& attribute : node.attributes)
        writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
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

/// Splits the text elements of a run at line breaks, with a break element between the parts.
void breakLines(Node& run)
{
    for (size_t i = 0; i < run.children.size(); ++i) {
        Node& child = *run.children[i];
        if (child.name != "w:t")
            continue;
        const QStringList lines = textOf(child).split('\n');
        if (lines.size() < 2)
            continue;
        setText(child, lines.front());
        size_t at = i + 1;
        for (qsizetype line = 1; line < lines.size(); ++line) {
            auto lineBreak = std::make_unique<Node>();
            lineBreak->name = "w:br";
            auto text = std::make_unique<Node>();
            text->name = "w:t";
            setText(*text, lines[line]);
            run.children.insert(run.children.begin() + qsizetype(at++), std::move(lineBreak));
            run.children.insert(run.children.begin() + qsizetype(at++), std::move(text));
        }
        i = at - 1;
    }
}

/// Replaces the placeholders of one paragraph. The text of a match goes into the run where the
/// match begins; the parts of it in later runs are cut away, so their formatting stays.
void replaceIn(Node& paragraph, const QMap<QString, QString>& placeholders)
{
    std::vector<Node*> texts = all(paragraph, "w:t");
    QString whole;
    std::vector<qsizetype> starts;
    for (Node* text : texts) {
        starts.push_back(whole.size());
        whole += textOf(*text);
    }
    if (!whole.contains('!'))
        return;
    bool changed = false;
    for (auto entry = placeholders.begin(); entry != placeholders.end(); ++entry) {
        const QString& key = entry.key();
        qsizetype at = whole.indexOf(key, 0, Qt::CaseInsensitive);
        while (at >= 0) {
            QString value = entry.value();
            value.replace("\r\n", "\n").replace('\r', '\n');
            // Cut the match out of the runs it spans, and put the value where it began.
            const qsizetype end = at + key.size();
            bool placed = false;
            for (size_t i = 0; i < texts.size(); ++i) {
                const qsizetype begin = starts[i];
                QString own = textOf(*texts[i]);
                const qsizetype finish = begin + own.size();
                if (finish <= at || begin >= end)
                    continue;
                const qsizetype from = std::max(at, begin) - begin;
                const qsizetype to = std::min(end, finish) - begin;
                own.replace(from, to - from, placed ? QString() : value);
                placed = true;
                setText(*texts[i], own);
            }
            // Positions have moved: read the paragraph again.
            whole.clear();
            starts.clear();
            for (Node* text : texts) {
                starts.push_back(whole.size());
                whole += textOf(*text);
            }
            changed = true;
            at = whole.indexOf(key, at + value.size(), Qt::CaseInsensitive);
        }
    }
    if (changed) {
        for (Node* run : all(paragraph, "w:r"))
            breakLines(*run);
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
    setText(*content, QString(text).replace("\r\n", "\n").replace('\r', '\n'));
    run->children.push_back(std::move(content));
    breakLines(*run);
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

Result<std::vector<Entry>> readZip(const QString& file)
{
    const auto unreadable = [] { return refuse("Die Vorlagendatei kann nicht gelesen werden!"); };
    const QByteArray path = QFile::encodeName(file);
    unzFile zip = unzOpen64(path.constData());
    if (!zip)
        return unreadable();
    const std::unique_ptr<void, int (*)(unzFile)> closing(zip, unzClose);
    std::vector<Entry> entries;
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        char name[1024];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK
            || unzOpenCurrentFile(zip) != UNZ_OK)
            return unreadable();
        QByteArray data(qsizetype(info.uncompressed_size), Qt::Uninitialized);
        const int read =
            data.isEmpty() ? 0 : unzReadCurrentFile(zip, data.data(), unsigned(data.size()));
        if (unzCloseCurrentFile(zip) != UNZ_OK || read != data.size())
            return unreadable();
        entries.push_back({QString::fromUtf8(name), data});
    }
    return entries;
}

} // namespace

Outcome writeLetter(const QString& templateFile, const QString& target,
                    const LetterContent& content)
{
    Result<std::vector<Entry>> read = readZip(templateFile);
    if (!read)
        return read.failure();
    std::vector<Entry> entries = *read;
    for (Entry& entry : entries) {
        if (entry.name == "[Content_Types].xml") {
            // A template becomes a document.
            entry.data.replace("wordprocessingml.template.main+xml",
                               "wordprocessingml.document.main+xml");
            continue;
        }
        if (!isTextPart(entry.name))
            continue;
        const std::unique_ptr<Node> root = parse(entry.data);
        for (Node* paragraph : all(*root, "w:p"))
            replaceIn(*paragraph, content.placeholders);
        if (entry.name == "word/document.xml") {
            std::vector<Node*> bodies = all(*root, "w:body");
            if (bodies.empty())
                return refuse("Die Vorlage hat keinen Textkörper!");
            for (const LetterTable& table : content.tables) {
                if (const Outcome filled = fillTable(*bodies.front(), table); !filled)
                    return filled;
            }
        }
        entry.data = serialise(*root);
    }

    std::vector<std::pair<QString, QByteArray>> parts;
    for (Entry& entry : entries)
        parts.emplace_back(entry.name, std::move(entry.data));
    return writePackage(target, parts);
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

QString letterText(const QString& document)
{
    Result<std::vector<Entry>> read = readZip(document);
    if (!read)
        return {};
    for (const Entry& entry : *read) {
        if (entry.name != "word/document.xml")
            continue;
        const std::unique_ptr<Node> root = parse(entry.data);
        QStringList lines;
        for (Node* paragraph : all(*root, "w:p")) {
            QString line;
            std::function<void(Node&)> walk = [&](Node& node) {
                for (auto& child : node.children) {
                    if (child->name == "w:t")
                        line += textOf(*child);
                    else if (child->name == "w:br")
                        line += '\n';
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
