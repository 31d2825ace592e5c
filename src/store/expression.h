#pragma once

#include "store/value.h"

#include <memory>
#include <vector>

namespace fondara {

class Field;
class Row;
class Select;
struct Node;

/// An expression whose type is known only at run time. Write Expr<T> where you can.
class Term
{
public:
    Term();
    Term(const Field& field);
    explicit Term(Node node);
    Term(const Term& other);
    Term& operator=(const Term& other);
    ~Term();

    static Term literal(Value value, Type type);

    bool isSet() const { return m_node != nullptr; }
    const Node& node() const { return *m_node; }
    Type type() const;

    /// The value for one row, the same that SQL would give. Aggregates and subqueries exist only
    /// in SQL; asking a row for one is a fault.
    Value evaluate(const Row& row) const;

private:
    std::shared_ptr<const Node> m_node;
};

template<class T>
class Column;

/// A typed expression over columns and bound values; `store/functions.h` builds them.
template<class T>
class Expr : public Term
{
public:
    using ValueType = T;

    /// As a Predicate, this holds for every row.
    Expr() = default;
    Expr(const Column<T>& column) : Term(column) {}
    Expr(const char* text) requires std::is_same_v<T, QString> : Expr(QString(text)) {}

    // Exactly T, so that a number cannot pass for a condition, nor a flag for a number.
    template<class V>
    requires(std::is_same_v<V, T> || (std::is_same_v<T, QString> && std::is_convertible_v<V, T>))
        Expr(const V& value)
        : Term(literal(Value(T(value)), typeOf<T>()))
    {}

    explicit Expr(const Term& term) : Term(term) {}
};

/// A condition on rows. A comparison with null does not hold, and so its negation does.
using Predicate = Expr<bool>;

bool holds(const Predicate& condition, const Row& row);

} // namespace fondara
