#pragma once

#include "financing/tables/plans.h"

namespace fondara::db {

/// What a plan draws from one account profile in one budget year.
struct Fiplapos : Table
{
    Fiplapos() : Table("fiplapos") { index({&kp_id, &hhj_id}); }
    Column<int> lfdnr = key("lfdnr");
    Column<int> fp_id = integer("fp_id").withIndex();
    Column<int> ba_id = integer("ba_id").withIndex(); ///< copy of the plan's
    Column<int> kp_id = integer("kp_id");             ///< account profile
    Column<int> hhj_id = integer("hhj_id").withIndex();
    Column<int> fiphase = integer("fiphase");     ///< copy of the plan's
    Column<bool> auszahlbar = flag("auszahlbar"); ///< copy of the profile's
    Column<QDate> datum1 = date("datum1").initiallyNow();
    Column<bool> marker = flag("marker");
    Column<Money> betrag1 = money("betrag1");
    Column<Money> betrag2 = money("betrag2");
    Column<Money> betrag3 = money("betrag3");
    Column<Money> betrag4 = money("betrag4");
    Column<Money> betrag5 = money("betrag5");
    Column<Money> betrag6 = money("betrag6");

    const Column<Money>& vorschlag = betrag1;
    const Column<Money>& genehmigt = betrag2; ///< planned, reserved or approved
    const Column<Money>& gesperrt = betrag3;
    const Column<Money>& auszahlbetrag = betrag4; ///< `genehmigt` on a payable account, else 0
    const Column<Money>& gebucht = betrag5;       ///< paid out, less repayments
    const Column<Money>& korrektur = betrag6;     ///< positive lowers the financing

    Expr<Money> finanziert() const { return genehmigt - korrektur; }
    /// The most that a new payout may take.
    Expr<Money> verfuegbar() const { return finanziert() - gebucht; }
};
extern const Fiplapos fiplapos;

} // namespace fondara::db
