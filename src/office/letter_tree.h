#pragma once

// A Word document's XML as a tree that a letter can be filled in: just enough to move runs and
// rows about, and to write the part again.

#include "base/result.h"

#include <QXmlStreamAttributes>

#include <memory>
#include <vector>

namespace fondara::word {

/// Just enough of a document tree to move runs about: elements and their texts, in order.
struct Node
{
    QString name; ///< with its prefix, "w:t"; empty for a text
    QXmlStreamAttributes attributes;
    QString text;
    std::vector<std::unique_ptr<Node>> children;
    bool hasValue = false;  ///< a text element that a value went into, which may hold breaks
    bool isLeftOut = false; ///< a paragraph that is not written, or a table that lost its rows

    std::unique_ptr<Node> clone() const
    {
        auto copy = std::make_unique<Node>();
        copy->name = name;
        copy->attributes = attributes;
        copy->text = text;
        copy->hasValue = hasValue;
        copy->isLeftOut = isLeftOut;
        for (const auto& child : children)
            copy->children.push_back(child->clone());
        return copy;
    }
};

/// The part's tree under a root without a name, or why it is refused: it is no well-formed XML,
/// has a DTD or nests too deep.
Result<std::unique_ptr<Node>> parse(const QString& part, const QByteArray& xml);

/// The part again, from the tree's root.
QByteArray serialise(const Node& root);

/// The elements of that name below the node, in order; without those inside one of them unless
/// `nested`.
std::vector<Node*> all(Node& node, const QString& name, bool nested = true);

/// The text elements of a paragraph, without those of a paragraph inside it, such as a text box's.
std::vector<Node*> textsOf(Node& paragraph);

/// The text that a text element holds.
QString textOf(Node& textElement);

/// Makes the text element hold the text, with its blanks kept.
void setText(Node& textElement, const QString& text);

/// The body of a document: the element that its root holds by that name.
Node* bodyOf(Node& root);

} // namespace fondara::word
