/*
 * Defines the shared table and view objects of the accounts and the joins that bring the titles to
 * a profile.
 */
#include "accounts/tables/account.h"

namespace fondara::db {

// Tables stand before views: objects in one source file are constructed in this order, and the
// views use `fmag`, `fmae` and `ktoprofil` in their constructors.
const Fmag fmag;
const Fmae fmae;
const Ktoprofil ktoprofil;
const Vfmaglib vfmaglib;
const Vfmalib vfmalib;
const Vktoprofil vktoprofil;
const Fmagprofil fmagprofil;
const Fmagktos fmagktos;
const Kvtree kvtree;

namespace {

Select withTitles(const Select& profiles)
{
    // Left joins keep a profile whose group or type is missing.
    return profiles.leftJoin(fmag, fmag.lfdnr == ktoprofil.fmag_id)
        .leftJoin(fmae, fmae.lfdnr == ktoprofil.fma_id);
}

} // namespace

Select withProfile(const Select& query, const Expr<int>& profile)
{
    // `ktoprofil` is joined first, because the joins of the titles refer to its columns.
    return withTitles(query.leftJoin(ktoprofil, ktoprofil.lfdnr == profile));
}

Select Vktoprofil::rows(const Selection&) const
{
    return withTitles(from(ktoprofil));
}

Select Fmagprofil::rows(const Selection& selection) const
{
    return from(ktoprofil).where(ktoprofil.fmag_id == selection.nFmagId);
}

Select Fmagktos::rows(const Selection&) const
{
    return withTitles(from(ktoprofil)).where(ktoprofil.auszahlbar);
}

} // namespace fondara::db
