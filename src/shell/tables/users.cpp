/*
 * Defines the shared table objects for users, levels and rights, and the joins that supply the
 * display texts of the user view.
 */
#include "shell/tables/users.h"

namespace fondara::db {

const UserTable sysuser{"sysuser"};
const UserTable sysusers{"sysusers"};
const Level level;
const Levelv levelv;
const Rechte rechte;
const Rechtev rechtev;
const UserLevel user_level;
const Sysuserv sysuserv;

Select Sysuserv::rows(const Selection&) const
{
    // Left joins keep a user in the list even when a linked row is missing.
    return from(sysuser)
        .leftJoin(sachbear, sachbear.lfdnr == sysuser.sb_id)
        .leftJoin(level, level.lfdnr == sysuser.ulevel_id)
        .leftJoin(lib_sprache, lib_sprache.lfdnr == sysuser.sprach_id)
        .leftJoin(waehrung, waehrung.lfdnr == sysuser.whg_id);
}

} // namespace fondara::db
