/*
 * Holds the shared objects of the budget year tables and builds the row queries of their views.
 * The profile views stack on `ProfileYearView::rows()`, which joins the names, and the derived
 * ones narrow it with a `where` of their own.
 */
#include "accounts/tables/budget_year.h"

namespace fondara::db {

const Hhj hhj;
const HhjFmag hhj_fmag;
const HhjFma hhj_fma;
const Vhhj vhhj;
const Ve1fmag ve1fmag;
const Hhjfmag hhjfmag;
const ProfileYearView vhhj_fma("vhhj_fma");
const Hhjfma hhjfma;
const Kplst1v kplst1v;
const Bpbgfmag bpbgfmag;

Select Ve1fmag::rows(const Selection&) const
{
    return from(hhj_fmag).leftJoin(fmag, fmag.lfdnr == hhj_fmag.fmag_id);
}

Select Hhjfmag::rows(const Selection& selection) const
{
    return from(hhj_fmag).where(hhj_fmag.hhj_id == selection.pnAktJahr);
}

Select ProfileYearView::rows(const Selection&) const
{
    return withProfile(from(hhj_fma), hhj_fma.kp_id);
}

Select Hhjfma::rows(const Selection& selection) const
{
    // `hhj_fma` has no column for the group account, so this filter relies on the profile that the
    // base query joined.
    return ProfileYearView::rows(selection).where(ktoprofil.fmag_id == selection.nFmagId
                                                  && hhj_fma.hhj_id == selection.pnAktJahr);
}

Select Kplst1v::rows(const Selection& selection) const
{
    return ProfileYearView::rows(selection).where(
        between(hhj_fma.hhj_id, selection.nJahrMin, selection.nJahrMax));
}

} // namespace fondara::db
