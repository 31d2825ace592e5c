#pragma once

// Who looks after a profile, and which of its money is locked.

#include "store/select.h"

namespace fondara {

/// A new lock has neither, and does not count.
enum class Sperrstatus { NichtGueltig = 1, Gueltig = 2 };

} // namespace fondara

namespace fondara::db {

/// An amount of a profile that may not be spent in one year.
struct Ktosperren : Table
{
    Ktosperren() : Table("ktosperren") { index({&kp_id, &hhj}); }
    Column<int> lfdnr = key("lfdnr");
    Column<int> kp_id = integer("kp_id");
    Column<int> hhj = integer("hhj").initiallyFrom(&Selection::pnAktJahr);
    Column<int> spa_id = integer("spa_id"); ///< reason, of `lib_ktospa`
    Column<int> sb_id = integer("sb_id").initiallyFrom(&Selection::nSbId);
    Column<QDate> von = date("von");
    Column<QDate> bis = date("bis");
    Column<Sperrstatus> status = integer<Sperrstatus>("status");
    Column<Money> betrag = money("betrag");
    Column<QString> info = memo("info");
};
extern const Ktosperren ktosperren;

/// Account manager ("Kontoführer") of a profile for a period.
struct Ktofuehrer : Table
{
    Ktofuehrer() : Table("ktoführer") {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> kp_id = integer("kp_id").withIndex();
    Column<int> kf_id = integer("kf_id"); ///< the clerk
    Column<QDate> von = date("von");
    Column<QDate> bis = date("bis");
    Column<bool> status = flag("status"); ///< active
    Column<QString> info = memo("info");
    // Shown, but never written.
    Column<Money> betrag1 = money("betrag1");
    Column<Money> betrag2 = money("betrag2");
    Column<Money> betrag3 = money("betrag3");
    Column<Money> betrag4 = money("betrag4");
    Column<Money> betrag5 = money("betrag5");
    Column<Money> betrag6 = money("betrag6");
};
extern const Ktofuehrer ktofuehrer;

/// A clerk who is entitled to a profile. Finance clerks are so without a row.
struct Kprechte : Table
{
    Kprechte() : Table("kprechte") {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> kp_id = integer("kp_id").withIndex();
    Column<int> sb_id = integer("sb_id").withIndex();
};
extern const Kprechte kprechte;

/// All rights of all clerks.
struct Kpsbrechte : View
{
    Kpsbrechte() : View("kpsbrechte", kprechte) {}
};
extern const Kpsbrechte kpsbrechte;

} // namespace fondara::db
