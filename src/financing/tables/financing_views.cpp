/*
 * Builds the queries behind the financing views. The position views share one select and differ
 * only in the condition from `chosen()`; both logs share the joins for kind and clerk.
 */
#include "financing/tables/financing_views.h"

namespace fondara::db {

const Vfiplapos vfiplapos;
const Bafipos bafipos;
const Prjfiposv prjfiposv;
const Bpabschnitt bpabschnitt;
const Bpktoprofilv bpktoprofilv;
const Ve2fma ve2fma;

namespace {

// Left joins keep a booking in the log even if its kind or clerk is not found.
Select withKindAndClerk(const BookingLog& log)
{
    return from(log)
        .leftJoin(lib_bua, lib_bua.lfdnr == Expr<int>(Term(log.art_id)))
        .leftJoin(sachbear, sachbear.lfdnr == log.sb_id);
}

} // namespace

Select PositionView::rows(const Selection& selection) const
{
    return withProfile(from(fiplapos), fiplapos.kp_id).where(chosen(selection));
}

Predicate Vfiplapos::chosen(const Selection& selection) const
{
    return fiplapos.fp_id == selection.nFpId;
}

Predicate Bafipos::chosen(const Selection& selection) const
{
    return fiplapos.ba_id == selection.nBaId;
}

// A position has no project key, so it is matched through the sections of the project.
Predicate Prjfiposv::chosen(const Selection& selection) const
{
    const Select sections = from(bgabschnitte).where(bgabschnitte.proj_id == selection.nProjektId);
    return in(fiplapos.ba_id, sections, bgabschnitte.lfdnr);
}

Select Bpabschnitt::rows(const Selection& selection) const
{
    return withKindAndClerk(bpba).where(bpba.ba_id == selection.nBaId);
}

Select Bpktoprofilv::rows(const Selection& selection) const
{
    // A booking without a section stays in the result, with nulls from here on down the joins.
    const Select bookings = withProfile(withKindAndClerk(bpktoprofil), bpktoprofil.kp_id)
                                .leftJoin(bgabschnitte, bgabschnitte.lfdnr == bpktoprofil.ba_id);
    return withMeasureAndProject(bookings)
        .leftJoin(objekte, objekte.objnr == bgprojekte.obj_id)
        .leftJoin(lib_oa, lib_oa.lfdnr == objekte.oa_id)
        .where(bpktoprofil.kp_id == selection.nKpId);
}

} // namespace fondara::db
