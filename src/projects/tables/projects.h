#pragma once

#include "store/select.h"

namespace fondara {

/// How far a project or a construction section has come.
enum class Projektstatus { Geplant = 1, InBearbeitung = 2, Abgeschlossen = 3 };

} // namespace fondara

namespace fondara::db {

/// What a construction section holds, and a project sums up over its sections.
struct TotalsTable : Table
{
    explicit TotalsTable(const char* name) : Table(name) {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> beginn = integer("beginn"); ///< first year of the works
    Column<int> ende = integer("ende");
    Column<int> fijstart = integer("fijstart"); ///< first year of the financing
    Column<int> fijende = integer("fijende");
    Column<Money> betrag1 = money("betrag1");
    Column<Money> betrag2 = money("betrag2");
    Column<Money> betrag3 = money("betrag3");
    Column<Money> betrag4 = money("betrag4");
    Column<Money> betrag5 = money("betrag5");
    Column<Money> betrag6 = money("betrag6");

    const Column<Money>& sollkosten = betrag1;
    const Column<Money>& nachtrag = betrag2;   ///< planned cost of the follow-up phases
    const Column<Money>& genehmigt = betrag3;  ///< reserved or approved
    const Column<Money>& korrigiert = betrag4; ///< positive lowers the financing
    const Column<Money>& gebucht = betrag5;    ///< paid out
    const Column<Money>& istkosten = betrag6;

    Expr<Money> finanziert() const { return genehmigt - korrigiert; }
    Expr<Money> offen() const { return finanziert() - gebucht; }
};

/// A building project on an object.
struct Bgprojekte : TotalsTable
{
    Bgprojekte() : TotalsTable("bgprojekte") {}
    Column<int> obj_id = integer("obj_id").withIndex(); ///< `objekte.objnr`
    Column<QString> projektnr = text("projektnr", 20);
    Column<QString> titel = text("titel", 50);
    Column<int> kat_id = integer("kat_id"); ///< category
    Column<int> sb_id = integer("sb_id");   ///< technical clerk
    Column<int> fsb_id = integer("fsb_id"); ///< financial clerk
    Column<Projektstatus> status =
        integer<Projektstatus>("status").initially(Projektstatus::Geplant);
    Column<int> wv_id = integer("wv_id");       ///< 1 value-improving, 0 repair
    Column<int> arstatus = integer("arstatus"); ///< 1 settled, 0 not
    Column<int> anzba = integer("anzba");       ///< number of sections
    Column<QString> info = memo("info");
};
extern const Bgprojekte bgprojekte;

} // namespace fondara::db
