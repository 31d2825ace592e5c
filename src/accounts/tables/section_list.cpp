/*
 * Builds three queries that rest on one another. `positionsOfProfile()` picks one profile's
 * positions in binding plans of the year; `KpBaList` adds section and object to them,
 * `HhjFppliste` widens them to whole plans, and `KpKtosum` sums those by profile.
 */
#include "accounts/tables/section_list.h"

namespace fondara::db {

const KpBaList kp_ba_list;
const HhjFppliste hhj_fppliste;
const KpKtosum kp_ktosum;

namespace {

Select positionsOfProfile(const Selection& selection)
{
    return from(fiplapos)
        .join(fiplakopf, fiplakopf.lfdnr == fiplapos.fp_id)
        .where(fiplapos.kp_id == selection.nKpId && fiplapos.hhj_id == selection.pnAktJahr
               && fiplakopf.isBinding());
}

} // namespace

Select KpBaList::rows(const Selection& selection) const
{
    // Each join needs a key from one before it, so their order matters. They are left joins, which
    // keep a position that has no section or object.
    return positionsOfProfile(selection)
        .leftJoin(bgabschnitte, bgabschnitte.lfdnr == fiplakopf.ba_id)
        .leftJoin(sachbear, sachbear.lfdnr == bgabschnitte.sb_id)
        .leftJoin(bgprojekte, bgprojekte.lfdnr == bgabschnitte.proj_id)
        .leftJoin(objekte, objekte.objnr == bgprojekte.obj_id)
        .leftJoin(lib_oa, lib_oa.lfdnr == objekte.oa_id)
        .leftJoin(db::ebene4, db::ebene4.lfdnr == objekte.strue_id)
        .leftJoin(db::ebene3, db::ebene3.lfdnr == db::ebene4.e3_id);
}

Select HhjFppliste::rows(const Selection& selection) const
{
    // If profile 7 and profile 9 both finance plan 3, choosing 7 returns the positions of both.
    // Testing with `in` instead of joining keeps each position single, so the sums built on it
    // count nothing twice.
    return from(fiplapos).where(
        fiplapos.hhj_id == selection.pnAktJahr
        && in(fiplapos.fp_id, positionsOfProfile(selection), fiplapos.fp_id));
}

Select KpKtosum::rows(const Selection& selection) const
{
    // The titles are grouped because the view shows them without a sum.
    return withProfile(hhj_fppliste.rows(selection), fiplapos.kp_id)
        .groupBy({fiplapos.kp_id, ktoprofil.fmag_id, db::fmag.titel, fmae.titel});
}

} // namespace fondara::db
