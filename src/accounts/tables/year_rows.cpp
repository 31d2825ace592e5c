/*
 * Fills gaps in the yearly totals: years are paired with accounts, and each pair that has no row
 * yet gets one. The two functions work alike, one for profiles and one for group accounts.
 */
#include "accounts/tables/year_rows.h"

#include "accounts/tables/budget_year.h"

namespace fondara {

using namespace db;

void addProfileYears(Store& store, const Predicate& which)
{
    // `hhj` and `ktoprofil` here mean the row of the outer query, so the test runs for each pair.
    // Of two years and three profiles with four rows present, two are added.
    const Select present =
        from(hhj_fma).where(hhj_fma.hhj_id == hhj.jahr && hhj_fma.kp_id == ktoprofil.lfdnr);
    store.insertFrom(hhj_fma, {{hhj_fma.hhj_id, hhj.jahr}, {hhj_fma.kp_id, ktoprofil.lfdnr}},
                     from(hhj)
                         .join(ktoprofil, which)
                         .where(!exists(present))
                         .orderBy({hhj.jahr, ktoprofil.lfdnr}));
}

void addGroupYears(Store& store, const Predicate& which)
{
    const Select present =
        from(hhj_fmag).where(hhj_fmag.hhj_id == hhj.jahr && hhj_fmag.fmag_id == fmag.lfdnr);
    // `auszahlbar` and `ktonum` are copied as they are now; rows that already exist are skipped
    // and keep their old values.
    store.insertFrom(
        hhj_fmag,
        {{hhj_fmag.hhj_id, hhj.jahr},
         {hhj_fmag.fmag_id, fmag.lfdnr},
         {hhj_fmag.auszahlbar, fmag.auszahlbar},
         {hhj_fmag.ktonum, fmag.ktonum}},
        from(hhj).join(fmag, which).where(!exists(present)).orderBy({hhj.jahr, fmag.lfdnr}));
}

} // namespace fondara
