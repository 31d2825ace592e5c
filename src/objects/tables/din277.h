#pragma once

// Areas and volumes by DIN 277: an object has building bodies, a body storeys, a storey rooms.
// All four tables have the same figures, so that one panel and one sum serve every level; which
// of them a level shows is the form's business.

#include "objects/tables/objects.h"

namespace fondara::db {

struct AreaTable : Table
{
    explicit AreaTable(const char* name) : Table(name) {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> obj_id = integer("obj_id").ownedBy(objekte).initiallyFrom(&Selection::nObjId);
    Column<QString> titel = text("titel", 50);
    Column<QString> kuerzel = text("kuerzel", 10);
    Column<QString> info = memo("info");

    Column<bool> autosum = flag("autosum");       ///< the figures are summed from the children
    Column<int> anzahl = integer("anzahl");       ///< children
    Column<int> anzahlogs = integer("anzahlogs"); ///< upper storeys
    Column<int> anzahlugs = integer("anzahlugs"); ///< basements
    Column<int> bueroeh = integer("bueroeh");     ///< office units
    Column<int> geweh = integer("geweh");         ///< commercial units
    Column<int> whngeh = integer("whngeh");       ///< flats
    Column<Money> jmiete = money("jmiete");       ///< yearly rent

    // Metres.
    Column<Decimal> hoehe1 = measure("hoehe1"); ///< least height
    Column<Decimal> hoehe2 = measure("hoehe2"); ///< greatest height
    Column<Decimal> umfang = measure("umfang");
    Column<Decimal> laenge = measure("laenge");
    Column<Decimal> breite = measure("breite");
    Column<Decimal> dlmax = measure("dlmax"); ///< greatest floor load, in kilograms

    // The plot, in square metres.
    Column<Decimal> grubufl = measure("grubufl"); ///< by the land register
    Column<Decimal> katfl = measure("katfl");     ///< by the map
    Column<Decimal> bebautfl = measure("bebautfl");
    Column<Decimal> unbebautfl = measure("unbebautfl");
    Column<Decimal> versfl = measure("versfl");     ///< sealed
    Column<Decimal> unversfl = measure("unversfl"); ///< not sealed
    Column<Decimal> befestigtfl = measure("befestigtfl");
    Column<Decimal> unbefestigtfl = measure("unbefestigtfl");

    // The building, in square metres.
    Column<Decimal> dachfl = measure("dachfl");       ///< of a room: its ceiling
    Column<Decimal> fassadefl = measure("fassadefl"); ///< of a room: its floor
    Column<Decimal> fensterfl = measure("fensterfl");
    Column<Decimal> wandfl = measure("wandfl");
    Column<Decimal> treppenfl = measure("treppenfl");
    Column<Decimal> nfverm = measure("nfverm"); ///< usable area that is let
    Column<Decimal> hnf = measure("hnf");       ///< main usable area
    Column<Decimal> nnf = measure("nnf");       ///< secondary usable area
    Column<Decimal> nf = measure("nf");         ///< usable area, hnf + nnf
    Column<Decimal> ff = measure("ff");         ///< function area
    Column<Decimal> vf = measure("vf");         ///< circulation area
    Column<Decimal> ngf = measure("ngf");       ///< net floor area, nf + ff + vf
    Column<Decimal> kgf = measure("kgf");       ///< construction area; the gross area is ngf + kgf
    Column<Decimal> bgfa = measure("bgfa");     ///< gross area that is covered and enclosed
    Column<Decimal> bgfb = measure("bgfb");     ///< gross area that is only covered
    Column<Decimal> bgfc = measure("bgfc");     ///< gross area that is open

    // Cubic metres.
    Column<Decimal> bri = measure("bri"); ///< gross volume
    Column<Decimal> nri = measure("nri"); ///< net volume

private:
    Declared<Decimal> measure(const char* name) { return decimal(name, 2); }
};

/// The object as a whole; one row for each.
struct Din277obj : AreaTable
{
    Din277obj() : AreaTable("din277obj") {}
};
extern const Din277obj din277obj;

/// Building bodies.
struct Din277bk : AreaTable
{
    Din277bk() : AreaTable("din277bk") {}
    Column<bool> denkmal = flag("denkmal");
    Column<int> akl_id = integer("akl_id"); ///< age class, `lib_bakl`
};
extern const Din277bk din277bk;

/// Storeys.
struct Din277gs : AreaTable
{
    Din277gs() : AreaTable("din277gs") {}
    Column<int> din_id = integer("din_id").ownedBy(din277bk);
    Column<int> ebene = integer("ebene"); ///< 0 is the ground floor
};
extern const Din277gs din277gs;

/// Rooms.
struct Din277rm : AreaTable
{
    Din277rm() : AreaTable("din277rm") {}
    Column<int> din_id = integer("din_id").ownedBy(din277gs);
};
extern const Din277rm din277rm;

/// The rows of the current object, in the order of their creation.
struct AreaView : View
{
    AreaView(const char* name, const AreaTable& table) : View(name, table), areas(table) {}
    const AreaTable& areas;
    Column<bool> marker = work<bool>("marker");

    Select rows(const Selection& selection) const override;
};
extern const AreaView din277objv;
extern const AreaView din277bkv;
extern const AreaView din277gsv;
extern const AreaView din277rmv;

} // namespace fondara::db
