#include "store/row.h"

#include "base/clock.h"
#include "base/german.h"

#include <numeric>

namespace fondara {

namespace {

Value initialValue(const FieldDeclaration& declared, const Selection& selection)
{
    if (declared.initialChoice)
        return selection.*declared.initialChoice;
    if (declared.initialText)
        return selection.*declared.initialText;
    if (declared.initialNow)
        return declared.type == Type::Date ? Value(Clock::today()) : Value(Clock::now());
    return declared.initial.isNull() ? Value::emptyOf(declared.type) : declared.initial;
}

/// One step of an order, computed once for every row.
class SortColumn
{
public:
    SortColumn(const std::vector<const Row*>& rows, const SortKey& key)
        : m_sign(key.isDescending ? -1 : 1)
    {
        const bool collated = key.term.type() == Type::Text && !key.isBytewise;
        for (const Row* row : rows) {
            Value value = key.term.evaluate(*row);
            if (collated)
                m_collated.push_back(german::sortKey(value.as<QString>()));
            else
                m_plain.push_back(std::move(value));
        }
    }

    int compare(int a, int b) const
    {
        return m_sign
               * (m_plain.empty() ? m_collated[a].compare(m_collated[b])
                                  : m_plain[a].compare(m_plain[b]));
    }

private:
    int m_sign;
    std::vector<Value> m_plain;
    std::vector<QCollatorSortKey> m_collated;
};

} // namespace

Row::Row(const Relation& relation) : m_relation(&relation)
{
    m_values.reserve(relation.fieldCount());
    for (const Field* field : relation.fields())
        m_values.push_back(Value::emptyOf(field->type()));
}

Row::Row(const Relation& relation, std::vector<Value> values)
    : m_relation(&relation)
    , m_values(std::move(values))
{}

Row Row::initial(const Relation& relation, const Selection& selection, const Assignments& values)
{
    std::vector<Value> defaults;
    defaults.reserve(relation.fieldCount());
    for (const Field* field : relation.fields())
        defaults.push_back(initialValue(field->declaration(), selection));
    Row row(relation, std::move(defaults));
    row.set(values);
    return row;
}

int Row::key() const
{
    return m_values.front().as<int>();
}

const Value& Row::value(const Field& field) const
{
    return m_values[m_relation->positionOf(field)];
}

void Row::setValue(const Field& field, const Value& value)
{
    m_values[m_relation->positionOf(field)] = field.fitted(value);
}

void Row::set(const Assignments& values)
{
    std::vector<Value> computed;
    for (const Assignment& assignment : values)
        computed.push_back(assignment.term.evaluate(*this));
    for (size_t i = 0; i < values.size(); ++i)
        setValue(*values[i].field, computed[i]);
}

std::vector<int> sortedPositions(const std::vector<const Row*>& rows, const Order& order)
{
    std::vector<int> positions(rows.size());
    std::iota(positions.begin(), positions.end(), 0);
    if (order.empty() || rows.size() < 2)
        return positions;

    std::vector<SortColumn> columns;
    for (const SortKey& key : order)
        columns.emplace_back(rows, key);
    std::ranges::stable_sort(positions, [&](int a, int b) {
        for (const SortColumn& column : columns) {
            if (const int sign = column.compare(a, b))
                return sign < 0;
        }
        return false;
    });
    return positions;
}

void sortRows(std::vector<Row>& rows, const Order& order)
{
    if (order.empty())
        return;
    std::vector<const Row*> addresses;
    for (const Row& row : rows)
        addresses.push_back(&row);
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (const int position : sortedPositions(addresses, order))
        sorted.push_back(std::move(rows[position]));
    rows = std::move(sorted);
}

} // namespace fondara
