/*
 * Pairs each operator with its SQL text and, where one row is enough to compute it, with a
 * function that does so in memory. definitionOf() uses the operator's number as an index into the
 * table, which is why the build checks the order; findOperator() searches it by name and gives
 * null for an unknown one. The aggregates and the operators on subqueries have no function, so
 * `evaluate` is null for them.
 */
#include "store/node.h"
#include "store/relation.h"

namespace fondara {

namespace {

using Arguments = std::span<const Value>;

bool anyNull(Arguments arguments)
{
    return std::ranges::any_of(arguments, &Value::isNull);
}

// Gives false when an argument is null, where SQL gives NULL. A filter drops the row either way,
// and Not, written as IS NOT TRUE, turns both into true. The sign of compare() is tested against
// 0: for 3 and 5 it is negative, so Less holds.
template<class Test>
Value compared(Arguments a)
{
    return !anyNull(a) && Test{}(a[0].compare(a[1]), 0);
}

/// Runs `compute` on the first and the last argument as the kind of number that they are.
template<class Compute>
Value numeric(Arguments a, Compute compute)
{
    if (anyNull(a))
        return {};
    // The first argument alone picks the type, and the last is read as the same one, so both must
    // be of one kind. With a single argument, front and back are the same value: Negate of 7 calls
    // compute(7, 7) and ignores the second.
    if (a[0].type() == Type::Money)
        return compute(a.front().as<Money>(), a.back().as<Money>());
    if (a[0].type() == Type::Decimal)
        return compute(a.front().as<Decimal>(), a.back().as<Decimal>());
    return compute(a.front().as<int>(), a.back().as<int>());
}

// Calls `compute` only when no argument is null, so the lambdas can read theirs without a test of
// their own.
template<class Compute>
Value unlessNull(Arguments a, Compute compute)
{
    return anyNull(a) ? Value() : Value(compute());
}

// In the order of Operator.
// clang-format off
constexpr OperatorDefinition definitions[] = {
    {Operator::And, "and", "(%1 AND %2)", nullptr,
     [](Arguments a) -> Value { return a[0].as<bool>() && a[1].as<bool>(); }},
    {Operator::Or, "or", "(%1 OR %2)", nullptr,
     [](Arguments a) -> Value { return a[0].as<bool>() || a[1].as<bool>(); }},
    {Operator::Not, "not", "(%1 IS NOT TRUE)", nullptr,
     [](Arguments a) -> Value { return !a[0].as<bool>(); }},
    {Operator::Equal, "=", "(%1 = %2)", nullptr, compared<std::equal_to<>>},
    {Operator::NotEqual, "<>", "(%1 <> %2)", nullptr, compared<std::not_equal_to<>>},
    {Operator::Less, "<", "(%1 < %2)", nullptr, compared<std::less<>>},
    {Operator::LessOrEqual, "<=", "(%1 <= %2)", nullptr, compared<std::less_equal<>>},
    {Operator::Greater, ">", "(%1 > %2)", nullptr, compared<std::greater<>>},
    {Operator::GreaterOrEqual, ">=", "(%1 >= %2)", nullptr, compared<std::greater_equal<>>},
    {Operator::IsNull, "null", "(%1 IS NULL)", nullptr,
     [](Arguments a) -> Value { return a[0].isNull(); }},
    {Operator::StartsWith, "starts", "(substr(%1, 1, length(%2)) = %2)", nullptr,
     [](Arguments a) -> Value {
         // The SQL compares a substr() instead of using LIKE, so % and _ in the prefix stand for
         // themselves, as they do in startsWith().
         return !anyNull(a) && a[0].as<QString>().startsWith(a[1].as<QString>());
     }},

    {Operator::Add, "+", "(%1 + %2)", nullptr,
     [](Arguments a) { return numeric(a, std::plus<>()); }},
    {Operator::Subtract, "-", "(%1 - %2)", nullptr,
     [](Arguments a) { return numeric(a, std::minus<>()); }},
    {Operator::Negate, "negate", "(- %1)", nullptr,
     [](Arguments a) { return numeric(a, [](auto x, auto) { return -x; }); }},
    {Operator::Absolute, "abs", "abs(%1)", nullptr,
     [](Arguments a) { return numeric(a, [](auto x, auto) { return std::max(x, -x); }); }},
    {Operator::RoundToUnits, "round",
     "((%1 + CASE WHEN %1 < 0 THEN -50 ELSE 50 END) / 100 * 100)", nullptr,
     [](Arguments a) { return unlessNull(a, [&] { return a[0].as<Money>().rounded(); }); }},
    {Operator::Concatenate, "concat", "(%1 || coalesce(%2, ''))", nullptr,
     [](Arguments a) -> Value { return QString(a[0].as<QString>() + a[1].as<QString>()); }},
    {Operator::Left, "left", "rtrim(substr(%1, 1, %2))", nullptr,
     [](Arguments a) {
         return unlessNull(a, [&] { return cutText(a[0].as<QString>(), a[1].as<int>()); });
     }},
    {Operator::TrimmedStart, "ltrim", "ltrim(%1)", nullptr,
     [](Arguments a) {
         return unlessNull(a, [&] {
             const QString text = a[0].as<QString>();
             qsizetype blanks = 0;
             // Only the blank U+0020 counts, as in SQL's ltrim(); trimmed() would also take tabs,
             // line breaks and the blanks at the end. A text of nothing but blanks comes out
             // empty.
             while (blanks < text.size() && text[blanks] == u' ')
                 ++blanks;
             return text.mid(blanks);
         });
     }},
    {Operator::NumberText, "text", "CAST(%1 AS text)", nullptr,
     [](Arguments a) { return unlessNull(a, [&] { return QString::number(a[0].as<int>()); }); }},
    {Operator::Year, "year", "CAST(substr(%1, 1, 4) AS integer)",
     "CAST(extract(year FROM %1) AS integer)",
     [](Arguments a) { return unlessNull(a, [&] { return a[0].as<QDate>().year(); }); }},

    {Operator::Choose, "if", "CASE WHEN %1 THEN %2 ELSE %3 END", nullptr,
     [](Arguments a) { return a[0].as<bool>() ? a[1] : a[2]; }},
    {Operator::Coalesce, "coalesce", "coalesce(%1, %2)", nullptr,
     [](Arguments a) { return a[0].isNull() ? a[1] : a[0]; }},

    {Operator::Count, "count", "count(*) FILTER (WHERE %1)"},
    // Without the cast PostgreSQL's sum would arrive as a double.
    {Operator::Sum, "sum", "CAST(coalesce(sum(%1) FILTER (WHERE %2), 0) AS bigint)"},
    {Operator::Minimum, "min", "min(%1) FILTER (WHERE %2)"},
    {Operator::Maximum, "max", "max(%1) FILTER (WHERE %2)"},

    // %Q is the subquery.
    {Operator::Exists, "exists", "(EXISTS (%Q))"},
    {Operator::InQuery, "in query", "(%1 IN (%Q))"},
    {Operator::Scalar, "scalar", "(%Q)"},
};
// clang-format on

constexpr bool inOrder()
{
    int expected = 0;
    for (const OperatorDefinition& definition : definitions) {
        // The ids must run 0, 1, 2 and so on, so an entry that is swapped, doubled or left out
        // between others fails the static_assert. An operator added at the end of the enum needs
        // its entry here too, since only the entries present are compared.
        if (static_cast<int>(definition.id) != expected++)
            return false;
    }
    return true;
}
static_assert(inOrder());

} // namespace

const OperatorDefinition& definitionOf(Operator id)
{
    return definitions[static_cast<size_t>(id)];
}

const OperatorDefinition* findOperator(const QString& name)
{
    const auto found = std::ranges::find_if(
        definitions, [&](const OperatorDefinition& candidate) { return name == candidate.name; });
    return found == std::end(definitions) ? nullptr : found;
}

} // namespace fondara
