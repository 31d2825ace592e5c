#pragma once

#include "store/select.h"

namespace fondara {

enum class Planstatus { Vorschlag = 1, Planung = 2, Genehmigt = 3, Abgerechnet = 4 };

} // namespace fondara

namespace fondara::db {

/// A financing plan of a construction section. Its years and amounts sum up its positions.
struct Fiplakopf : Table
{
    Fiplakopf() : Table("fiplakopf") {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> ba_id = integer("ba_id").withIndex();
    Column<int> fiphase = integer("fiphase"); ///< 0 main financing, n follow-up financing n
    Column<Planstatus> status = integer<Planstatus>("status").initially(Planstatus::Vorschlag);
    Column<bool> reserviert = flag("reserviert"); ///< only ever set in planning
    Column<int> sb_id = integer("sb_id");         ///< technical clerk
    Column<int> fsb_id = integer("fsb_id");       ///< financial clerk
    Column<int> fstart = integer("fstart");       ///< first budget year
    Column<int> fende = integer("fende");
    Column<Money> betrag1 = money("betrag1");
    Column<Money> betrag2 = money("betrag2");
    Column<Money> betrag3 = money("betrag3");
    Column<Money> betrag4 = money("betrag4");
    Column<Money> betrag5 = money("betrag5");
    Column<Money> betrag6 = money("betrag6");
    Column<Money> betrag7 = money("betrag7");
    Column<QDate> datum1 = date("datum1");
    Column<QDate> datum2 = date("datum2");
    Column<QDate> datum3 = date("datum3");
    Column<QDate> datum4 = date("datum4");
    Column<QDate> datum5 = date("datum5");
    Column<QString> titel = text("titel", 100);
    Column<QString> info = memo("info");
    Column<bool> marker = flag("marker");

    const Column<Money>& vorschlag = betrag1;
    const Column<Money>& genehmigt = betrag2; ///< planned, reserved or approved
    const Column<Money>& gesperrt = betrag3;
    const Column<Money>& auszahlbetrag = betrag4; ///< the part on payable accounts
    const Column<Money>& gebucht = betrag5;       ///< paid out
    const Column<Money>& sollkosten = betrag6;    ///< shown, but never written
    const Column<Money>& korrektur = betrag7;     ///< positive lowers the financing
    const Column<QDate>& genehmigungVom = datum1;
    const Column<QDate>& antragVom = datum2;
    const Column<QDate>& beschlussVom = datum3;
    const Column<QDate>& kostenermittlungVom = datum4;
    const Column<QDate>& kostenpruefungVom = datum5;

    Predicate isApproved() const { return status >= Planstatus::Genehmigt; }
    /// Its amounts are reserved or approved, and so finance the section.
    Predicate isBinding() const { return reserviert || isApproved(); }
    Expr<Money> finanziert() const { return genehmigt - korrektur; }
};
extern const Fiplakopf fiplakopf;

/// The plans of the section `nBaId`, by phase.
struct Vfiplan : View
{
    Vfiplan() : View("vfiplan", fiplakopf) {}

    Select rows(const Selection& selection) const override
    {
        return from(fiplakopf).where(fiplakopf.ba_id == selection.nBaId);
    }
    Order order() const override { return {fiplakopf.fiphase}; }
};
extern const Vfiplan vfiplan;

} // namespace fondara::db
