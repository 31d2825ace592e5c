#include "store/row.h"

#include "base/clock.h"
#include "base/german.h"

#include <bit>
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
    if (relation.fieldCount() > maxFields)
        throw std::logic_error(relation.name().toStdString() + " has too many columns for a row");
}

Row::Row(const Relation& relation, std::vector<Value> values) : Row(relation)
{
    if (std::ssize(values) != relation.fieldCount())
        throw std::logic_error("a row of " + relation.name().toStdString()
                               + " was given the wrong number of values");
    // Keeps the values that are not empty at the front, in their order.
    size_t kept = 0;
    for (int position = 0; position < std::ssize(values); ++position) {
        Value& value = values[size_t(position)];
        if (value.isEmptyOf(relation.fieldAt(position).type()))
            continue;
        m_held[size_t(position / 64)] |= std::uint64_t(1) << (position % 64);
        if (kept != size_t(position))
            values[kept] = std::move(value);
        ++kept;
    }
    values.resize(kept);
    if (values.capacity() > kept + kept / 4)
        values.shrink_to_fit();
    m_values = std::move(values);
}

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

int Row::slotOf(int position) const
{
    const int word = position / 64;
    int slot = 0;
    for (int before = 0; before < word; ++before)
        slot += std::popcount(m_held[size_t(before)]);
    const std::uint64_t below = (std::uint64_t(1) << (position % 64)) - 1;
    return slot + std::popcount(m_held[size_t(word)] & below);
}

int Row::key() const
{
    // The key is the first field.
    return holds(0) ? m_values.front().as<int>() : 0;
}

const Value& Row::value(const Field& field) const
{
    const int position = m_relation->positionOf(field);
    return holds(position) ? m_values[size_t(slotOf(position))] : Value::emptyOf(field.type());
}

void Row::setValue(const Field& field, const Value& value)
{
    setAt(m_relation->positionOf(field), field.fitted(value));
}

void Row::setAt(int position, Value value)
{
    const int slot = slotOf(position);
    const std::uint64_t bit = std::uint64_t(1) << (position % 64);
    std::uint64_t& word = m_held[size_t(position / 64)];
    if (value.isEmptyOf(m_relation->fieldAt(position).type())) {
        if (holds(position)) {
            m_values.erase(m_values.begin() + slot);
            word &= ~bit;
        }
    } else if (holds(position)) {
        m_values[size_t(slot)] = std::move(value);
    } else {
        // Grows by a quarter rather than doubling, since many rows are kept as they were filled.
        if (m_values.size() == m_values.capacity())
            m_values.reserve(m_values.size() + std::max<size_t>(4, m_values.size() / 4));
        m_values.insert(m_values.begin() + slot, std::move(value));
        word |= bit;
    }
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
