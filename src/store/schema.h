#pragma once

// Only the store itself includes this.

#include "store/connection.h"

namespace fondara::schema {

/// Throws unless the store is Fondara's, is one for `place`, and has our version.
void check(Connection& connection, Place place);

/// Adds the tables, columns and indexes that are missing, and removes nothing. Throws for a
/// store that is foreign or newer. Call it inside a transaction.
void update(Connection& connection, Place place);

/// Likewise for one table. `exists` says whether the store has it already.
void ensureTable(Connection& connection, const Table& table, bool exists);

} // namespace fondara::schema
