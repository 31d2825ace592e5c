/*
 * Defines the object views and their queries. Some list all objects, others narrow the rows to the
 * object in the selection.
 */
#include "objects/tables/object_views.h"

namespace fondara::db {

const Objektev objektev;
const Objektv objektv;
const ObjectLinkView objstruv{"objstruv", objekte.strue_id, objekte.sb_id, objekte.fsb_id};
const Objstrupv objstrupv;
const Nutzungv nutzungv;
const Katasterv katasterv;

// Each region join starts from the one before: the object's strue_id gives the parish, its e3_id
// the deanery, and that one's e2_id the provostship.
Select withTypeAndRegion(const Select& objects)
{
    return objects.leftJoin(lib_oa, lib_oa.lfdnr == objekte.oa_id)
        .leftJoin(ebene4, ebene4.lfdnr == objekte.strue_id)
        .leftJoin(ebene3, ebene3.lfdnr == ebene4.e3_id)
        .leftJoin(ebene2, ebene2.lfdnr == ebene3.e2_id);
}

Select Objektev::rows(const Selection&) const
{
    return withTypeAndRegion(from(objekte));
}

Select Objektv::rows(const Selection& selection) const
{
    return withTypeAndRegion(from(objekte)).where(objekte.objnr == selection.nObjId);
}

Select ObjectLinkView::rows(const Selection&) const
{
    // Compares addresses, not values: the view holds a reference to the column it follows.
    // objstrupv passes struep_id, so its deanery comes from e3p_id; objstruv passes strue_id and
    // gets e3_id.
    const bool isPlan = &parishLink == &objekte.struep_id;
    const Column<int>& deaneryLink = isPlan ? db::ebene4.e3p_id : db::ebene4.e3_id;
    return from(objekte)
        .leftJoin(lib_oa, lib_oa.lfdnr == objekte.oa_id)
        .leftJoin(db::ebene4, db::ebene4.lfdnr == parishLink)
        .leftJoin(db::ebene3, db::ebene3.lfdnr == deaneryLink)
        .leftJoin(sachbear, sachbear.lfdnr == technicalClerkLink)
        .leftJoin(finanz, finanz[sachbear.lfdnr] == financialClerkLink)
        .leftJoin(lib_bula, lib_bula.lfdnr == objekte.bula2_id);
}

Select Nutzungv::rows(const Selection& selection) const
{
    return from(nutzung)
        .leftJoin(lib_nua, lib_nua.lfdnr == nutzung.nua_id)
        .where(nutzung.obj_id == selection.nObjId);
}

Select Katasterv::rows(const Selection& selection) const
{
    return from(kataster).where(kataster.obj_id == selection.nObjId);
}

} // namespace fondara::db
