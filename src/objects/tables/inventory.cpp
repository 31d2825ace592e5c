/*
 * Defines the one object of each table that inventory.h declares.
 */
#include "objects/tables/inventory.h"

namespace fondara::db {

const Bkkstsch bkkstsch;
const BestandBk bestand_bk;
const BestandGs bestand_gs;
const BestandRm bestand_rm;

} // namespace fondara::db
