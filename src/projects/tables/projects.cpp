/*
 * Defines the single bgprojekte table object that other code refers to.
 */
#include "projects/tables/projects.h"

namespace fondara::db {

const Bgprojekte bgprojekte;

} // namespace fondara::db
