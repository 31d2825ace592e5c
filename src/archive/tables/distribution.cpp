/*
 * Defines the table and view objects for routing slips and resubmissions, with the joins that turn
 * number columns into names. The left joins keep a row in the list even when its clerk, kind or
 * task has no match.
 */
#include "archive/tables/distribution.h"

namespace fondara::db {

// Each table stands before its view, because the view's constructor takes the table and objects
// here are built in this order.
const DmKopf dm_kopf;
const DmKopfv dm_kopfv;
const DmVerteiler dm_verteiler;
const DmVerteilerv dm_verteilerv;
const Wiedervorlage wiedervorlage;
const Wvl wvl;

Select DmKopfv::rows(const Selection&) const
{
    return from(dm_kopf)
        .leftJoin(sachbear, sachbear.lfdnr == dm_kopf.abs_id)
        .leftJoin(lib_dmarten, lib_dmarten.lfdnr == dm_kopf.dma_id);
}

Select DmVerteilerv::rows(const Selection& selection) const
{
    // Only this view filters by the selection, so nDmId must name the slip before the rows are
    // read.
    return from(dm_verteiler)
        .leftJoin(sachbear, sachbear.lfdnr == dm_verteiler.empf_id)
        .leftJoin(lib_dmaufg, lib_dmaufg.lfdnr == dm_verteiler.aufgabe_id)
        .where(dm_verteiler.dm_id == selection.nDmId);
}

Select Wvl::rows(const Selection&) const
{
    return from(wiedervorlage)
        .leftJoin(sachbear, sachbear.lfdnr == wiedervorlage.sb_id)
        .leftJoin(lib_wvart, comparison(Operator::Equal, lib_wvart.lfdnr, wiedervorlage.art_id));
}

} // namespace fondara::db
