#pragma once

// Only the store itself includes this.

#include "store/location.h"
#include "store/select.h"

namespace fondara {

/// One statement while it is being written: its text, and the values bound to it.
class Sql
{
public:
    explicit Sql(Engine engine) : m_engine(engine) {}

    const QString& text() const { return m_text; }
    const std::vector<Value>& values() const { return m_values; }

    /// Only text from the source code; everything else is a name or a bound value.
    Sql& operator<<(const char* keywords);
    Sql& operator<<(const Term& term);
    Sql& name(const QString& identifier);
    Sql& names(const std::vector<const Field*>& fields);
    /// A parameter whose type the engine can tell from its place.
    Sql& bind(Value value);

    Sql& select(const Select& query, const std::vector<Term>& outputs);
    Sql& update(const Select& rows, const Assignments& values);
    /// With `lastKey`, the rows get the keys that follow it, in the order of the query.
    Sql& insertFrom(const Table& table, const Assignments& values, const Select& query,
                    std::optional<int> lastKey);

    template<class Range, class Write>
    Sql& list(const Range& items, Write write)
    {
        bool first = true;
        for (const auto& item : items) {
            if (!std::exchange(first, false))
                *this << ", ";
            write(item);
        }
        return *this;
    }

    const char* typeName(Type type) const;

private:
    bool isPostgres() const { return m_engine == Engine::Postgres; }

    void literal(const Value& value, Type type);
    void field(const Node& node);
    void pattern(const Node& node);
    void oneOf(const Node& node);
    void match(const Node& node);
    void stored(const Assignment& assignment);
    void source(const Source& source);
    /// `outputs` are what the query gives: an outer join that none of them needs is left out.
    void clauses(const Select& query, const std::vector<Term>& outputs);
    void orderBy(const Order& order);

    /// Which joins the query needs. An outer join on the key of a table meets at most one row, so
    /// leaving it out changes nothing where nothing else names that table; joined on every row of
    /// a large query, it costs the most of it.
    static std::vector<bool> neededJoins(const Select& query, const std::vector<Term>& outputs);
    static void addNames(const Term& term, QSet<QString>& names);
    static void addNames(const Select& query, QSet<QString>& names);
    /// Those of all but the joins.
    static void addClauseNames(const Select& query, QSet<QString>& names);

    Engine m_engine;
    QString m_text;
    std::vector<Value> m_values;
};

} // namespace fondara
