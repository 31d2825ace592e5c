#pragma once

// Users, their access levels and the rights of those levels.

#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"
#include "shell/tables/rights.h"
#include "shell/tables/settings.h"

namespace fondara::db {

constexpr int systemUserId = 1;
constexpr int systemLevelId = 1;

struct UserTable : Table
{
    explicit UserTable(const char* name) : Table(name) {}
    Column<int> lfdnr = key("lfdnr");
    Column<QString> name = text("name", 30);
    Column<QString> vorname = text("vorname", 20);
    Column<QString> kz = text("kz", 10);       ///< short sign
    Column<QString> pw = text("pw", 128);      ///< hash of the password
    Column<QString> titel = text("titel", 30); ///< position
    Column<bool> default_ = flag("default");   ///< the system user
    Column<bool> gesperrt = flag("gesperrt");
    Column<int> ulevel_id = integer("ulevel_id");
    Column<QString> defaults = memo("defaults"); ///< "Objekt:3;Projekt:12;Jahr:2026;..."
    Column<int> sprach_id = integer("sprach_id");
    Column<int> whg_id = integer("whg_id");
    Column<QString> ufilter = memo("ufilter");
    Column<int> last_id = integer("last_id");
    Column<QString> lasttag = text("lasttag", 20);
    Column<int> sb_id = integer("sb_id");
    Column<QDate> pwende = date("pwende"); ///< from this day on the password is expired
};
extern const UserTable sysuser;
extern const UserTable sysusers; ///< a copy of `sysuser`, made at the end of every run

/// Access levels.
struct Level : Table
{
    Level() : Table("level") {}
    Column<int> lfdnr = key("lfdnr");
    Column<QString> titel = text("titel", 40);
    Column<bool> standard = flag("standard"); ///< given to new users
    Column<bool> default_ = flag("default");  ///< always holds every right
};
extern const Level level;

struct Levelv : View
{
    Levelv() : View("levelv", level) {}
    Order order() const override { return {level.titel}; }
};
extern const Levelv levelv;

/// The titles of the rights, keyed by the number of the Right.
struct Rechte : Table
{
    Rechte() : Table("rechte") {}
    Column<int> lfdnr = key("lfdnr");
    Column<QString> titel = text("titel", 80);
    Column<bool> standard = flag("standard");
};
extern const Rechte rechte;

struct Rechtev : View
{
    Rechtev() : View("rechtev", rechte) {}
    Column<bool> freigabe = work<bool>("freigabe"); ///< the tick of the level being edited
};
extern const Rechtev rechtev;

/// One row for each right that a level grants. The rows outlive their level, so that its users
/// keep their rights.
struct UserLevel : Table
{
    UserLevel() : Table("user_level") { unique({&level_id, &rechte_id}); }
    Column<int> lfdnr = key("lfdnr");
    Column<int> level_id = integer("level_id");
    Column<Right> rechte_id = integer<Right>("rechte_id");
    Column<QString> startup_action = memo("startup_action"); ///< only ever read, never run
};
extern const UserLevel user_level;

struct Sysuserv : View
{
    /// The hash of a password is read only where one is checked, never into a cursor.
    Sysuserv() : View("sysuserv", sysuser) { withhold(sysuser.pw); }
    Column<QString> bezeich_sb = shown("bezeich_sb", sachbear.bezeich_sb);
    Column<QString> ulevel = shown("ulevel", level.titel);
    Column<QString> sprache = shown("sprache", lib_sprache.titel);
    Column<QString> whgkz = shown("whgkz", waehrung.whgkz);

    Select rows(const Selection&) const override;
    Order order() const override { return {sysuser.name, sysuser.vorname, sysuser.titel}; }
};
extern const Sysuserv sysuserv;

} // namespace fondara::db
