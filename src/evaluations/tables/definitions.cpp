/*
 * Defines the single shared objects for the saved definitions, table before the view built on it.
 */
#include "evaluations/tables/definitions.h"

namespace fondara::db {

const Sysabfragen sysabfragen;
const Sysabfragenv sysabfragenv;

} // namespace fondara::db
