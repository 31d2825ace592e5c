#pragma once

#include "objects/tables/structure.h"

namespace fondara {

enum class Gebaeudekategorie { Keine = 0, A = 1, B = 2, C = 3 };

} // namespace fondara

namespace fondara::db {

/// Building objects. Their views are in object_views.h.
struct Objekte : Table
{
    Objekte() : Table("objekte") {}
    Column<int> objnr = key("objnr");
    Column<int> strue_id = integer("strue_id").withIndex(); ///< parish, `ebene4`
    Column<int> oa_id = integer("oa_id");                   ///< object type, `lib_oa`
    Column<int> nua_id = integer("nua_id");                 ///< main use, `lib_ofu`
    Column<int> sb_id = integer("sb_id");                   ///< technical clerk
    Column<int> fsb_id = integer("fsb_id");                 ///< financial clerk

    Column<QString> identnr = text("identnr", 20); ///< real-estate number
    Column<QString> az = text("az", 30);           ///< file reference
    Column<int> geb_id = integer("geb_id");        ///< building id, typed by the clerk
    Column<Gebaeudekategorie> gkat_id = integer<Gebaeudekategorie>("gkat_id");
    Column<QString> objsb = text("objsb", 75); ///< designation
    Column<QString> wopla = text("wopla", 30); ///< location, or part of town
    Column<QString> strasse = text("strasse", 50);
    Column<QString> plz = text("plz", 10);
    Column<QString> ort = text("ort", 35);
    Column<int> bula2_id = integer("bula2_id"); ///< federal state

    Column<bool> denkmal = flag("denkmal");
    Column<int> bula_id = integer("bula_id"); ///< federal state that lists the monument
    Column<bool> log1 = flag("log1");
    Column<QDate> datum1 = date("datum1");
    Column<Money> brandwert = money("brandwert"); ///< fire insurance value
    Column<int> erbvon = integer("erbvon");       ///< first year of construction
    Column<int> erbbis = integer("erbbis");       ///< last year of construction
    Column<int> bla_id = integer("bla_id");       ///< kind of building-charge redemption
    Column<Money> ablsum = money("ablsum");       ///< redemption sum
    Column<int> abljahr = integer("abljahr");     ///< year of the redemption
    Column<Money> gespsum = money("gespsum");     ///< locked sum
    Column<bool> sperre = flag("sperre");         ///< a locked object gets no new project
    Column<int> spg_id = integer("spg_id");       ///< reason of the lock
    Column<QString> text_ = memo("text");
    Column<QString> text2 = memo("text2");

    Column<QDate> gbe = date("gbe");           ///< created on
    Column<QString> gbnke = text("gbnke", 10); ///< created by
    Column<QDate> gbg = date("gbg");           ///< changed on
    Column<QString> gbnkg = text("gbnkg", 10); ///< changed by

    // Parish and clerks in the planned structure.
    Column<int> struep_id = integer("struep_id");
    Column<int> sbp_id = integer("sbp_id");
    Column<int> fsbp_id = integer("fsbp_id");

    const Column<bool>& staatskirchenvertrag = log1;
    const Column<QDate>& vertragsdatum = datum1;
};
extern const Objekte objekte;

/// Usage shares of an object, or of a part of it.
struct Nutzung : Table
{
    Nutzung() : Table("nutzung") {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> obj_id = integer("obj_id").ownedBy(objekte).initiallyFrom(&Selection::nObjId);
    // Building body, storey, room and usage unit; all 0 for a share of the object itself.
    Column<int> bk_id = integer("bk_id");
    Column<int> gs_id = integer("gs_id");
    Column<int> rm_id = integer("rm_id");
    Column<int> nue_id = integer("nue_id");
    Column<int> nua_id = integer("nua_id");              ///< kind of use, `lib_nua`
    Column<Decimal> anteilobj = decimal("anteilobj", 2); ///< percent
    Column<QString> info = memo("info");
};
extern const Nutzung nutzung;

/// Land register entries of an object.
struct Kataster : Table
{
    Kataster() : Table("kataster") {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> obj_id = integer("obj_id").ownedBy(objekte).initiallyFrom(&Selection::nObjId);
    Column<QString> gbband = text("gbband", 20);   ///< volume
    Column<QString> gbblatt = text("gbblatt", 20); ///< sheet
    Column<QString> gemark = text("gemark", 50);   ///< cadastral district
    Column<QString> flur = text("flur", 20);
    Column<QString> flurstck = text("flurstck", 30); ///< parcel
    Column<Decimal> groesse = decimal("groesse", 2); ///< square metres
    Column<QString> alk = text("alk", 30);           ///< entry of the real-estate map
    Column<QString> tk25 = text("tk25", 20);         ///< sheet of the map 1:25,000
    Column<QString> gkk_rw = text("gkk_rw", 20);     ///< Gauss-Krüger easting
    Column<QString> gkk_hw = text("gkk_hw", 20);     ///< Gauss-Krüger northing
};
extern const Kataster kataster;

} // namespace fondara::db
