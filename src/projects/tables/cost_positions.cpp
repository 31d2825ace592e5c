/*
 * Defines positions before invoices, whose constructor refers to the positions.
 */
#include "projects/tables/cost_positions.h"

namespace fondara::db {

const Bagewerke bagewerke;
const Bpbakst bpbakst;

} // namespace fondara::db
