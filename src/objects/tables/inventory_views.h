#pragma once

#include "objects/tables/inventory.h"
#include "shell/tables/libraries.h"

namespace fondara::db {

/// Rows of the current object, with the titles of what they name.
struct AssessmentView : View
{
    AssessmentView(const char* name, const AssessmentTable& table) : View(name, table) {}
    Column<bool> marker = work<bool>("marker");
    Column<int> kgrp = shown("kgrp", kgdin276.kgrp);
    Column<QString> bauteil = shown("bauteil", kgdin276.titel);
    Column<QString> einheit = shown("einheit", lib_einheit.titel);
    Column<QString> hzr = shown("hzr", lib_hzr.titel);
    Column<QString> mnsta = shown("mnsta", lib_mnsta.titel);
    Column<QString> sst = shown("sst", lib_sst.titel);
};

struct Bkkstschv : AssessmentView
{
    Bkkstschv() : AssessmentView("bkkstschv", bkkstsch) {}
    /// The title of the building body; empty for a row of the object as a whole.
    Column<QString> gebaeudeteil = shown("gebaeudeteil", din277bk.titel);

    Select rows(const Selection& selection) const override;
    Order order() const override { return {bkkstsch.bk_id, kgrp}; }
};
extern const Bkkstschv bkkstschv;

struct InventoryView : AssessmentView
{
    InventoryView(const char* name, const InventoryTable& table, const Column<int>& part)
        : AssessmentView(name, table)
        , inventory(table)
        , partId(part)
    {}
    const InventoryTable& inventory;
    /// `bk_id`, `gs_id` or `rm_id`.
    const Column<int>& partId;
    Column<int> ak = shown("ak", kgdin276ak.ak);
    Column<QString> element = shown("element", kgdin276ak.titel);
    Column<QString> hr = shown("hr", lib_hr.titel);

    Select rows(const Selection& selection) const override;
    Order order() const override { return {partId, kgrp, ak}; }
};
extern const InventoryView bestand_bkv;
extern const InventoryView bestand_gsv;
extern const InventoryView bestand_rmv;

} // namespace fondara::db
