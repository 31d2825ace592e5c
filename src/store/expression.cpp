/*
 * Computes expression trees for a single row in memory, without asking the database.
 * Term::evaluate() walks the nodes; logical operators and comparisons branch off to truthOfCall(),
 * which works with plain bools, and other operators run the function in their OperatorDefinition.
 * holds() enters directly on the bool path. Whatever needs more than the one row, such as a
 * subquery or a qualified column, ends in a std::logic_error.
 */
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

/// A column or a constant is read where it lies, since copying values costs more than comparing
/// them; anything else is computed into `computed`.
const Value& operandOf(const Term& term, const Row& row, Value& computed)
{
    // The result may refer to the node, the row or `computed`, so all three must outlive it.
    if (term.isSet()) {
        const Node& node = term.node();
        if (node.kind == Node::Kind::Literal)
            return node.values[0];
        if (node.kind == Node::Kind::Field && node.qualifier.isEmpty())
            return row.value(*node.field);
    }
    computed = term.evaluate(row);
    return computed;
}

// Relies on the order of the enum: an operator placed between Equal and GreaterOrEqual would be
// taken for a comparison.
bool isComparison(Operator op)
{
    return op >= Operator::Equal && op <= Operator::GreaterOrEqual;
}

bool compares(const Node& node, const Row& row)
{
    // Each side has its own buffer, as the second operand would otherwise overwrite the first
    // while it is still referred to.
    Value leftComputed;
    Value rightComputed;
    const Value& left = operandOf(node.arguments[0], row, leftComputed);
    const Value& right = operandOf(node.arguments[1], row, rightComputed);
    // This covers NotEqual too: for a null x, both x == 5 and x != 5 fail, while !(x == 5) holds.
    if (left.isNull() || right.isNull())
        return false;
    const int order = left.compare(right);
    switch (node.op) {
    case Operator::Equal:
        return order == 0;
    case Operator::NotEqual:
        return order != 0;
    case Operator::Less:
        return order < 0;
    case Operator::LessOrEqual:
        return order <= 0;
    case Operator::Greater:
        return order > 0;
    // Stands for GreaterOrEqual. isLogical() lets nothing but the six comparisons come this far.
    default:
        return order >= 0;
    }
}

bool truthOf(const Term& term, const Row& row);

/// A long list asks its filter of every row, so conditions are judged without building values.
bool truthOfCall(const Node& node, const Row& row)
{
    switch (node.op) {
    // Most rows of a long list fail the first part of its filter.
    case Operator::And:
        return truthOf(node.arguments[0], row) && truthOf(node.arguments[1], row);
    case Operator::Or:
        return truthOf(node.arguments[0], row) || truthOf(node.arguments[1], row);
    case Operator::Not:
        return !truthOf(node.arguments[0], row);
    default:
        return compares(node, row);
    }
}

bool isLogical(const Node& node)
{
    return node.kind == Node::Kind::Call
           && (node.op == Operator::And || node.op == Operator::Or || node.op == Operator::Not
               || isComparison(node.op));
}

bool truthOf(const Term& term, const Row& row)
{
    if (term.isSet() && isLogical(term.node()))
        return truthOfCall(term.node(), row);
    return term.evaluate(row).as<bool>();
}

// Unlike with And and Or, no operand is skipped here: all arguments are computed before the
// function runs.
Value evaluateCall(const Node& node, const Row& row)
{
    if (isLogical(node))
        return truthOfCall(node, row);

    const OperatorDefinition& definition = definitionOf(node.op);
    if (!definition.evaluate)
        throw std::logic_error(std::string("only the database can compute ") + definition.name);
    // Up to three arguments fit without a heap allocation, which counts when a column is computed
    // for many rows.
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

// Copies of a term share this node. It is const, so one subtree can serve in several expressions.
Term::Term(Node node) : m_node(std::make_shared<const Node>(std::move(node))) {}

Term Term::literal(Value value, Type type)
{
    return Term(Node{.kind = Node::Kind::Literal, .type = type, .values = {std::move(value)}});
}

// A field is asked for its type only now, not in the constructor, where it may not exist yet. An
// unset term is a Flag because it evaluates to true.
Type Term::type() const
{
    if (!m_node)
        return Type::Flag;
    return m_node->field ? m_node->field->type() : m_node->type;
}

Value Term::evaluate(const Row& row) const
{
    // An unset condition restricts nothing, so a filter left empty lets every row through.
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
    // The search needs values sorted by this same comparison. isOneOf() sees to that: {3, 1, null,
    // 2} arrives as {1, 2, 3}.
    case Node::Kind::In:
        return std::binary_search(node.values.begin(), node.values.end(),
                                  node.arguments[0].evaluate(row),
                                  [](const Value& a, const Value& b) { return a.compare(b) < 0; });
    case Node::Kind::Match: {
        const Value text = node.arguments[0].evaluate(row);
        // A null text matches nothing, not even an empty `wanted`.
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
    return truthOf(condition, row);
}

} // namespace fondara
