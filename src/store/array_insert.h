#pragma once

// Only the store itself includes this.

#include "store/row.h"
#include "store/sql.h"

namespace fondara {

/// For PostgreSQL: inserts the rows with one parameter for each column, an array of its values.
/// The server parses every parameter as an expression, which for many rows costs more than storing.
Sql arrayInsertStatement(Sql sql, const Table& table, const std::vector<const Field*>& fields,
                         std::span<const Row> rows);

} // namespace fondara
