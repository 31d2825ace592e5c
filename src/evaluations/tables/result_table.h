#pragma once

#include "store/select.h"

#include <deque>

namespace fondara::db {

/// The result of an evaluation or a detail list, for reports, charts and exports. What a column
/// holds is up to whoever fills it. Rows are read in the order in which they were added.
struct Abfrage : Table
{
    /// Amounts, and their shares, are numbered from 1 to this.
    static constexpr int amountCount = 20;

    Abfrage();
    Column<int> lfdnr = key("lfdnr");
    Column<int> ba_id = integer("ba_id");     ///< the section that the row belongs to
    Column<int> geb_id = integer("geb_id");   ///< building id of its object
    Column<int> gkat_id = integer("gkat_id"); ///< building category of its object

    // The ids and texts of the grouping levels.
    Column<int> grp1 = integer("grp1");
    Column<int> grp2 = integer("grp2");
    Column<int> grp3 = integer("grp3");
    Column<int> grp4 = integer("grp4");
    Column<int> grp5 = integer("grp5");
    Column<int> grp6 = integer("grp6");
    Column<int> grp7 = integer("grp7");
    Column<int> grp8 = integer("grp8");
    Column<QString> grptxt1 = text("grptxt1", 50);
    Column<QString> grptxt2 = text("grptxt2", 100);
    Column<QString> grptxt3 = text("grptxt3", 50);
    Column<QString> grptxt4 = text("grptxt4", 50);
    Column<QString> grptxt5 = text("grptxt5", 50);
    Column<QString> grptxt6 = text("grptxt6", 50);
    Column<QString> grptxt7 = text("grptxt7", 50);
    Column<QString> grptxt8 = text("grptxt8", 50);

    Column<bool> summe = flag("summe"); ///< a sum row, not a detail row
    Column<Money> sum1 = money("sum1");
    Column<Money> sum2 = money("sum2");
    Column<Decimal> przs1 = decimal("przs1", 2); ///< percentage of `sum1`
    Column<Decimal> przs2 = decimal("przs2", 2); ///< percentage of `sum2`

    Column<QString> text1 = text("text1", 50);
    Column<QString> text2 = text("text2", 50);
    Column<QString> text3 = text("text3", 50);
    Column<QString> text4 = text("text4", 50);
    Column<QString> text5 = text("text5", 50);
    Column<QString> text6 = text("text6", 50);
    Column<QString> text7 = text("text7", 100);
    Column<QString> text8 = text("text8", 50);
    Column<QString> text9 = text("text9", 50);
    Column<QString> text10 = text("text10", 50);
    Column<QDate> datum1 = date("datum1");
    Column<QDate> datum2 = date("datum2");
    Column<QDate> datum3 = date("datum3");
    Column<QDate> datum4 = date("datum4");
    Column<QDate> datum5 = date("datum5");
    Column<QString> info1 = memo("info1");
    Column<QString> info2 = memo("info2");
    Column<QString> info3 = memo("info3");
    Column<QString> info4 = memo("info4");
    Column<QString> info5 = memo("info5");
    Column<int> num1 = integer("num1");
    Column<int> num2 = integer("num2");
    Column<int> num3 = integer("num3");
    Column<int> num4 = integer("num4");
    Column<int> num5 = integer("num5");

    /// The amount `btrg1` to `btrg20`.
    const Column<Money>& btrg(int number) const { return m_amounts.at(size_t(number - 1)); }
    /// Its percentage, `przb1` to `przb20`.
    const Column<Decimal>& przb(int number) const { return m_shares.at(size_t(number - 1)); }

private:
    // A deque, because columns must stay where they are.
    std::deque<Column<Money>> m_amounts;
    std::deque<Column<Decimal>> m_shares;
};
extern const Abfrage abfrage;

} // namespace fondara::db
