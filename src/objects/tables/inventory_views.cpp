/*
 * Builds the queries behind the estimate and inventory views. Both start from the shared joins in
 * assessments and add those that lead to cost group, plant class or building body.
 */
#include "objects/tables/inventory_views.h"

namespace fondara::db {

const Bkkstschv bkkstschv;
const InventoryView bestand_bkv{"bestand_bkv", bestand_bk, bestand_bk.bk_id};
const InventoryView bestand_gsv{"bestand_gsv", bestand_gs, bestand_gs.gs_id};
const InventoryView bestand_rmv{"bestand_rmv", bestand_rm, bestand_rm.rm_id};

namespace {

// Left joins keep a row whose unit, period, measure or damage level matches no library row; its
// titles are then without a value.
Select assessments(const AssessmentTable& table, const Selection& selection)
{
    return from(table)
        .leftJoin(lib_einheit, lib_einheit.lfdnr == table.eh_id)
        .leftJoin(lib_hzr, lib_hzr.lfdnr == table.hzr_id)
        .leftJoin(lib_mnsta, lib_mnsta.lfdnr == table.mnsta_id)
        .leftJoin(lib_sst, lib_sst.lfdnr == table.sst_id)
        .where(table.obj_id == selection.nObjId);
}

} // namespace

Select Bkkstschv::rows(const Selection& selection) const
{
    return assessments(bkkstsch, selection)
        .leftJoin(kgdin276, kgdin276.lfdnr == bkkstsch.kgrp_id)
        .leftJoin(din277bk, din277bk.lfdnr == bkkstsch.bk_id);
}

Select InventoryView::rows(const Selection& selection) const
{
    // An inventory row holds no cost group of its own: ak_id leads to the plant class, whose kg_id
    // leads to the group, so kgdin276ak has to be joined before kgdin276.
    return assessments(inventory, selection)
        .leftJoin(kgdin276ak, kgdin276ak.lfdnr == inventory.ak_id)
        .leftJoin(kgdin276, kgdin276.lfdnr == kgdin276ak.kg_id)
        .leftJoin(lib_hr, lib_hr.lfdnr == inventory.hr_id);
}

} // namespace fondara::db
