#pragma once

#include "objects/tables/objects.h"
#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"

namespace fondara::db {

/// Adds the type, parish, deanery and provostship to a query in which `objekte` takes part.
Select withTypeAndRegion(const Select& objects);

/// Objects with their type and their place in the regional structure.
struct ObjectView : View
{
    explicit ObjectView(const char* name) : View(name, objekte) {}
    Column<QString> objart = shown("objart", lib_oa.titel);
    Column<int> grp_id = shown("grp_id", lib_oa.grp_id); ///< group of the type, `lib_oagrp`
    Column<QString> ebene2 = shown("ebene2", db::ebene2.titel);
    Column<QString> ebene3 = shown("ebene3", db::ebene3.titel);
    Column<QString> ebene4 = shown("ebene4", db::ebene4.titel);
    // Provostship and deanery, each under two names.
    Column<int> eb2id = shown("eb2id", db::ebene3.e2_id);
    Column<int> eb3id = shown("eb3id", db::ebene4.e3_id);
    Column<int> e2 = shown("e2", db::ebene3.e2_id);
    Column<int> e3 = shown("e3", db::ebene4.e3_id);
};

/// All objects.
struct Objektev : ObjectView
{
    Objektev() : ObjectView("objektev") {}
    Select rows(const Selection& selection) const override;
};
extern const Objektev objektev;

/// The current object.
struct Objektv : ObjectView
{
    Objektv() : ObjectView("objektv") {}
    Select rows(const Selection& selection) const override;
};
extern const Objektv objektv;

/// All objects, under their live or their planned parish and clerks.
struct ObjectLinkView : View
{
    ObjectLinkView(const char* name, const Column<int>& parish, const Column<int>& technical,
                   const Column<int>& financial)
        : View(name, objekte)
        , parishLink(parish)
        , technicalClerkLink(technical)
        , financialClerkLink(financial)
    {}
    // The columns that this view follows and that the structure editor changes.
    const Column<int>& parishLink;
    const Column<int>& technicalClerkLink;
    const Column<int>& financialClerkLink;

    static constexpr Alias finanz{sachbear, "finanz"};
    Column<QString> objart = shown("objart", lib_oa.titel);
    Column<QString> ebene3 = shown("ebene3", db::ebene3.titel);
    Column<QString> ebene4 = shown("ebene4", db::ebene4.titel);
    Column<QString> fatsb = shown("fatsb", sachbear.bezeich_sb);
    Column<QString> fitsb = shown("fitsb", finanz[sachbear.bezeich_sb]);
    Column<QString> bula = shown("bula", lib_bula.titel);

    Select rows(const Selection& selection) const override;
};
extern const ObjectLinkView objstruv;

struct Objstrupv : ObjectLinkView
{
    Objstrupv() : ObjectLinkView("objstrupv", objekte.struep_id, objekte.sbp_id, objekte.fsbp_id) {}
    // The live links.
    const Column<int>& struea_id = objekte.strue_id;
    const Column<int>& sba_id = objekte.sb_id;
    const Column<int>& fsba_id = objekte.fsb_id;
};
extern const Objstrupv objstrupv;

/// The usage shares of the current object.
struct Nutzungv : View
{
    Nutzungv() : View("nutzungv", nutzung) {}
    Column<QString> titel = shown("titel", lib_nua.titel);

    Select rows(const Selection& selection) const override;
};
extern const Nutzungv nutzungv;

/// The land register entries of the current object.
struct Katasterv : View
{
    Katasterv() : View("katasterv", kataster) {}
    Select rows(const Selection& selection) const override;
};
extern const Katasterv katasterv;

} // namespace fondara::db
