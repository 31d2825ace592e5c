#pragma once

#include "store/value.h"

#include <memory>
#include <optional>
#include <stdexcept>

namespace fondara::report {

/// A layout whose expression cannot be read or names what the data does not have.
class LayoutError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// What names in an expression stand for while it is read.
class Names
{
public:
    virtual ~Names() = default;
    /// A column of the printed rows, or -1.
    virtual int column(const QString& name) const = 0;
    virtual bool isVariable(const QString& name) const = 0;
    /// A column of the current row of another cursor: "alias.column".
    virtual bool isOther(const QString& alias, const QString& column) const = 0;
};

/// What an expression reads while it is evaluated.
class Scope
{
public:
    virtual ~Scope() = default;
    virtual Value field(int column) const = 0;
    virtual Value variable(const QString& name) const = 0;
    virtual Value other(const QString& alias, const QString& column) const = 0;
    /// The running value of an aggregate, by the slot that the expression was given.
    virtual Value total(int slot) const = 0;
};

struct Node;

/// An expression of a layout: columns, variables, arithmetic that keeps money exact, comparisons,
/// "and", "or", "not", text in quotes, and the functions sum, count, iif, format, str, trim,
/// upper, left, right, len, year, month, day, empty, nvl, abs and round. A text joined with "+"
/// takes the other side as it is shown.
///
/// It is only ever evaluated: it can neither run code nor reach a file.
class Expression
{
public:
    Expression();
    /// Throws a LayoutError that names the fault.
    Expression(const QString& text, const Names& names);
    Expression(Expression&&) noexcept;
    Expression& operator=(Expression&&) noexcept;
    ~Expression();

    bool isEmpty() const { return !m_root; }
    /// Throws a LayoutError that names the expression when the arithmetic fails, such as an
    /// amount too large for money.
    Value evaluate(const Scope& scope) const;
    bool isTrue(const Scope& scope) const;

    /// The sums and counts in it. Each is given a slot, counted on from `firstSlot`.
    int aggregateCount() const { return int(m_aggregates.size()); }
    void numberAggregates(int firstSlot);
    /// Adds the current row to each aggregate's running value in `totals`. Throws as evaluate().
    void accumulate(const Scope& scope, std::vector<Value>& totals) const;

private:
    template<class Work>
    auto failingAsLayout(const Work& work) const;

    QString m_text;
    std::unique_ptr<Node> m_root;
    std::vector<Node*> m_aggregates;
};

/// How a layout shows a value: a number mask such as "99,999,999.99", "date", or empty.
QString formatValue(const Value& value, const QString& format, bool blankWhenZero = false);

/// True for a value that a printed condition takes as met.
bool isTruthy(const Value& value);

} // namespace fondara::report
