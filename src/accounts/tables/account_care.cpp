/*
 * Holds the shared objects of the account care tables; `kprechte` stands before `kpsbrechte`,
 * whose constructor takes it.
 */
#include "accounts/tables/account_care.h"

namespace fondara::db {

const Ktosperren ktosperren;
const Ktofuehrer ktofuehrer;
const Kprechte kprechte;
const Kpsbrechte kpsbrechte;

} // namespace fondara::db
