#pragma once

#include "store/select.h"

namespace fondara::db {

/// What the report of an account's sections prints: the sections, then the sums of each profile
/// that finances them, then the total. Rows are read in the order in which they were added.
struct Akpbalst : Table
{
    /// In `grp1` of the total row.
    static constexpr int totalGroup = -1;

    Akpbalst() : Table("akpbalst", Place::Local) {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> grp1 = integer("grp1"); ///< the group account of a sum row
    Column<int> grp2 = integer("grp2");
    Column<int> grp3 = integer("grp3");
    Column<int> grp4 = integer("grp4");
    Column<QString> grptxt1 = text("grptxt1", 50);  ///< deanery
    Column<QString> grptxt2 = text("grptxt2", 100); ///< parish
    Column<QString> grptxt3 = text("grptxt3", 50);
    Column<QString> grptxt4 = text("grptxt4", 50);
    Column<bool> summe = flag("summe"); ///< a sum row or the total
    Column<QDate> datum1 = date("datum1");
    Column<QDate> datum2 = date("datum2");
    Column<QString> text1 = text("text1", 50); ///< location; of a sum row the group account
    Column<QString> text2 = text("text2", 50); ///< object; of a sum row the sub-account type
    Column<QString> text3 = text("text3", 50); ///< federal state
    Column<QString> text4 = text("text4", 50); ///< clerk
    Column<QString> text5 = text("text5", 50); ///< section
    Column<QString> text6 = text("text6", 50); ///< outside or inside
    Column<int> num1 = integer("num1");        ///< urgency; of a sum row the budget year
    Column<int> num2 = integer("num2");
    Column<int> num3 = integer("num3");
    Column<int> num4 = integer("num4");
    Column<int> num5 = integer("num5");
    Column<Money> btrg1 = money("btrg1"); ///< production costs; of a sum row the proposed amount
    Column<Money> btrg2 = money("btrg2"); ///< approved
    Column<Money> btrg3 = money("btrg3"); ///< paid out
    Column<Money> btrg4 = money("btrg4"); ///< corrections
    Column<Money> btrg5 = money("btrg5");
};
extern const Akpbalst akpbalst;

} // namespace fondara::db
