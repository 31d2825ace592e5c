/*
 * Builds the joined queries behind the lists of projects, sections, cost positions and invoices.
 * Projektev covers all projects and ignores the selection, while the other three views narrow
 * their base table to one parent id from it. The left joins keep a row even when a library or
 * clerk id it holds has no match.
 */
#include "projects/tables/project_views.h"

namespace fondara::db {

const Projektev projektev;
const Vbgbma vbgbma;
const Vbagewerke vbagewerke;
const Bpbakstv bpbakstv;

Select withCategory(const Select& projects)
{
    return projects.leftJoin(lib_bgkat, lib_bgkat.lfdnr == bgprojekte.kat_id);
}

Select withMeasureAndProject(const Select& sections)
{
    // bgprojekte has to be joined before withCategory, whose condition reads bgprojekte.kat_id.
    return withCategory(sections.leftJoin(lib_mna, lib_mna.lfdnr == bgabschnitte.ma_id)
                            .leftJoin(bgprojekte, bgprojekte.lfdnr == bgabschnitte.proj_id));
}

Expr<QString> projectText()
{
    // The fallback reads lib_bgkat, so the query must have gone through withCategory.
    return choose(bgprojekte.titel == "", lib_bgkat.titel, bgprojekte.titel);
}

Expr<QString> sectionText()
{
    return choose(bgabschnitte.titel == "", lib_mna.titel, bgabschnitte.titel);
}

Select Projektev::rows(const Selection&) const
{
    // objekte is joined first, because the type and region are looked up from the object.
    return withTypeAndRegion(
        withCategory(from(bgprojekte)).leftJoin(objekte, objekte.objnr == bgprojekte.obj_id));
}

Select Vbgbma::rows(const Selection& selection) const
{
    return from(bgabschnitte)
        .leftJoin(lib_mna, lib_mna.lfdnr == bgabschnitte.ma_id)
        .leftJoin(lib_dlk, lib_dlk.lfdnr == bgabschnitte.dl_id)
        .where(bgabschnitte.proj_id == selection.nProjektId);
}

Select Vbagewerke::rows(const Selection& selection) const
{
    return from(bagewerke)
        .leftJoin(lib_gew, lib_gew.lfdnr == bagewerke.gw_id)
        .leftJoin(sachbear, sachbear.lfdnr == bagewerke.sb_id)
        .where(bagewerke.ba_id == selection.nBaId);
}

Select Bpbakstv::rows(const Selection& selection) const
{
    return from(bpbakst)
        .leftJoin(adressen, adressen.lfdnr == bpbakst.kred_id)
        .leftJoin(sachbear, sachbear.lfdnr == bpbakst.sb_id)
        .where(bpbakst.kstpos_id == selection.nKstPosId);
}

} // namespace fondara::db
