/*
 * Defines the single instances of the plan table and view.
 */
#include "financing/tables/plans.h"

namespace fondara::db {

const Fiplakopf fiplakopf;
const Vfiplan vfiplan;

} // namespace fondara::db
