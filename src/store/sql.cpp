/*
 * Turns queries, updates and inserts into SQL text for SQLite or PostgreSQL. The public statement
 * methods write their own head and leave the rest of a query to clauses(), which writes sources,
 * conditions and order; terms recurse through operator<<, which picks a writer by the kind of
 * node. Text and bound values grow side by side, and the placeholders carry no numbers, so parts
 * must be written in the order in which they stand in the statement. Before the joins are written,
 * neededJoins() collects the table names in use and drops outer joins that cannot matter.
 */
#include "store/sql.h"

#include "store/node.h"

#include <QSet>

namespace fondara {

Sql& Sql::operator<<(const char* keywords)
{
    m_text += QLatin1String(keywords);
    return *this;
}

// A quote inside the identifier is doubled, so a"b is written as "a""b" and cannot end the name
// early.
Sql& Sql::name(const QString& identifier)
{
    m_text += u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
    return *this;
}

Sql& Sql::names(const std::vector<const Field*>& fields)
{
    return list(fields, [this](const Field* field) { name(field->name()); });
}

// The value's place in m_values must equal that of its question mark in the text, so both are
// added here together.
Sql& Sql::bind(Value value)
{
    m_values.push_back(std::move(value));
    return *this << "?";
}

const char* Sql::typeName(Type type) const
{
    // Indexed by the value of Type, so the entries must keep the order of that enum.
    constexpr std::array postgres{"integer", "boolean", "bigint",   "bigint",
                                  "text",    "date",    "timestamp"};
    if (isPostgres())
        return postgres[static_cast<size_t>(type)];
    return type < Type::Text ? "integer" : "text";
}

Sql& Sql::operator<<(const Term& term)
{
    // A condition that was never set holds for every row, which lets callers write WHERE without
    // asking whether there is one.
    if (!term.isSet())
        return *this << "TRUE";
    const Node& node = term.node();
    switch (node.kind) {
    case Node::Kind::Literal:
        literal(node.values[0], node.type);
        break;
    case Node::Kind::Field:
        field(node);
        break;
    case Node::Kind::Output:
        (name(node.qualifier) << ".").name(node.name);
        break;
    case Node::Kind::Call:
    case Node::Kind::Subquery:
        pattern(node);
        break;
    case Node::Kind::In:
        oneOf(node);
        break;
    case Node::Kind::Match:
        match(node);
        break;
    }
    return *this;
}

// PostgreSQL gets the type spelled out, since a bare parameter in a select list or an expression
// may leave it undetermined. SQLite takes the type from the bound value.
void Sql::literal(const Value& value, Type type)
{
    if (isPostgres())
        (*this << "CAST(").bind(value) << " AS " << typeName(type) << ")";
    else
        bind(value);
}

void Sql::field(const Node& node)
{
    const Field& field = *node.field;
    const Relation& relation = field.relation();
    // A field declared with a source is computed: its term is written in place of the column, and
    // may lead to further fields. addNames follows the same path and must keep doing so.
    if (const Term& source = field.declaration().source; source.isSet())
        *this << source;
    else if (relation.baseTable() == &relation)
        (name(node.qualifier.isEmpty() ? relation.name() : node.qualifier) << ".")
            .name(field.name());
    else
        throw std::logic_error("the database does not know " + field.name().toStdString());
}

// Copies the operator's pattern and fills in its marks: %1 is arguments.at('1' - '1'), the first
// argument, and %Q the subquery with its one selected output. An argument marked twice is written
// twice and binds its values twice.
void Sql::pattern(const Node& node)
{
    const OperatorDefinition& definition = definitionOf(node.op);
    const char* at = isPostgres() && definition.postgres ? definition.postgres : definition.sqlite;
    for (; *at; ++at) {
        if (*at != '%')
            m_text += QLatin1Char(*at);
        else if (*++at == 'Q')
            select(*node.query, {node.selected});
        else
            *this << node.arguments.at(*at - '1');
    }
}

void Sql::oneOf(const Node& node)
{
    // The first value gives the type for all, so the list must not be empty.
    const Type type = node.values[0].type();
    *this << "(" << node.arguments[0];
    // Up to eight ids, or values of another type, get a parameter each. Nine ids become a single
    // text such as [1,2,3,4,5,6,7,8,9], which json_each takes apart again; PostgreSQL reads the
    // same list in braces as an array.
    if (type != Type::Integer || node.values.size() <= 8) {
        *this << " IN (";
        list(node.values, [&](const Value& value) { literal(value, type); }) << "))";
        return;
    }

    // Many ids travel as one value: the engines limit the number of parameters.
    QStringList ids;
    for (const Value& id : node.values)
        ids.append(id.toText());
    if (isPostgres())
        (*this << " = ANY (CAST(").bind(QString('{' + ids.join(',') + '}')) << " AS integer[])))";
    else
        (*this << " IN (SELECT value FROM json_each(").bind(QString('[' + ids.join(',') + ']'))
            << ")))";
}

void Sql::match(const Node& node)
{
    // The clerk's text is a value and never a pattern, which the engines refuse when it is long
    // or odd. Both sides are compared in one case. Neither SQLite's lower() nor that of our
    // columns' collation on PostgreSQL knows umlauts.
    const QString wanted = node.values[0].as<QString>();
    const auto folded = [&] {
        if (isPostgres())
            *this << "lower(" << node.arguments[0] << " COLLATE \"und-x-icu\")";
        else
            *this << "folded(" << node.arguments[0] << ")";
    };
    // For SQLite the wanted text is folded here, by the same toCaseFolded that the SQL function
    // folded() applies to the column. Changing one without the other would lose matches.
    const auto foldedWanted = [&] {
        if (isPostgres()) {
            *this << "lower(";
            literal(wanted, Type::Text);
            *this << " COLLATE \"und-x-icu\")";
        } else {
            bind(wanted.toCaseFolded());
        }
    };
    *this << "(";
    if (node.match == TextMatch::Whole) {
        folded();
        *this << " = ";
        foldedWanted();
    } else {
        *this << (isPostgres() ? "strpos(" : "instr(");
        // Both functions count from 1 and give 0 for no match. Looking for "che" in "kirche" gives
        // 4, which is a match anywhere but not a prefix.
        folded();
        *this << ", ";
        foldedWanted();
        *this << (node.match == TextMatch::Prefix ? ") = 1" : ") > 0");
    }
    *this << ")";
}

/// Writes what is assigned so that it obeys the column, as Field::fitted does for a value.
void Sql::stored(const Assignment& assignment)
{
    const Field& field = *assignment.field;
    Term term = assignment.term;
    // A literal can be fitted before it is bound; any other term has a value only in the database,
    // so the statement itself must cut and fill it.
    if (term.isSet() && term.node().kind == Node::Kind::Literal)
        return literal(field.fitted(term.node().values[0]), field.type());

    // Cut first and coalesce last, so that a null from the term or from the cutting still becomes
    // the empty value of the column's type.
    if (field.width() > 0)
        term = apply(Operator::Left, Type::Text, {term, constant(field.width())});
    const Term empty = Term::literal(Value::emptyOf(field.type()), field.type());
    *this << apply(Operator::Coalesce, field.type(), {term, empty});
}

void Sql::source(const Source& source)
{
    // The inner query is written with the outputs collected so far, which get the names c1, c2 and
    // so on that the outer terms refer to.
    if (source.derived) {
        (*this << "(").select(source.derived->query, source.derived->outputs) << ") AS ";
        name(source.derived->name);
        return;
    }
    name(source.table->name());
    if (source.alias)
        (*this << " AS ").name(source.alias);
}

void Sql::orderBy(const Order& order)
{
    if (order.empty())
        return;
    (*this << " ORDER BY ").list(order, [this](const SortKey& key) {
        *this << key.term << (key.isDescending ? " DESC" : "");
        // SQLite does this unasked. A key is never null, and the clause would forgo its index.
        const Field* field = key.term.node().field;
        // PostgreSQL by itself treats null as the greatest value, SQLite as the smallest; the
        // clause makes both agree in either direction.
        if (isPostgres() && !(field && field->index() == 0 && !field->declaration().source.isSet()))
            *this << (key.isDescending ? " NULLS LAST" : " NULLS FIRST");
    });
}

namespace {

// The name under which source() makes a table visible. It must agree with qualifierOf, because
// neededJoins compares the two.
QString nameOf(const Source& source)
{
    return source.derived ? source.derived->name
           : source.alias ? QString(source.alias)
                          : source.table->name();
}

QString qualifierOf(const Node& field)
{
    return field.qualifier.isEmpty() ? field.field->relation().name() : field.qualifier;
}

} // namespace

// Gathers the table names that the written term will mention. A subquery's own tables land in the
// set too, which at worst keeps a join that could have gone.
void Sql::addNames(const Term& term, QSet<QString>& names)
{
    if (!term.isSet())
        return;
    const Node& node = term.node();
    if (node.kind == Node::Kind::Field) {
        if (const Term& source = node.field->declaration().source; source.isSet())
            addNames(source, names);
        else
            names.insert(qualifierOf(node));
    } else if (node.kind == Node::Kind::Output) {
        names.insert(node.qualifier);
    } else if (node.kind == Node::Kind::Subquery) {
        // It may name the tables of the query around it.
        addNames(*node.query, names);
        addNames(node.selected, names);
    }
    for (const Term& argument : node.arguments)
        addNames(argument, names);
}

void Sql::addNames(const Select& query, QSet<QString>& names)
{
    for (const Select::Join& join : query.m_joins)
        addNames(join.on, names);
    addClauseNames(query, names);
}

void Sql::addClauseNames(const Select& query, QSet<QString>& names)
{
    addNames(query.m_where, names);
    for (const Term& group : query.m_groups)
        addNames(group, names);
    addNames(query.m_having, names);
    for (const SortKey& key : query.m_order)
        addNames(key.term, names);
}

std::vector<bool> Sql::neededJoins(const Select& query, const std::vector<Term>& outputs)
{
    QSet<QString> named;
    for (const Term& output : outputs)
        addNames(output, named);
    addClauseNames(query, named);

    const auto onItsKey = [](const Select::Join& join, const QString& name) {
        // An inner join also filters rows, and a derived table has no declared key, so neither may
        // be left out.
        if (!join.isOuter || join.source.derived || !join.on.isSet())
            return false;
        const Node& on = join.on.node();
        if (on.kind != Node::Kind::Call || on.op != Operator::Equal || on.arguments.size() != 2)
            return false;
        for (size_t side = 0; side < 2; ++side) {
            const Node& key = on.arguments[side].node();
            if (key.kind != Node::Kind::Field || key.field != &join.source.table->keyField()
                || qualifierOf(key) != name)
                continue;
            QSet<QString> other;
            addNames(on.arguments[1 - side], other);
            // If the other side names the joined table as well, the key is compared with its own
            // row and many rows may match.
            return !other.contains(name);
        }
        return false;
    };
    // A join names only those before it, so the last ones are judged first.
    std::vector<bool> needed(query.m_joins.size(), true);
    // The index is tested before it is decremented, so it runs from the last join to 0 without
    // wrapping. If b is joined after a and its condition names a, keeping b adds a to the names,
    // and a is kept in turn.
    for (size_t at = query.m_joins.size(); at-- > 0;) {
        const Select::Join& join = query.m_joins[at];
        const QString name = nameOf(join.source);
        if (!named.contains(name) && onItsKey(join, name))
            needed[at] = false;
        else
            addNames(join.on, named);
    }
    return needed;
}

void Sql::clauses(const Select& query, const std::vector<Term>& outputs)
{
    *this << " FROM ";
    source(query.m_source);
    // The outputs are passed along because a joined table may be named nowhere but in them.
    const std::vector<bool> needed = neededJoins(query, outputs);
    for (size_t at = 0; at < query.m_joins.size(); ++at) {
        if (!needed[at])
            continue;
        const Select::Join& join = query.m_joins[at];
        *this << (join.isOuter ? " LEFT JOIN " : " JOIN ");
        source(join.source);
        *this << " ON " << join.on;
    }
    *this << " WHERE " << query.m_where;
    if (!query.m_groups.empty())
        (*this << " GROUP BY ").list(query.m_groups, [this](const Term& term) { *this << term; });
    // HAVING TRUE would not be neutral as WHERE TRUE is: without GROUP BY it makes all rows one
    // group.
    if (query.m_having.isSet())
        *this << " HAVING " << query.m_having;
    orderBy(query.m_order);
    if (query.m_limit >= 0)
        *this << " LIMIT " << constant(query.m_limit);
}

Sql& Sql::select(const Select& query, const std::vector<Term>& outputs)
{
    // Counts from 1 in every select, matching the names that Derived::output hands out.
    int number = 0;
    *this << (query.m_distinct ? "SELECT DISTINCT " : "SELECT ");
    list(outputs, [&](const Term& output) {
        (*this << output << " AS ").name('c' + QString::number(++number));
    });
    clauses(query, outputs);
    return *this;
}

Sql& Sql::update(const Select& rows, const Assignments& values)
{
    (*this << "UPDATE ").name(rows.table().name()) << " SET ";
    list(values, [&](const Assignment& assignment) {
        if (&assignment.field->relation() != &rows.table())
            throw std::logic_error("not a column of " + rows.table().name().toStdString());
        name(assignment.field->name()) << " = ";
        stored(assignment);
    });

    // UPDATE has no ON for its FROM list, so the join conditions move into WHERE: a join on c with
    // the condition w ends as WHERE w AND c.
    Predicate condition = rows.m_where;
    if (!rows.m_joins.empty())
        *this << " FROM ";
    list(rows.m_joins, [&](const Select::Join& join) {
        // Moved into WHERE, an outer join's condition would drop the rows without a partner.
        if (join.isOuter)
            throw std::logic_error("an update takes inner joins only");
        source(join.source);
        condition = condition && join.on;
    });
    return *this << " WHERE " << condition;
}

Sql& Sql::insertFrom(const Table& table, const Assignments& values, const Select& query,
                     std::optional<int> lastKey)
{
    if (query.m_distinct)
        throw std::logic_error("group the rows of an insert: their new keys are all distinct");
    (*this << "INSERT INTO ").name(table.name()) << " (";
    // Columns and selected terms come from the same list in the same order, which is what pairs
    // them; the key comes last in both.
    list(values, [this](const Assignment& assignment) { name(assignment.field->name()); });
    if (lastKey)
        (*this << ", ").name(table.keyColumn().name());
    *this << ") SELECT ";
    list(values, [this](const Assignment& assignment) { stored(assignment); });
    // With a last key of 40, three rows get 41, 42 and 43. The window repeats the query's order,
    // so a limit keeps the lowest numbers; without an order, the numbering is arbitrary.
    if (lastKey) {
        *this << ", " << constant(*lastKey) << " + row_number() OVER (";
        orderBy(query.m_order);
        *this << ")";
    }
    std::vector<Term> outputs;
    for (const Assignment& assignment : values)
        outputs.push_back(assignment.term);
    clauses(query, outputs);
    return *this;
}

} // namespace fondara
