#include "office/letter.h"
#include "office/letter_package.h"
#include "office/letter_tree.h"

#include "desktop/files.h"
#include "office/xml_text.h"

namespace fondara {

namespace {

using word::all, word::bodyOf, word::Node, word::parse, word::serialise, word::setText,
    word::textOf, word::textsOf;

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

/// What a value from letterValue() takes in the written part, at least: each character in UTF-8
/// or as the entity or element that it is written as.
qint64 writtenSize(const QString& value)
{
    qint64 size = 0;
    for (const QChar character : value) {
        switch (character.unicode()) {
        case '\n':
            size += qsizetype(sizeof("<w:br/>")) - 1;
            break;
        case '\t':
            size += qsizetype(sizeof("<w:tab/>")) - 1;
            break;
        case '\f':
            size += qsizetype(sizeof(R"(<w:br w:type="page"/>)")) - 1;
            break;
        case '&':
            size += 5;
            break;
        case '<':
        case '>':
            size += 4;
            break;
        case '"':
            size += 6;
            break;
        default:
            // A surrogate pair is four bytes, two for each of its halves.
            size += character.unicode() < 0x80    ? 1
                    : character.unicode() < 0x800 ? 2
                    : character.isSurrogate()     ? 2
                                                  : 3;
        }
    }
    return size;
}

/// What the letter unpacks to, counted as it is filled and before each step that makes it grow,
/// so that a template of a few kilobytes cannot make a letter of hundreds of megabytes, or the
/// memory to build one.
class LetterSize
{
public:
    explicit LetterSize(qint64 templateSize) : m_size(templateSize) {}

    /// False once the letter has grown beyond what its template may be.
    [[nodiscard]] bool grow(qint64 bytes)
    {
        m_size += bytes;
        return m_size <= qint64(largestPackage);
    }

private:
    qint64 m_size;
};

Failure tooLarge()
{
    return refuse(QString("Der Brief würde entpackt größer als %1 MB; so groß ist kein Brief. Er "
                          "wird nicht geschrieben.")
                      .arg(largestPackage >> 20));
}

void setValue(Node& textElement, const QString& value)
{
    setText(textElement, value);
    textElement.hasValue = true;
}

/// The text element as the text parts and elements that its breaks and tabs make of it.
std::vector<std::unique_ptr<Node>> expanded(Node& textElement)
{
    const QString text = textOf(textElement);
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
    return parts;
}

/// Splits each text element that took a value at its breaks and tabs, with the element of each
/// between the parts. The children are laid anew in one pass, as a run may hold many values.
void expandBreaks(Node& node)
{
    if (std::ranges::none_of(node.children, &Node::hasValue)) {
        for (const auto& child : node.children)
            expandBreaks(*child);
        return;
    }
    std::vector<std::unique_ptr<Node>> children;
    for (auto& child : node.children) {
        if (!child->hasValue) {
            expandBreaks(*child);
            children.push_back(std::move(child));
            continue;
        }
        for (auto& part : expanded(*child))
            children.push_back(std::move(part));
    }
    node.children = std::move(children);
}

/// A placeholder as the letter fills it.
struct Filling
{
    QString key;
    QString value; ///< as letterValue() makes it
    qint64 growth; ///< what the value adds to the written part in place of the key
    bool leavesOut;
};

std::vector<Filling> fillingsOf(const LetterContent& content)
{
    std::vector<Filling> fillings;
    const auto isLeftOut = [&](const QString& key) {
        return content.leftOut.contains(key, Qt::CaseInsensitive);
    };
    for (auto entry = content.placeholders.begin(); entry != content.placeholders.end(); ++entry) {
        if (entry.key().isEmpty())
            continue;
        const QString value = letterValue(entry.value());
        fillings.push_back(
            {entry.key(), value, writtenSize(value) - entry.key().size(), isLeftOut(entry.key())});
    }
    for (const QString& key : content.leftOut) {
        if (!key.isEmpty() && std::ranges::none_of(fillings, [&](const Filling& filling) {
                return filling.key.compare(key, Qt::CaseInsensitive) == 0;
            }))
            fillings.push_back({key, {}, -key.size(), true});
    }
    return fillings;
}

/// Replaces the placeholders of one paragraph, in one pass over its text as the template has it:
/// a value is never read for placeholders. The text of a match goes into the run where the match
/// begins; the parts of it in later runs are cut away, so their formatting stays. Each text
/// element is written anew once, however many matches it holds.
Outcome replaceIn(Node& paragraph, const std::vector<Filling>& fillings, LetterSize& size)
{
    const std::vector<Node*> texts = textsOf(paragraph);
    QString whole;
    std::vector<qsizetype> starts;
    for (Node* text : texts) {
        starts.push_back(whole.size());
        whole += textOf(*text);
    }
    struct Match
    {
        qsizetype at, end;
        const Filling* filling;
    };
    std::vector<Match> matches;
    for (qsizetype at = whole.indexOf('!'); at >= 0;) {
        qsizetype next = at + 1;
        for (const Filling& filling : fillings) {
            const QString& key = filling.key;
            if (QStringView(whole).mid(at, key.size()).compare(key, Qt::CaseInsensitive) == 0) {
                if (!size.grow(filling.growth))
                    return tooLarge();
                paragraph.isLeftOut = paragraph.isLeftOut || filling.leavesOut;
                matches.push_back({at, at + key.size(), &filling});
                next = at + key.size();
                break;
            }
        }
        at = whole.indexOf('!', next);
    }
    size_t first = 0; // the first match that does not end before the text in hand
    for (size_t i = 0; i < texts.size() && first < matches.size(); ++i) {
        const qsizetype begin = starts[i];
        const qsizetype finish = i + 1 < texts.size() ? starts[i + 1] : whole.size();
        while (first < matches.size() && matches[first].end <= begin)
            ++first;
        QString own;
        qsizetype copied = begin;
        bool holdsValue = false;
        for (size_t m = first; m < matches.size() && matches[m].at < finish; ++m) {
            const Match& match = matches[m];
            const qsizetype from = std::max(match.at, begin);
            own += QStringView(whole).mid(copied, from - copied);
            if (match.at >= begin) {
                own += match.filling->value;
                holdsValue = true;
            }
            copied = std::min(match.end, finish);
        }
        if (copied == begin && !holdsValue)
            continue; // no match reaches into it
        own += QStringView(whole).mid(copied, finish - copied);
        if (holdsValue)
            setValue(*texts[i], own);
        else
            setText(*texts[i], own);
    }
    return {};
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

/// What a row adds to the letter: its text and a run of its own for each cell's text.
qint64 rowSize(const QStringList& texts)
{
    constexpr qint64 run = sizeof(R"(<w:r><w:t xml:space="preserve"></w:t></w:r>)") - 1;
    qint64 size = 0;
    for (const QString& text : texts)
        size += run + writtenSize(letterValue(text));
    return size;
}

Outcome fillTable(Node& body, const LetterTable& table, LetterSize& size)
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
    // Each further row is a copy of the pattern, which may be large.
    const qint64 patternSize = serialise(*pattern).size();
    for (size_t index = 0; index < table.rows.size(); ++index) {
        const QStringList& texts = table.rows[index];
        if (!size.grow((index > 0 ? patternSize : 0) + rowSize(texts)))
            return tooLarge();
        Node* row = first;
        if (index > 0) {
            grid.children.push_back(pattern->clone());
            row = grid.children.back().get();
        }
        const std::vector<Node*> cells = all(*row, "w:tc", false);
        for (qsizetype column = 0; column < texts.size() && column < qsizetype(cells.size());
             ++column)
            appendToCell(*cells[size_t(column)], texts[column]);
    }
    return {};
}

/// Whether the row holds a paragraph that is left out, other than in a table inside it.
bool holdsLeftOut(const Node& node)
{
    return std::ranges::any_of(node.children, [](const auto& child) {
        return child->name != "w:tbl" && (child->isLeftOut || holdsLeftOut(*child));
    });
}

bool isBlock(const std::unique_ptr<Node>& node)
{
    return node->name == "w:p" || node->name == "w:tbl";
}

/// Removes each paragraph that is left out, or in a table the row that holds it, and a table
/// whose rows are all gone. Where nothing of what held blocks is left, an empty paragraph stays,
/// since Word opens no cell, header or body without one. Whether one of its own children went.
bool leaveOut(Node& node)
{
    const auto isGone = [](const std::unique_ptr<Node>& child) {
        return child->isLeftOut || (child->name == "w:tr" && holdsLeftOut(*child));
    };
    const bool heldBlocks = std::ranges::any_of(node.children, isBlock);
    const qsizetype at = std::ranges::find_if(node.children, isGone) - node.children.begin();
    bool removed = std::erase_if(node.children, isGone) > 0;
    for (const auto& child : node.children) {
        if (leaveOut(*child) && child->name == "w:tbl")
            child->isLeftOut = std::ranges::none_of(
                child->children, [](const auto& row) { return row->name == "w:tr"; });
    }
    removed = std::erase_if(node.children, isGone) > 0 || removed;
    if (heldBlocks && std::ranges::none_of(node.children, isBlock)) {
        auto paragraph = std::make_unique<Node>();
        paragraph->name = "w:p";
        node.children.insert(node.children.begin() + std::min(at, qsizetype(node.children.size())),
                             std::move(paragraph));
    }
    return removed;
}

qint64 unpackedSize(const std::vector<PackagePart>& parts)
{
    qint64 size = 0;
    for (const PackagePart& part : parts)
        size += part.data.size();
    return size;
}

bool isTextPart(const QString& name)
{
    return name == "word/document.xml" || (name.startsWith("word/header") && name.endsWith(".xml"))
           || (name.startsWith("word/footer") && name.endsWith(".xml"));
}

/// A text part with its placeholders filled, and for the document its tables.
Result<QByteArray> filledPart(const PackagePart& entry, const LetterContent& content,
                              const std::vector<Filling>& fillings, LetterSize& size)
{
    Result<std::unique_ptr<Node>> parsed = parse(entry.name, entry.data);
    if (!parsed)
        return parsed.failure();
    Node& root = **parsed;
    for (Node* paragraph : all(root, "w:p")) {
        if (const Outcome replaced = replaceIn(*paragraph, fillings, size); !replaced)
            return replaced.failure();
    }
    if (entry.name == "word/document.xml") {
        Node* body = bodyOf(root);
        if (!body)
            return refuse("Die Vorlage hat keinen Textkörper!");
        for (const LetterTable& table : content.tables) {
            if (const Outcome filled = fillTable(*body, table, size); !filled)
                return filled.failure();
        }
    }
    leaveOut(root);
    expandBreaks(root);
    return serialise(root);
}

} // namespace

Outcome writeLetter(const QString& templateFile, const QString& target,
                    const LetterContent& content)
{
    Result<std::vector<PackagePart>> read = readTemplate(templateFile);
    if (!read)
        return read.failure();
    std::vector<PackagePart> entries = *read;
    const std::vector<Filling> fillings = fillingsOf(content);
    LetterSize size(unpackedSize(entries));
    for (PackagePart& entry : entries) {
        if (isTextPart(entry.name)) {
            Result<QByteArray> filled = filledPart(entry, content, fillings, size);
            if (!filled)
                return filled.failure();
            entry.data = *filled;
        }
        if (entry.name == "[Content_Types].xml") {
            // A template becomes a document.
            entry.data.replace("wordprocessingml.template.main+xml",
                               "wordprocessingml.document.main+xml");
        }
    }
    // What was counted while filling is a close estimate; this is the letter itself.
    if (unpackedSize(entries) > qint64(largestPackage))
        return tooLarge();

    std::vector<std::pair<QString, QByteArray>> parts;
    for (PackagePart& entry : entries)
        parts.emplace_back(entry.name, std::move(entry.data));
    return writePackage(target, parts);
}

QString letterText(const QString& document)
{
    Result<std::vector<PackagePart>> read = readPackage(document);
    if (!read)
        return {};
    for (const PackagePart& entry : *read) {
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
