#pragma once

// What the profile `nKpId` finances in the year `pnAktJahr`. Only reserved and approved plans
// count.

#include "accounts/tables/account.h"
#include "financing/tables/positions.h"
#include "objects/tables/objects.h"
#include "projects/tables/sections.h"
#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"

namespace fondara::db {

/// The profile's positions, with their section and object, by location.
struct KpBaList : View
{
    KpBaList() : View("kp_ba_list", fiplapos) {}
    Column<QDate> genvom = shown("genvom", fiplakopf.datum1); ///< when the plan was approved

    Column<int> proj_id = shown("proj_id", bgabschnitte.proj_id);
    Column<QString> ba = shown("ba", bgabschnitte.titel);
    Column<int> dl_id = shown("dl_id", bgabschnitte.dl_id);
    Column<Bereich> bereich = shown("bereich", bgabschnitte.bereich);
    Column<QString> sb = shown("sb", sachbear.bezeich_sb); ///< the section's technical clerk
    /// Production costs: the actual costs once there are some, else the planned ones.
    Column<Money> hstk = shown(
        "hstk", choose(bgabschnitte.betrag6 > Money(), bgabschnitte.betrag6, bgabschnitte.betrag1));

    Column<int> obj_id = shown("obj_id", bgprojekte.obj_id);
    Column<QString> identnr = shown("identnr", objekte.identnr);
    Column<QString> objsb = shown("objsb", objekte.objsb);
    Column<QString> wopla = shown("wopla", objekte.wopla);
    Column<int> oa_id = shown("oa_id", objekte.oa_id);
    Column<QString> oa = shown("oa", lib_oa.titel);
    Column<bool> denkmal = shown("denkmal", objekte.denkmal);
    Column<int> bula_id = shown("bula_id", objekte.bula_id);
    Column<QString> ebene3 = shown("ebene3", db::ebene3.titel);
    Column<QString> ebene4 = shown("ebene4", db::ebene4.titel);

    Select rows(const Selection& selection) const override;
    Order order() const override
    {
        return {wopla, ebene4, proj_id, fiplapos.ba_id, fiplapos.fiphase};
    }
};
extern const KpBaList kp_ba_list;

/// The year's positions of the plans in `kp_ba_list`, on whichever profile.
struct HhjFppliste : View
{
    HhjFppliste() : View("hhj_fppliste", fiplapos) {}

    Select rows(const Selection& selection) const override;
};
extern const HhjFppliste hhj_fppliste;

/// The sums of `hhj_fppliste` for each profile, in the order of `vktoprofil`.
struct KpKtosum : View
{
    KpKtosum() : View("kp_ktosum") {}
    Column<int> kp_id = shown("kp_id", fiplapos.kp_id);
    Column<int> fmag_id = shown("fmag_id", ktoprofil.fmag_id);
    Column<QString> fmag = shown("fmag", db::fmag.titel);
    Column<QString> fma = shown("fma", fmae.titel);
    Column<Money> sum1 = shown("sum1", sum(fiplapos.betrag1));
    Column<Money> sum2 = shown("sum2", sum(fiplapos.betrag2));
    Column<Money> sum3 = shown("sum3", sum(fiplapos.betrag3));
    Column<Money> sum5 = shown("sum5", sum(fiplapos.betrag5));
    Column<Money> sum6 = shown("sum6", sum(fiplapos.betrag6));
    Column<QString> spalte = work<QString>("spalte"); ///< its column in the workbook

    const Column<Money>& vorschlag = sum1;
    const Column<Money>& genehmigt = sum2;
    const Column<Money>& gesperrt = sum3;
    const Column<Money>& ausgezahlt = sum5;
    const Column<Money>& korrektur = sum6;

    Select rows(const Selection& selection) const override;
    Order order() const override { return {fmag, fmag_id, fma, kp_id}; }
};
extern const KpKtosum kp_ktosum;

} // namespace fondara::db
