#pragma once

// The working rows of an open final cost statement. They live only in the cursors of the
// statement form, which the letter and the print data methods read while it is open.

#include "financing/tables/plans.h"
#include "store/relation.h"

namespace fondara::db {

/// The sections that the statement offers, with their amounts.
struct Kfbalst : WorkTable
{
    Kfbalst() : WorkTable("kfbalst") {}
    Column<int> lfdnr = integer("lfdnr"); ///< the section
    Column<int> banr = integer("banr");
    Column<bool> marker = flag("marker"); ///< belongs to the statement
    Column<QString> titel = text("titel", 50);
    Column<Money> betrag1 = money("betrag1");
    Column<Money> betrag2 = money("betrag2");
    Column<Money> betrag3 = money("betrag3");
    Column<Money> betrag4 = money("betrag4");
    Column<Money> betrag5 = money("betrag5");
    Column<Money> betrag6 = money("betrag6");
    Column<Money> betrag7 = money("betrag7");

    const Column<Money>& sollkosten = betrag1;
    const Column<Money>& genehmigt = betrag3; ///< reserved and approved
    const Column<Money>& korrektur = betrag4; ///< positive lowers the financing
    const Column<Money>& einnahmen = betrag5; ///< actual income: paid, later the positions' TE
    const Column<Money>& ausgaben = betrag6;  ///< actual expenses, TA
};
extern const Kfbalst kfbalst;

/// The positions of the statement: one for each financing position of a marked section, and
/// the new follow-up positions that the clerk adds.
struct Projfpp : WorkTable
{
    Projfpp() : WorkTable("projfpp") {}
    /// Tells the rows apart, since new positions all have `lfdnr` 0.
    Column<int> row_id = integer("row_id");
    Column<int> lfdnr = integer("lfdnr"); ///< the position, `fiplapos`; 0 for a new one
    Column<int> ba_id = integer("ba_id");
    Column<QString> titel = text("titel", 50); ///< of the section
    Column<int> fp_id = integer("fp_id");
    Column<int> kp_id = integer("kp_id");
    Column<int> hhj_id = integer("hhj_id");
    Column<bool> auszahlbar = flag("auszahlbar");
    Column<QString> fikonto = text("fikonto", 100); ///< "group account - type"
    Column<Money> gen = money("gen");               ///< approved
    Column<Money> nf = money("nf");                 ///< follow-up amount, or negative correction
    Column<Money> te = money("te");                 ///< actual income
    Column<Money> korr = money("korr");             ///< corrections so far
    Column<QDate> datum1 = date("datum1");
    Column<bool> changed = flag("changed"); ///< the clerk changed `te` or `nf`
    Column<bool> new_ = flag("new");        ///< added by this statement
    Column<Planstatus> status = integer<Planstatus>("status");
    Column<QString> aktion = text("aktion", 2);
    Column<int> proj_id = integer("proj_id");
    Column<int> banr = integer("banr");
    Column<int> fiphase = integer("fiphase");
    Column<int> fmag_id = integer("fmag_id");
    Column<int> fma_id = integer("fma_id");
};
extern const Projfpp projfpp;

/// The working list of who receives a copy of the letter.
struct Kfverteiler : WorkTable
{
    Kfverteiler() : WorkTable("kfverteiler") {}
    Column<int> lib_id = integer("lib_id");
    Column<bool> marker = flag("marker");
    Column<int> lfdnr = integer("lfdnr"); ///< the saved row, 0 when none
    Column<int> kf_id = integer("kf_id");
    Column<int> position = integer("position");
    Column<QString> text_ = text("text", 50);
    Column<QString> info = memo("info");
    Column<QDate> datum = date("datum");
};
extern const Kfverteiler kfverteiler;

/// The working list of text blocks. The form never fills it.
struct Kfaktionen : WorkTable
{
    Kfaktionen() : WorkTable("kfaktionen") {}
    Column<int> lib_id = integer("lib_id");
    Column<bool> marker = flag("marker");
    Column<int> lfdnr = integer("lfdnr");
    Column<int> kf_id = integer("kf_id");
    Column<int> position = integer("position");
    Column<QString> text_ = text("text", 50);
    Column<QString> info = memo("info");
    Column<int> hhj = integer("hhj");
    Column<QDate> datum = date("datum");
    Column<Money> betrag = money("betrag");
    Column<bool> tb = flag("tb");
};
extern const Kfaktionen kfaktionen;

/// What the printout of a statement lists.
struct Kfprint : WorkTable
{
    /// 1 an amount or the closing text, 3 a copy, 5 the resubmission.
    enum Kind { Betrag = 1, Verteiler = 3, Wiedervorlage = 5 };

    Kfprint() : WorkTable("kfprint") {}
    Column<int> grp1 = integer("grp1");
    Column<QString> titel = text("titel", 100);
    Column<QString> info = memo("info");
    Column<Money> betrag1 = money("betrag1");
    Column<Money> betrag2 = money("betrag2"); ///< running total
    Column<bool> summe = flag("summe");       ///< the closing text
    Column<int> fmag_id = integer("fmag_id");
    Column<int> hhj = integer("hhj"); ///< 0 for every year up to the statement's
};
extern const Kfprint kfprint;

/// The account years that the financing plan form has worked on.
struct Kffp : WorkTable
{
    Kffp() : WorkTable("kffp") {}
    Column<int> hhj = integer("hhj");
    Column<QString> titel1 = text("titel1", 75);
    Column<QString> titel2 = text("titel2", 75);
    Column<Money> betrag1 = money("betrag1"); ///< proposed
    Column<Money> betrag2 = money("betrag2"); ///< approved, less corrections
    Column<Money> betrag3 = money("betrag3"); ///< locked
};
extern const Kffp kffp;

} // namespace fondara::db
