/*
 * Defines the single instance of the table of plan positions.
 */
#include "financing/tables/positions.h"

namespace fondara::db {

const Fiplapos fiplapos;

} // namespace fondara::db
