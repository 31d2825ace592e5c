/*
 * Gives an account its missing row of totals for one year. The two public functions differ in
 * their tables and values; both leave the work to `addOnce`, which tests and inserts in a single
 * statement.
 */
#include "accounts/logic/shown_year.h"

#include "accounts/tables/budget_year.h"

namespace fondara {

using namespace db;

namespace {

constexpr int earliestYear = 1991;

/// The test for the row is part of the insert, so two workstations end with one.
bool addOnce(Store& store, int jahr, const Select& present, const Select& account,
             const Assignments& values)
{
    // An earlier year, such as 1990, ends here without reaching the store. The new row is drawn
    // from `account`, so an unknown id inserts nothing and the answer is false, as it is when the
    // row exists.
    return jahr >= earliestYear
           && !store.insertFrom(present.table(), values, account.where(!exists(present))).empty();
}

} // namespace

bool addShownGroupYear(Store& store, int jahr, int fmagId)
{
    // Flag and account number are taken from the group account as it stands at the insert.
    return addOnce(store, jahr,
                   from(hhj_fmag).where(hhj_fmag.hhj_id == jahr && hhj_fmag.fmag_id == fmagId),
                   from(fmag).where(fmag.lfdnr == fmagId),
                   {{hhj_fmag.hhj_id, jahr},
                    {hhj_fmag.fmag_id, fmagId},
                    {hhj_fmag.auszahlbar, fmag.auszahlbar},
                    {hhj_fmag.ktonum, fmag.ktonum}});
}

bool addShownProfileYear(Store& store, int jahr, int kpId)
{
    return addOnce(store, jahr,
                   from(hhj_fma).where(hhj_fma.hhj_id == jahr && hhj_fma.kp_id == kpId),
                   from(ktoprofil).where(ktoprofil.lfdnr == kpId),
                   {{hhj_fma.hhj_id, jahr}, {hhj_fma.kp_id, kpId}});
}

} // namespace fondara
