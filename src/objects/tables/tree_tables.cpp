/*
 * Defines the two tree tables, both with Place::Local.
 */
#include "objects/tables/tree_tables.h"

namespace fondara::db {

const TreeTable d277tree{"d277tree", Place::Local};
const TreeTable din276tree{"din276tree", Place::Local};

} // namespace fondara::db
