#pragma once

#include "store/store.h"

namespace fondara {

/// What the stored totals of some rows should be. `rows` starts from their table and may join, also
/// by outer joins, whatever `values` name, and be grouped by its key. The values are amounts or
/// integers, and never null.
struct Totals
{
    Select rows;
    Assignments values;

    template<class T>
    Totals& set(const Column<T>& total, const std::type_identity_t<Expr<T>>& value)
    {
        values.emplace_back(total, value);
        return *this;
    }
    [[nodiscard]] Totals without(const Field& total) const;

    /// Writes the rows that differ, in one statement that no change protocol sees. Gives their
    /// number.
    int storeIn(Store& store) const;

    /// The totals of the first row, in a row of the table that holds nothing else.
    Row read(Store& store) const;
};

} // namespace fondara
