#include "office/letter_tree.h"

#include "office/letter_package.h"
#include "office/xml_text.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace fondara::word {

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

namespace {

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

} // namespace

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

namespace {

void collect(Node& node, const QString& name, std::vector<Node*>& found, bool nested)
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

void collectTexts(Node& node, std::vector<Node*>& found)
{
    for (auto& child : node.children) {
        if (child->name == "w:t")
            found.push_back(child.get());
        else if (child->name != "w:p")
            collectTexts(*child, found);
    }
}

} // namespace

std::vector<Node*> all(Node& node, const QString& name, bool nested)
{
    std::vector<Node*> found;
    collect(node, name, found, nested);
    return found;
}

std::vector<Node*> textsOf(Node& paragraph)
{
    std::vector<Node*> found;
    collectTexts(paragraph, found);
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

} // namespace fondara::word
