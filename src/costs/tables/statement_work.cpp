/*
 * Defines the one shared instance of each working table.
 */
#include "costs/tables/statement_work.h"

namespace fondara::db {

const Kfbalst kfbalst;
const Projfpp projfpp;
const Kfverteiler kfverteiler;
const Kfaktionen kfaktionen;
const Kfprint kfprint;
const Kffp kffp;

} // namespace fondara::db
