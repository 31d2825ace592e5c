/*
 * Defines the shared table objects; both error logs are one type under two names.
 */
#include "shell/tables/workstations.h"

namespace fondara::db {

const Approtokoll approtokoll;
const Syspfade syspfade;
const Applw applw;
const Appregs appregs;
const ErrorLogTable errorlog{"errorlog"};
const ErrorLogTable errorlog_fbd{"errorlog_fbd"};

} // namespace fondara::db
