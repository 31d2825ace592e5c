/*
 * Runs the totals defined in account_totals.cpp for a choice of years and accounts, and either
 * stores them or reads them into a row. The functions differ in scope and in the columns they
 * leave out through without(). Group totals read the stored profile rows and year totals the
 * stored group rows, so a lower level has to be stored before the one above it. The rebuild
 * functions for a group account and a year keep that order inside one transaction.
 */
#include "accounts/logic/account_sums.h"

#include "accounts/logic/account_totals.h"

namespace fondara {

using namespace db;

namespace {

Select payableGroups(int jahr)
{
    return from(hhj_fmag).where(hhj_fmag.hhj_id == jahr && hhj_fmag.auszahlbar);
}

void mendPeriod(Store& store, int jahr)
{
    // A missing end is replaced by 1 January or 31 December of the year before the two are
    // compared, so least() and greatest() have two dates to work with. A period from 31 December
    // to 1 January comes out the other way round.
    const Expr<QDate> von = coalesce(hhj.von, QDate(jahr, 1, 1));
    const Expr<QDate> bis = coalesce(hhj.bis, QDate(jahr, 12, 31));
    store.update(hhj, hhj.jahr == jahr && !(hhj.von <= hhj.bis),
                 {{hhj.von, least(von, bis)}, {hhj.bis, greatest(von, bis)}});
}

void storeYear(Store& store, int jahr, const Totals& totals)
{
    const Store::Unrecorded unrecorded(store);
    store.transaction([&] {
        totals.storeIn(store);
        mendPeriod(store, jahr);
    });
}

void rebuildGroups(Store& store, int jahr, const AccountChoice& groups)
{
    const Years year = Years::only(jahr);
    // Profiles first: groupTotals() adds up the rows this line stores. In the reverse order the
    // group accounts would keep the old sums.
    profileTotals(year, profilesOf(groups)).without(hhj_fma.sperrbtrg).storeIn(store);
    groupTotals(year, groups).without(hhj_fmag.sperrbtrg).storeIn(store);
}

} // namespace

void sumFmaHhj(Store& store, Years years)
{
    profileTotals(years, everyAccount()).storeIn(store);
}

void sumFmagHhj(Store& store, Years years)
{
    groupTotals(years, everyAccount()).without(hhj_fmag.anzfma).storeIn(store);
}

void sumHhj(Store& store, Years years, DeletedYears deleted)
{
    Totals totals = yearTotals(years);
    // Wraps the term of each total, so rounding happens in the statement itself. refHhj() does not
    // round, so the next run over the same year replaces the cents it stored.
    for (Assignment& total : totals.values)
        total.term = roundedToUnits(Expr<Money>(total.term));
    // Narrows the rows to be written; the totals of deleted years then stay as they were.
    if (deleted == DeletedYears::Skip)
        totals.rows = totals.rows.where(!hhj.geloescht);
    totals.storeIn(store);
}

// Also writes `gebucht`, which raiseBookedTotals() sets again straight afterwards.
void refHhjfma(Store& store, int jahr, int kpId)
{
    profileTotals(Years::only(jahr), oneAccount(kpId)).storeIn(store);
}

void refHhjfmaOfGroup(Store& store, int jahr, int fmagId)
{
    profileTotals(Years::only(jahr), profilesOf(oneAccount(fmagId))).storeIn(store);
}

// Takes the profile rows as stored. When bookings have changed, refHhjfmaOfGroup() has to run
// first.
void refHhjfmag(Store& store, int jahr, int fmagId)
{
    groupTotals(Years::only(jahr), oneAccount(fmagId)).storeIn(store);
}

void refHhj(Store& store, int jahr)
{
    storeYear(store, jahr, yearTotals(Years::only(jahr)));
}

Row sumHhjfma(Store& store, int jahr, int kpId)
{
    return profileTotals(Years::only(jahr), oneAccount(kpId)).read(store);
}

// Only the budget bookings are read afresh; the profiles' share comes from their stored rows and
// is as old as those.
Row sumHhjfmag(Store& store, int jahr, int fmagId)
{
    return groupTotals(Years::only(jahr), oneAccount(fmagId)).read(store);
}

Row sumHhjYear(Store& store, int jahr)
{
    return yearTotals(Years::only(jahr)).read(store);
}

void rebuildHhjfma(Store& store, int jahr, int kpId)
{
    profileTotals(Years::only(jahr), oneAccount(kpId)).without(hhj_fma.sperrbtrg).storeIn(store);
}

void rebuildHhjfmag(Store& store, int jahr, int fmagId)
{
    store.transaction([&] { rebuildGroups(store, jahr, oneAccount(fmagId)); });
}

void rebuildHhj(Store& store, int jahr)
{
    store.transaction([&] {
        // Only payable group accounts are rebuilt, because yearTotals() counts no others.
        const std::vector<int> groups = store.values(payableGroups(jahr), hhj_fmag.fmag_id);
        // The choice refers to the local list instead of copying it, so it must not be kept beyond
        // this transaction.
        rebuildGroups(store, jahr, [&](const Column<int>& id) { return in(id, groups); });
        // Comes last because it adds up the group rows just stored. The locked amount is written
        // here, but from group rows whose own locked amounts were left alone.
        storeYear(store, jahr, yearTotals(Years::only(jahr)).without(hhj.reserviert));
    });
}

void refFmaprofil(Store& store, int fmagId)
{
    // The condition refers to the profile row being updated, so each profile gets the sum over its
    // own years.
    const auto total = [](const Column<Money>& column) {
        return scalar(from(hhj_fma).where(hhj_fma.kp_id == ktoprofil.lfdnr), sum(column));
    };
    Totals{from(ktoprofil).where(ktoprofil.fmag_id == fmagId),
           {{ktoprofil.betrag1, total(hhj_fma.betrag1)},
            {ktoprofil.betrag2, total(hhj_fma.betrag2)},
            {ktoprofil.betrag3, total(hhj_fma.betrag3)},
            {ktoprofil.betrag4, total(hhj_fma.betrag4)},
            {ktoprofil.betrag5, Money()}}} // the year rows store no fifth amount
        .storeIn(store);
}

// Run refFmaprofil() first, since this adds up what it stored in the profiles. The fifth amount
// becomes 0 that way too.
void refFmag(Store& store, int fmagId)
{
    const auto total = [&](const Column<Money>& column) {
        return scalar(from(ktoprofil).where(ktoprofil.fmag_id == fmagId), sum(column));
    };
    Totals{from(fmag).where(fmag.lfdnr == fmagId),
           {{fmag.betrag1, total(ktoprofil.betrag1)},
            {fmag.betrag2, total(ktoprofil.betrag2)},
            {fmag.betrag3, total(ktoprofil.betrag3)},
            {fmag.betrag4, total(ktoprofil.betrag4)},
            {fmag.betrag5, total(ktoprofil.betrag5)}}}
        .storeIn(store);
}

void packVe2fma(Store& store)
{
    // Both joins drop a profile without a partner. If profile 7 has a type that was deleted, it is
    // missing here and its rows of all years go.
    const Select soundProfiles = from(ktoprofil)
                                     .join(fmag, fmag.lfdnr == ktoprofil.fmag_id)
                                     .join(fmae, fmae.lfdnr == ktoprofil.fma_id);
    store.remove(hhj_fma, !exists(soundProfiles.where(ktoprofil.lfdnr == hhj_fma.kp_id)));
}

} // namespace fondara
