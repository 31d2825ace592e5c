/*
 * Builds the column sets of the account lists, each pairing headings with fields or calculations
 * over the rows of one view; no data is read here. Small helpers fix the masks for amounts and
 * years. Group accounts and profiles each have a shared builder that takes the differing leading
 * columns, so that the list through the years and the list of accounts show the same amounts in
 * the same order.
 */
#include "accounts/ui/account_lists.h"

#include "accounts/tables/clerk_views.h"
#include "accounts/tables/section_list.h"
#include "financing/tables/financing_views.h"

namespace fondara::accountLists {

using namespace db;

namespace {

constexpr Mask wholeUnits = "9,999,999,999";

GridColumn amount(const QString& heading, const Expr<Money>& value)
{
    return column(heading, value).mask(wholeUnits);
}

// A zero leaves the cell empty, whereas `amount` prints it.
GridColumn amountOrBlank(const QString& heading, const Expr<Money>& value)
{
    return column(heading, value).mask(wholeUnits.blankWhenZero());
}

GridColumn year(const QString& heading, const Column<int>& value)
{
    return column(heading, value).mask(masks::year).centred();
}

// The caller passes the three leading columns because their headings and their treatment of zero
// differ; the six that follow are fixed here.
Columns groupColumns(GridColumn first, GridColumn etat, GridColumn budgets)
{
    return {std::move(first),
            std::move(etat),
            std::move(budgets),
            amount("GK-Saldo", hhj_fmag.restbudget()),
            amountOrBlank("gebucht", hhj_fmag.gebucht),
            amount("reserviert", hhj_fmag.reserviert),
            amountOrBlank("genehmigt", hhj_fmag.genehmigt),
            amountOrBlank("gesperrt", hhj_fmag.sperrbtrg),
            amount("Saldo", hhj_fmag.saldo())};
}

// Of the amounts only the balance prints a zero, so an unused profile shows a nearly empty row
// that still has its "Saldo".
Columns profileColumns(GridColumn first)
{
    return {std::move(first),
            amountOrBlank("Budget", hhj_fma.budget),
            amountOrBlank("gebucht", hhj_fma.gebucht),
            amountOrBlank("reserviert", hhj_fma.reserviert),
            amountOrBlank("genehmigt", hhj_fma.genehmigt),
            amountOrBlank("gesperrt", hhj_fma.sperrbtrg),
            amount("Saldo", hhj_fma.saldo())};
}

// Relies on the order of the enumerators: whatever stands up to and including `Aussen` gives "A",
// then `Innen` gives "I" and the rest "K". An area added before `Aussen` would be shown as "A"
// without any change here.
const char* areaLetter(const Row& section)
{
    const Bereich area = section[kp_ba_list.bereich];
    return area <= Bereich::Aussen ? "A" : area == Bereich::Innen ? "I" : "K";
}

} // namespace

Columns years()
{
    return {year("HHJ", hhj.jahr),
            column("von", hhj.von),
            column("bis", hhj.bis),
            amount("HHJ-Etat", hhj.etat),
            amount("UK-Budgets", hhj.budgets),
            amount("gebucht", hhj.gebucht),
            amount("reserviert", hhj.reserviert),
            amount("genehmigt", hhj.genehmigt),
            amount("gesperrt", hhj.sperrbtrg),
            amount("Saldo", hhj.saldo()),
            column("abg.", hhj.abgeschl)};
}

Columns groupYears()
{
    return groupColumns(year("G_HHJ", hhj_fmag.hhj_id), amountOrBlank("GK-Etat", hhj_fmag.etat),
                        amount("UK-Budgets", hhj_fmag.budgets));
}

// A budget of zero stays blank here, while `groupYears` prints it.
Columns groups()
{
    return groupColumns(column("Gruppenkonto", ve1fmag.titel), amountOrBlank("Etat", hhj_fmag.etat),
                        amountOrBlank("Budget", hhj_fmag.budgets));
}

Columns profileYears()
{
    return profileColumns(year("G_HHJ", hhj_fma.hhj_id));
}

Columns profiles()
{
    return profileColumns(column("Finanzierungskonto", ve2fma.fma));
}

Columns managers()
{
    return {column("Kontoführer", vktof.bezeich_sb), column("von", ktofuehrer.von),
            column("bis", ktofuehrer.bis)};
}

Columns clerksAccounts()
{
    // Both parts are trimmed before they are joined, so "Bau  " and "Dach " give "Bau - Dach"
    // without gaps in the middle.
    const auto name = [](const Row& row) {
        return row[sbkpviewlst.fmag].trimmed() + " - " + row[sbkpviewlst.fma].trimmed();
    };
    // The locked amount is added back to the balance: a balance of 300 with 50 locked is shown as
    // 350. The same profile can therefore show a lower "Saldo" in `profiles`.
    return {year("HHJ", hhj_fma.hhj_id),
            column("Konto", name),
            amountOrBlank("Budget", hhj_fma.budget),
            amountOrBlank("reserviert", hhj_fma.reserviert),
            amountOrBlank("genehmigt", hhj_fma.genehmigt),
            amountOrBlank("gebucht", hhj_fma.gebucht),
            amount("Saldo", hhj_fma.saldo() + hhj_fma.sperrbtrg)}; // locks do not count here
}

Columns sections(MonumentMarks monuments)
{
    const auto& list = kp_ba_list;
    // The marks are moved into the closure because the column is used after this function has
    // returned and its parameter is gone.
    const auto mark = [monuments = std::move(monuments)](const Row& row) {
        return monuments.of(row);
    };
    // Two columns carry the heading "genehmigt", one for `genvom` and one for the financed amount.
    // The second is given the name "finanziert", so that the two can be told apart.
    return {column("Standort", list.wopla).grows(2),
            column("Kirchengemeinde", list.ebene4).grows(3),
            column("Objekt", list.oa).grows(1),
            column("Objekt-Nr.", list.identnr).chars(11),
            column("D", mark).chars(2).centred(),
            column("genehmigt", list.genvom),
            column("DL", list.dl_id).chars(2).centred(),
            column("B", areaLetter).chars(2).centred(),
            column("Bauabschnitt", list.ba).grows(4),
            amount("HSTK", list.hstk),
            amount("genehmigt", fiplapos.finanziert()).named("finanziert"),
            amount("ausgezahlt", fiplapos.gebucht)};
}

// What is open is the first amount less what is paid out. With 1000 approved, a correction of 100
// and 400 paid out, the list shows 900, 400 and 500 open. The locked amount is shown but does not
// enter into this.
Columns distribution()
{
    const auto& sums = kp_ktosum;
    return {column("Gruppenkonto", sums.fmag),
            column("Unterkonto", sums.fma),
            amount("res./genehmigt", sums.genehmigt - sums.korrektur),
            amount("gesperrt", sums.gesperrt),
            amount("ausgezahlt", sums.ausgezahlt),
            amount("offen", sums.genehmigt - sums.ausgezahlt - sums.korrektur)};
}

} // namespace fondara::accountLists
