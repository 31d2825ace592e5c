/*
 * Builds the node trees that describe conditions and computed values; no row is read here. Most
 * functions go through call() and apply(), while isOneOf() and matches() put their constants
 * straight into the node. Nulls and empty lists are settled while building, so that
 * Term::evaluate() can rely on the shape of the tree.
 */
#include "store/functions.h"

#include "store/node.h"

namespace fondara {

namespace {

/// Pairs the conditions off, so that a long list makes a shallow tree: SQLite limits the depth.
Predicate joined(Operator op, std::span<const Predicate> conditions)
{
    // Needs at least one condition, since an empty span would recurse without end; allOf() and
    // anyOf() check that first.
    if (conditions.size() == 1)
        return conditions.front();
    // Five conditions split into 2 and 3, so 1000 of them nest 10 deep instead of 999. Their order
    // from left to right is kept.
    const size_t half = conditions.size() / 2;
    return call<bool>(op,
                      {joined(op, conditions.first(half)), joined(op, conditions.subspan(half))});
}

bool isNullLiteral(const Term& term)
{
    return term.isSet() && term.node().kind == Node::Kind::Literal
           && term.node().values[0].isNull();
}

} // namespace

Term apply(Operator op, Type result, std::vector<Term> arguments)
{
    return Term(Node{
        .kind = Node::Kind::Call, .type = result, .arguments = std::move(arguments), .op = op});
}

// Only a null literal on the right becomes an IsNull test. A column that is null in some rows
// stays an ordinary comparison, which fails for those rows.
Predicate comparison(Operator op, const Term& left, const Term& right)
{
    if (op == Operator::Equal && isNullLiteral(right))
        return isNull(left);
    if (op == Operator::NotEqual && isNullLiteral(right))
        return !isNull(left);
    return call<bool>(op, {left, right});
}

Predicate isOneOf(const Term& term, std::vector<Value> values)
{
    std::erase_if(values, [](const Value& value) { return value.isNull(); });
    // An empty list matches no row, so notIn() with an empty list holds for every row.
    if (values.empty())
        return false;
    if (values.size() == 1)
        return comparison(Operator::Equal, term, Term::literal(values[0], values[0].type()));
    // Term::evaluate() looks values up by binary search and would miss some in an unsorted list.
    std::ranges::sort(values, [](const Value& a, const Value& b) { return a.compare(b) < 0; });
    return Predicate(
        Term(Node{.kind = Node::Kind::In, .arguments = {term}, .values = std::move(values)}));
}

// Unset conditions hold anyway and are left out; if none remains, the result is unset too.
Predicate allOf(const std::vector<Predicate>& conditions)
{
    std::vector<Predicate> restricting;
    std::ranges::copy_if(conditions, std::back_inserter(restricting),
                         [](const Term& condition) { return condition.isSet(); });
    return restricting.empty() ? Predicate() : joined(Operator::And, restricting);
}

// Unset conditions must stay in here: one of them makes the whole hold for every row.
Predicate anyOf(const std::vector<Predicate>& conditions)
{
    return conditions.empty() ? Predicate(false) : joined(Operator::Or, conditions);
}

Predicate isNull(const Term& term)
{
    return call<bool>(Operator::IsNull, {term});
}

Predicate startsWith(const Expr<QString>& text, const QString& prefix)
{
    return call<bool>(Operator::StartsWith, {text, constant(prefix)});
}

Predicate matches(const Expr<QString>& text, const QString& wanted, TextMatch match)
{
    return Predicate(Term(
        Node{.kind = Node::Kind::Match, .arguments = {text}, .values = {wanted}, .match = match}));
}

Expr<Money> roundedToUnits(const Expr<Money>& amount)
{
    return call<Money>(Operator::RoundToUnits, {amount});
}

// Nests one level deeper with each part, unlike joined(). Without parts the result is "".
Expr<QString> concat(const std::vector<Expr<QString>>& parts)
{
    Expr<QString> whole = "";
    for (const Expr<QString>& part : parts)
        whole = call<QString>(Operator::Concatenate, {whole, part});
    return whole;
}

Expr<QString> trimmedStart(const Expr<QString>& text)
{
    return call<QString>(Operator::TrimmedStart, {text});
}

Expr<QString> textOf(const Expr<int>& number)
{
    return call<QString>(Operator::NumberText, {number});
}

Expr<int> yearOf(const Expr<QDate>& date)
{
    return call<int>(Operator::Year, {date});
}

Expr<int> countRows(const Predicate& only)
{
    return call<int>(Operator::Count, {only});
}

} // namespace fondara
