/*
 * Defines the local side tables; types 3 and 7 share one layout.
 */
#include "evaluations/tables/work_tables.h"

namespace fondara::db {

const Awt1ktodtls awt1ktodtls;
const AccountYearSums asumawt3("asumawt3");
const AccountYearSums asumawt7("asumawt7");
const Sumuk sumuk;
const Abfrgsum abfrgsum;

} // namespace fondara::db
