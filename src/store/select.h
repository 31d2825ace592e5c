#pragma once

#include "store/relation.h"

namespace fondara {

struct DerivedQuery;

/// A table under a second name, for joining it twice:
///
///     const Alias finanz{db::sachbear, "finanz"};
///     from(db::objekte).leftJoin(finanz, finanz[db::sachbear.lfdnr] == db::objekte.fsb_id)
class Alias
{
public:
    constexpr Alias(const Table& table, const char* name) : m_table(&table), m_name(name) {}

    template<class T>
    Expr<T> operator[](const Column<T>& column) const
    {
        return Expr<T>(qualified(column));
    }

private:
    friend struct Source;

    Term qualified(const Field& field) const;

    const Table* m_table;
    const char* m_name;
};

/// A query that serves as a table of another:
///
///     Derived paid{"paid", from(db::bpba).groupBy({db::bpba.kto_id})};
///     const auto position = paid.column(db::bpba.kto_id);
///     const auto total = paid.column(sum(db::bpba.betrag));
class Derived
{
public:
    Derived(QString name, Select query);

    /// Adds `operand` to what the query gives, and returns it as seen from outside.
    template<Operand A>
    ExprOf<A> column(const A& operand)
    {
        return ExprOf<A>(output(operand, typeOf<typename A::ValueType>()));
    }

private:
    friend struct Source;

    Term output(const Term& term, Type type);

    std::shared_ptr<DerivedQuery> m_query;
};

/// What can follow FROM or JOIN.
struct Source
{
    Source(const Table& table) : table(&table) {}
    Source(const Alias& alias) : table(alias.m_table), alias(alias.m_name) {}
    Source(const Derived& derived) : derived(derived.m_query) {}

    const Table* table = nullptr;
    const char* alias = nullptr;
    std::shared_ptr<const DerivedQuery> derived;
};

/// Which rows a query reads. The Store is told what to read from them.
class Select
{
public:
    explicit Select(Source source);
    Select(const Select& other);
    Select& operator=(const Select& other);
    ~Select();

    [[nodiscard]] Select join(Source source, const Predicate& on) const;
    [[nodiscard]] Select leftJoin(Source source, const Predicate& on) const;
    /// Adds to the conditions that it has.
    [[nodiscard]] Select where(const Predicate& condition) const;
    [[nodiscard]] Select groupBy(std::vector<Term> columns) const;
    [[nodiscard]] Select having(const Predicate& condition) const;
    /// The database sorts texts by their bytes and null first. For German order, sort the rows.
    [[nodiscard]] Select orderBy(Order order) const;
    [[nodiscard]] Select limit(int count) const;
    [[nodiscard]] Select distinct() const;

    /// The table after FROM.
    const Table& table() const;

private:
    friend class Sql;

    struct Join
    {
        Source source;
        Predicate on;
        bool isOuter;
    };

    Source m_source;
    std::vector<Join> m_joins;
    Predicate m_where;
    std::vector<Term> m_groups;
    Predicate m_having;
    Order m_order;
    int m_limit = -1;
    bool m_distinct = false;
};

struct DerivedQuery
{
    QString name;
    Select query;
    std::vector<Term> outputs;
};

inline Select from(Source source)
{
    return Select(std::move(source));
}

// Subqueries. They may name the columns of the query around them.

Term subquery(Operator op, Type result, std::vector<Term> arguments, const Select& query,
              const Term& selected);

Predicate exists(const Select& query);

/// `operand` is among what `query` gives for `selected`.
template<Operand A>
Predicate in(const A& operand, const Select& query, const ExprOf<A>& selected)
{
    return Predicate(subquery(Operator::InQuery, Type::Flag, {operand}, query, selected));
}

/// `selected` of the first row of `query`; null when it has none.
template<Operand A>
ExprOf<A> scalar(const Select& query, const A& selected)
{
    return ExprOf<A>(
        subquery(Operator::Scalar, typeOf<typename A::ValueType>(), {}, query.limit(1), selected));
}

} // namespace fondara
