/*
 * Compares stored totals with computed ones inside the database and corrects those that differ, or
 * reads the computed ones for a single row. storeIn() joins the query to its table by key, so no
 * rows are loaded for it.
 */
#include "store/totals.h"

namespace fondara {

Totals Totals::without(const Field& total) const
{
    Totals rest = *this;
    std::erase_if(rest.values, [&](const Assignment& value) { return value.field == &total; });
    return rest;
}

int Totals::storeIn(Store& store) const
{
    // An update takes no outer join and no grouping, so the rows become a table of their own.
    const Table& table = rows.table();
    Derived computed{"computed", rows};
    Assignments fresh = values;
    std::vector<Predicate> differences;
    for (Assignment& value : fresh) {
        // From here on the assignment reads the computed column, no longer the original
        // expression.
        value.term = value.field->type() == Type::Money
                         ? Term(computed.column(Expr<Money>(value.term)))
                         : Term(computed.column(Expr<int>(value.term)));
        differences.push_back(comparison(Operator::NotEqual, *value.field, value.term));
    }

    const Predicate sameRow = computed.column(table.keyColumn()) == table.keyColumn();
    // While this object lives, record() drops the change.
    const Store::Unrecorded unrecorded(store);
    return store.update(from(table).join(computed, sameRow).where(anyOf(differences)), fresh);
}

Row Totals::read(Store& store) const
{
    std::vector<Term> terms;
    for (const Assignment& value : values)
        terms.push_back(value.term);

    Row row(rows.table());
    // If no row matches, the loop does not run and the row stays as constructed.
    for (const std::vector<Value>& record : store.records(rows.limit(1), terms)) {
        for (size_t i = 0; i < values.size(); ++i)
            row.setValue(*values[i].field, record[i]);
    }
    return row;
}

} // namespace fondara
