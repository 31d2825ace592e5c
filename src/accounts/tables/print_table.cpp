/*
 * Holds the shared object of the local table behind the sections report.
 */
#include "accounts/tables/print_table.h"

namespace fondara::db {

const Akpbalst akpbalst;

} // namespace fondara::db
