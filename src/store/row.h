#pragma once

#include "store/relation.h"

namespace fondara {

/// The values of one row of a table or view.
class Row
{
public:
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
    bool isNull(const Field& field) const { return value(field).isNull(); }

    // The value is fitted to the column.
    template<class T>
    void set(const Column<T>& column, const std::type_identity_t<T>& value)
    {
        setValue(column, value);
    }
    void setValue(const Field& field, const Value& value);
    /// Every expression sees the row as it was before.
    void set(const Assignments& values);

    bool operator==(const Row& other) const = default;

private:
    const Relation* m_relation;
    std::vector<Value> m_values;
};

/// The positions of `rows` in the given order; rows that tie keep theirs.
std::vector<int> sortedPositions(const std::vector<const Row*>& rows, const Order& order);
void sortRows(std::vector<Row>& rows, const Order& order);

} // namespace fondara
