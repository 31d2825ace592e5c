/*
 * Defines the single bgabschnitte table object, whose rows belong to bgprojekte.
 */
#include "projects/tables/sections.h"

namespace fondara::db {

const Bgabschnitte bgabschnitte;

} // namespace fondara::db
