/*
 * Builds queries as values that Sql later writes out. Each clause method leaves its own Select
 * untouched and returns a changed copy, so one query can be the start of several others. Joins and
 * conditions accumulate, while groups, order and limit replace what was set before. Derived works
 * differently: its columns are appended to a query that it shares with the sources made from it.
 */
#include "store/select.h"

#include "store/node.h"

namespace fondara {

namespace {

template<class Change>
Select changed(Select copy, Change change)
{
    change(copy);
    return copy;
}

} // namespace

Term Alias::qualified(const Field& field) const
{
    return Term(Node{.kind = Node::Kind::Field, .field = &field, .qualifier = m_name});
}

Derived::Derived(QString name, Select query)
    : m_query(std::make_shared<DerivedQuery>(DerivedQuery{std::move(name), std::move(query), {}}))
{}

// A Source made from this Derived shares m_query, so a column asked for after the join still
// reaches the inner query. The name is the position after appending, c1 for the first, and must
// agree with the count in Sql::select.
Term Derived::output(const Term& term, Type type)
{
    m_query->outputs.push_back(term);
    return Term(Node{.kind = Node::Kind::Output,
                     .type = type,
                     .qualifier = m_query->name,
                     .name = 'c' + QString::number(m_query->outputs.size())});
}

Select::Select(Source source) : m_source(std::move(source)) {}
Select::Select(const Select& other) = default;
Select& Select::operator=(const Select& other) = default;
Select::~Select() = default;

Select Select::join(Source source, const Predicate& on) const
{
    return changed(*this, [&](Select& s) { s.m_joins.push_back({std::move(source), on, false}); });
}

Select Select::leftJoin(Source source, const Predicate& on) const
{
    return changed(*this, [&](Select& s) { s.m_joins.push_back({std::move(source), on, true}); });
}

Select Select::where(const Predicate& condition) const
{
    return changed(*this, [&](Select& s) { s.m_where = m_where && condition; });
}

Select Select::groupBy(std::vector<Term> columns) const
{
    return changed(*this, [&](Select& s) { s.m_groups = std::move(columns); });
}

Select Select::having(const Predicate& condition) const
{
    return changed(*this, [&](Select& s) { s.m_having = m_having && condition; });
}

Select Select::orderBy(Order order) const
{
    return changed(*this, [&](Select& s) { s.m_order = std::move(order); });
}

// 0 gives no rows; a negative count writes no LIMIT, like the initial -1.
Select Select::limit(int count) const
{
    return changed(*this, [&](Select& s) { s.m_limit = count; });
}

Select Select::distinct() const
{
    return changed(*this, [](Select& s) { s.m_distinct = true; });
}

const Table& Select::table() const
{
    if (!m_source.table || m_source.alias)
        throw std::logic_error("the query does not start from a table under its own name");
    return *m_source.table;
}

// The node owns a copy of the query, so the term may outlive the Select passed in.
Term subquery(Operator op, Type result, std::vector<Term> arguments, const Select& query,
              const Term& selected)
{
    return Term(Node{.kind = Node::Kind::Subquery,
                     .type = result,
                     .arguments = std::move(arguments),
                     .op = op,
                     .query = std::make_shared<const Select>(query),
                     .selected = selected});
}

Predicate exists(const Select& query)
{
    return Predicate(subquery(Operator::Exists, Type::Flag, {}, query, Term()));
}

} // namespace fondara
