/*
 * Defines the one object of each table that objects.h declares.
 */
#include "objects/tables/objects.h"

namespace fondara::db {

const Objekte objekte;
const Nutzung nutzung;
const Kataster kataster;

} // namespace fondara::db
