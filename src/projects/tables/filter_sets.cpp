/*
 * Defines the filter table before the view built on it.
 */
#include "projects/tables/filter_sets.h"

namespace fondara::db {

const Sysfilter sysfilter;
const Sysfilterv sysfilterv;

} // namespace fondara::db
