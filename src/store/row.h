#pragma once

#include "store/relation.h"

#include <array>
#include <cstdint>
#include <span>

namespace fondara {

/// The values of one row of a table or view. It holds only the fields whose value is other than
/// the empty value of their type, since a wide result row holds mostly zeros and blanks.
class Row
{
    static constexpr int maxFields = 256;

public:
    /// One bit for each position of a field, set where the row holds a value other than the
    /// field's empty one.
    using Held = std::array<std::uint64_t, maxFields / 64>;

    /// A row whose fields all read empty.
    explicit Row(const Relation& relation);
    Row(const Relation& relation, std::vector<Value> values);

    /// A row with the declared defaults, and then `values`.
    static Row initial(const Relation& relation, const Selection& selection,
                       const Assignments& values = {});

    const Relation& relation() const { return *m_relation; }
    int key() const;

    template<class T>
    T operator[](const Column<T>& column) const
    {
        return value(column).template as<T>();
    }
    const Value& value(const Field& field) const;
    /// Where value() finds the fields at `positions`, which ascend, for each in turn; quicker for
    /// many fields than asking for each.
    void valuesAt(std::span<const int> positions, std::span<const Value*> values) const;
    bool isNull(const Field& field) const { return value(field).isNull(); }
    const Held& held() const { return m_held; }

    // The value is fitted to the column.
    template<class T>
    void set(const Column<T>& column, const std::type_identity_t<T>& value)
    {
        setValue(column, value);
    }
    void setValue(const Field& field, const Value& value);
    /// Makes room for this many fields that are not empty, for a row about to be filled.
    void reserve(size_t fields) { m_values.reserve(fields + 1); }
    /// Every expression sees the row as it was before.
    void set(const Assignments& values);

    bool operator==(const Row& other) const = default;

private:
    bool holds(int position) const { return (m_held[position / 64] >> (position % 64)) & 1; }
    /// Where the value of the field at `position` is, or would be, in m_values.
    int slotOf(int position) const;
    void setAt(int position, Value value);

    const Relation* m_relation;
    /// One bit for each field, set where m_values holds its value.
    Held m_held{};
    /// The values that are not empty, in the order of the fields; none, or first the first
    /// field's, null where it is empty, since many rows are given their key last.
    std::vector<Value> m_values;
};

/// The positions of `rows` in the given order; rows that tie keep theirs.
std::vector<int> sortedPositions(const std::vector<const Row*>& rows, const Order& order);
void sortRows(std::vector<Row>& rows, const Order& order);

} // namespace fondara
