/*
 * Defines the shared table and view; exportv refers to export_, so export_ is defined first.
 */
#include "exports/tables/templates.h"

namespace fondara::db {

const Export export_;
const Exportv exportv;

} // namespace fondara::db
