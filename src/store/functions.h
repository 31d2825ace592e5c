#pragma once

// The operators and functions from which conditions and computed columns are built:
//
//     db::bpba.kto_id == position && !db::bpba.storniert
//     sum(abs(db::bpba.betrag), db::bpba.art_id == Buchungsart::Auszahlung)
//
// The left operand is a column or an expression; the right one may also be a plain value.

#include "store/expression.h"

#include <ranges>

namespace fondara {

// clang-format off
enum class Operator {
    And, Or, Not, Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, IsNull, StartsWith,
    Add, Subtract, Negate, Absolute, RoundToUnits, Concatenate, Left, TrimmedStart, NumberText,
    Year,
    Choose, Coalesce,
    Count, Sum, Minimum, Maximum,
    Exists, InQuery, Scalar,
};
// clang-format on

enum class TextMatch { Whole, Prefix, Anywhere };

// The untyped forms, for code that learns its fields only at run time.
Term apply(Operator op, Type result, std::vector<Term> arguments);
Predicate comparison(Operator op, const Term& left, const Term& right);
Predicate isOneOf(const Term& term, std::vector<Value> values);

template<class A>
concept Operand = requires
{
    typename A::ValueType;
};

template<class A>
using ExprOf = Expr<typename A::ValueType>;

template<class B, class A>
concept Beside = Operand<A> && std::is_convertible_v<const B&, ExprOf<A>>;

template<class A>
concept Numeric = Operand<A> &&(typeOf<typename A::ValueType>() == Type::Integer
                                || typeOf<typename A::ValueType>() == Type::Money
                                || typeOf<typename A::ValueType>() == Type::Decimal);

template<class A>
concept Logical = Operand<A> && std::is_same_v<typename A::ValueType, bool>;

template<class T>
Expr<T> call(Operator op, std::vector<Term> arguments)
{
    return Expr<T>(apply(op, typeOf<T>(), std::move(arguments)));
}

// Conditions. `== QDate()` asks for an empty date, and `!= QDate()` for a filled one.

#define FONDARA_COMPARISON(symbol, name)                                                           \
    template<Operand A, Beside<A> B>                                                               \
    Predicate operator symbol(const A& left, const B& right)                                       \
    {                                                                                              \
        return comparison(Operator::name, left, ExprOf<A>(right));                                 \
    }
FONDARA_COMPARISON(==, Equal)
FONDARA_COMPARISON(!=, NotEqual)
FONDARA_COMPARISON(<, Less)
FONDARA_COMPARISON(<=, LessOrEqual)
FONDARA_COMPARISON(>, Greater)
FONDARA_COMPARISON(>=, GreaterOrEqual)
#undef FONDARA_COMPARISON

Predicate allOf(const std::vector<Predicate>& conditions);
Predicate anyOf(const std::vector<Predicate>& conditions);
Predicate isNull(const Term& term);

template<Logical A, Logical B>
Predicate operator&&(const A& left, const B& right)
{
    return allOf({left, right});
}

template<Logical A, Logical B>
Predicate operator||(const A& left, const B& right)
{
    return anyOf({left, right});
}

template<Logical A>
Predicate operator!(const A& condition)
{
    return call<bool>(Operator::Not, {condition});
}

/// Both ends count.
template<Operand A>
Predicate between(const A& operand, const ExprOf<A>& low, const ExprOf<A>& high)
{
    return operand >= low && operand <= high;
}

template<Operand A, std::ranges::range Values = std::initializer_list<typename A::ValueType>>
Predicate in(const A& operand, const Values& values)
{
    std::vector<Value> list;
    for (const typename A::ValueType& value : values)
        list.emplace_back(value);
    return isOneOf(operand, std::move(list));
}

template<Operand A, std::ranges::range Values = std::initializer_list<typename A::ValueType>>
Predicate notIn(const A& operand, const Values& values)
{
    return !in(operand, values);
}

/// Letter case counts.
Predicate startsWith(const Expr<QString>& text, const QString& prefix);

/// Letter case does not count, also for umlauts. `wanted` has no wildcards.
Predicate matches(const Expr<QString>& text, const QString& wanted, TextMatch match);

// Computed values.

template<Numeric A, Beside<A> B>
ExprOf<A> operator+(const A& left, const B& right)
{
    return call<typename A::ValueType>(Operator::Add, {left, ExprOf<A>(right)});
}

template<Numeric A, Beside<A> B>
ExprOf<A> operator-(const A& left, const B& right)
{
    return call<typename A::ValueType>(Operator::Subtract, {left, ExprOf<A>(right)});
}

template<Numeric A>
ExprOf<A> operator-(const A& operand)
{
    return call<typename A::ValueType>(Operator::Negate, {operand});
}

template<Numeric A>
ExprOf<A> abs(const A& operand)
{
    return call<typename A::ValueType>(Operator::Absolute, {operand});
}

/// To whole units, half away from zero.
Expr<Money> roundedToUnits(const Expr<Money>& amount);

/// A part that is null counts as "".
Expr<QString> concat(const std::vector<Expr<QString>>& parts);
/// Without the blanks that it begins with.
Expr<QString> trimmedStart(const Expr<QString>& text);
Expr<QString> textOf(const Expr<int>& number);
Expr<int> yearOf(const Expr<QDate>& date);

/// A plain value as an expression, where nothing else tells its type.
template<class T>
Expr<T> constant(const T& value)
{
    return value;
}

template<Operand A>
ExprOf<A> choose(const Predicate& condition, const A& then, const ExprOf<A>& otherwise)
{
    return call<typename A::ValueType>(Operator::Choose, {condition, then, otherwise});
}

template<Operand A>
ExprOf<A> coalesce(const A& operand, const ExprOf<A>& whenNull)
{
    return call<typename A::ValueType>(Operator::Coalesce, {operand, whenNull});
}

/// 0, false or "" in place of the null of an outer join.
template<Operand A>
ExprOf<A> orEmpty(const A& operand)
{
    return coalesce(operand, typename A::ValueType{});
}

/// The smaller of the two; `left` when `right` is null.
template<Operand A>
ExprOf<A> least(const A& left, const ExprOf<A>& right)
{
    return choose(right < left, right, left);
}

/// The larger of the two; `left` when `right` is null.
template<Operand A>
ExprOf<A> greatest(const A& left, const ExprOf<A>& right)
{
    return choose(right > left, right, left);
}

// Aggregates, each over the rows for which `only` holds.

Expr<int> countRows(const Predicate& only = {});

/// 0 over no rows.
template<Numeric A>
ExprOf<A> sum(const A& operand, const Predicate& only = {})
{
    return call<typename A::ValueType>(Operator::Sum, {operand, only});
}

/// Null over no rows.
template<Operand A>
ExprOf<A> minimum(const A& operand, const Predicate& only = {})
{
    return call<typename A::ValueType>(Operator::Minimum, {operand, only});
}

/// Null over no rows.
template<Operand A>
ExprOf<A> maximum(const A& operand, const Predicate& only = {})
{
    return call<typename A::ValueType>(Operator::Maximum, {operand, only});
}

} // namespace fondara
