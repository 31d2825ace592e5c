/*
 * Defines the shared catalog and chart tables, catalog before its view.
 */
#include "evaluations/tables/reports.h"

namespace fondara::db {

const Applreps applreps;
const Applrepsv applrepsv;
const Graph graph;

} // namespace fondara::db
