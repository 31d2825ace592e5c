#include "store/expression.h"

#include "store/node.h"
#include "store/row.h"

#include <QVarLengthArray>

namespace fondara {

namespace {

/// As the store compares: both sides in one case, the wanted text taken as it stands.
bool matchesText(const QString& text, const QString& wanted, TextMatch match)
{
    const QString folded = text.toCaseFolded();
    const QString foldedWanted = wanted.toCaseFolded();
    switch (match) {
    case TextMatch::Whole:
        return folded == foldedWanted;
    case TextMatch::Prefix:
        return folded.startsWith(foldedWanted);
    case TextMatch::Anywhere:
        return folded.contains(foldedWanted);
    }
    return false;
}

Value evaluateCall(const Node& node, const Row& row)
{
    // Most rows of a long list fail the first part of its filter.
    if (node.op == Operator::And) {
        return node.arguments[0].evaluate(row).as<bool>()
               && node.arguments[1].evaluate(row).as<bool>();
    }

    const OperatorDefinition& definition = definitionOf(node.op);
    if (!definition.evaluate)
        throw std::logic_error(std::string("only the database can compute ") + definition.name);
    QVarLengthArray<Value, 3> arguments;
    for (const Term& argument : node.arguments)
        arguments.append(argument.evaluate(row));
    return definition.evaluate({arguments.data(), size_t(arguments.size())});
}

} // namespace

Term::Term() = default;
Term::Term(const Term& other) = default;
Term& Term::operator=(const Term& other) = default;
Term::~Term() = default;

// A view may name a column of a table that is not constructed yet, so only the address is taken.
Term::Term(const Field& field) : Term(Node{.kind = Node::Kind::Field, .field = &field}) {}

Term::Term(Node node) : m_node(std::make_shared<const Node>(std::move(node))) {}

Term Term::literal(Value value, Type type)
{
    return Term(Node{.kind = Node::Kind::Literal, .type = type, .values = {std::move(value)}});
}

Type Term::type() const
{
    if (!m_node)
        return Type::Flag;
    return m_node->field ? m_node->field->type() : m_node->type;
}

Value Term::evaluate(const Row& row) const
{
    if (!m_node)
        return true;
    const Node& node = *m_node;
    switch (node.kind) {
    case Node::Kind::Literal:
        return node.values[0];
    case Node::Kind::Field:
        if (node.qualifier.isEmpty())
            return row.value(*node.field);
        break;
    case Node::Kind::Call:
        return evaluateCall(node, row);
    case Node::Kind::In:
        return std::binary_search(node.values.begin(), node.values.end(),
                                  node.arguments[0].evaluate(row),
                                  [](const Value& a, const Value& b) { return a.compare(b) < 0; });
    case Node::Kind::Match: {
        const Value text = node.arguments[0].evaluate(row);
        return !text.isNull()
               && matchesText(text.as<QString>(), node.values[0].as<QString>(), node.match);
    }
    case Node::Kind::Output:
    case Node::Kind::Subquery:
        break;
    }
    throw std::logic_error("only the database can compute a term that reads other tables");
}

bool holds(const Predicate& condition, const Row& row)
{
    return condition.evaluate(row).as<bool>();
}

} // namespace fondara
