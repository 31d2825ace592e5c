/*
 * Builds the queries that put a clerk's name beside bookings, locks and managers, and the one that
 * lists profile years by a clerk's rights. Names are left joined, so a row whose clerk is not
 * found still appears.
 */
#include "accounts/tables/clerk_views.h"

namespace fondara::db {

const Bpbgfmagv bpbgfmagv;
const Ktosperrenv ktosperrenv;
const Vktof vktof;
const ClerkView kprechtev("kprechtev");
const Sbkpviewlst sbkpviewlst;

Select Bpbgfmagv::rows(const Selection& selection) const
{
    return from(bpbgfmag)
        .leftJoin(sachbear, sachbear.lfdnr == bpbgfmag.sb_id)
        .where(bpbgfmag.fmag_id == selection.nFmagId);
}

Select Ktosperrenv::rows(const Selection& selection) const
{
    return from(ktosperren)
        .leftJoin(lib_ktospa, lib_ktospa.lfdnr == ktosperren.spa_id)
        .leftJoin(sachbear, sachbear.lfdnr == ktosperren.sb_id)
        .where(ktosperren.kp_id == selection.nKpId && ktosperren.hhj == selection.pnAktJahr);
}

Select Vktof::rows(const Selection&) const
{
    return from(ktofuehrer).leftJoin(sachbear, sachbear.lfdnr == ktofuehrer.kf_id);
}

Select Sbkpviewlst::rows(const Selection& selection) const
{
    // Not tied to the outer row: it is one yes or no for the whole query, and a yes lets the years
    // of all existing profiles through.
    const Predicate isFinancialClerk =
        exists(from(sachbear).where(sachbear.lfdnr == selection.nSbId && sachbear.fit));
    const Select rights = from(kprechte).where(kprechte.sb_id == selection.nSbId);
    // Year rows without a profile are dropped first, else a financial clerk would get them too.
    return ProfileYearView::rows(selection).where(
        !isNull(ktoprofil.lfdnr)
        && (isFinancialClerk || in(hhj_fma.kp_id, rights, kprechte.kp_id)));
}

} // namespace fondara::db
