#pragma once

// The rough cost estimate of an object by cost groups, and its inventory by plant classes.

#include "objects/tables/din276.h"
#include "objects/tables/din277.h"

namespace fondara::db {

/// What estimate and inventory rows have in common.
struct AssessmentTable : Table
{
    explicit AssessmentTable(const char* name) : Table(name) {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> obj_id = integer("obj_id").ownedBy(objekte).initiallyFrom(&Selection::nObjId);
    Column<QDate> datum = date("datum").initiallyNow(); ///< the action period counts from its year
    Column<QString> gbnke = text("gbnke", 10).initiallyFrom(&Selection::cUserKurz); ///< created by
    Column<Money> ehpreis = money("ehpreis"); ///< unit price of a new part
    Column<int> eh_id = integer("eh_id");     ///< unit, `lib_einheit`
    Column<Decimal> menge = decimal("menge", 2);
    Column<int> hzr_id = integer("hzr_id");     ///< action period, `lib_hzr`
    Column<int> mnsta_id = integer("mnsta_id"); ///< measure, `lib_mnsta`
    Column<int> sst_id = integer("sst_id");     ///< damage level, `lib_sst`
};

/// Estimate rows. One costs ehpreis × menge × faktor % × mengedef %.
struct Bkkstsch : AssessmentTable
{
    Bkkstsch() : AssessmentTable("bkkstsch") {}
    Column<int> bk_id = integer("bk_id").ownedBy(din277bk); ///< 0 for the object as a whole
    Column<int> kgrp_id = integer("kgrp_id");               ///< cost group, `kgdin276`
    Column<QString> titel = text("titel", 50);              ///< copied from the cost group
    Column<int> faktor = integer("faktor");                 ///< quantity factor in percent
    Column<int> mengedef = integer("mengedef");             ///< renovation factor in percent
    Column<int> hzrmin = integer("hzrmin");                 ///< first year of the action period
    Column<int> hzrmax = integer("hzrmax");                 ///< last year of the action period
    Column<QString> zustand = memo("zustand");              ///< condition and measures
    Column<int> status = integer("status");                 ///< on no form
    Column<QString> bestand = memo("bestand");              ///< on no form
};
extern const Bkkstsch bkkstsch;

/// Inventory rows. One costs ehpreis × menge × faktor.
struct InventoryTable : AssessmentTable
{
    using AssessmentTable::AssessmentTable;
    Column<int> ak_id = integer("ak_id"); ///< plant class, `kgdin276ak`
    Column<int> hr_id = integer("hr_id"); ///< `lib_hr`
    Column<Decimal> faktor = decimal("faktor", 2);
    Column<Decimal> mengedef = decimal("mengedef", 2); ///< damaged share in percent
    Column<QString> info = memo("info");
};

struct BestandBk : InventoryTable
{
    BestandBk() : InventoryTable("bestand_bk") {}
    Column<int> bk_id = integer("bk_id").ownedBy(din277bk); ///< 0 for the object as a whole
};
extern const BestandBk bestand_bk;

struct BestandGs : InventoryTable
{
    BestandGs() : InventoryTable("bestand_gs") {}
    Column<int> gs_id = integer("gs_id").ownedBy(din277gs);
};
extern const BestandGs bestand_gs;

struct BestandRm : InventoryTable
{
    BestandRm() : InventoryTable("bestand_rm") {}
    Column<int> rm_id = integer("rm_id").ownedBy(din277rm);
};
extern const BestandRm bestand_rm;

} // namespace fondara::db
