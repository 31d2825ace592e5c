#pragma once

// The regional structure: provostships hold deaneries, and these hold parishes. Every link has a
// planned twin, in which a new structure is prepared. A link of 0 means none.

#include "shell/tables/library.h"

namespace fondara {

/// The levels that have a caption and to whose records addresses can be linked. They are not the
/// numbers of the tables: a parish is level 3, and a row of `ebene4`.
enum class Strukturebene {
    Propstei = 1,
    Dekanat = 2,
    Kirchengemeinde = 3,
    Zahlungsabwickler = 4,
    Objekt = 5,
    Projekt = 6,
    Kostenfeststellung = 7,
    Bauabschnitt = 8,
    Finanzierungsplan = 9,
    Kostenposition = 10,
};

} // namespace fondara

namespace fondara::db {

/// The captions of the levels.
struct Struktur : Table
{
    Struktur() : Table("struktur") {}
    Column<int> lfdnr = key("lfdnr");
    Column<Strukturebene> ebene = integer<Strukturebene>("ebene");
    Column<QString> titel = text("titel", 50);
    Column<QString> kuerzel = text("kuerzel", 30);
    Column<QString> info = memo("info");
};
extern const Struktur struktur;

struct Vstruktur : View
{
    Vstruktur() : View("vstruktur", struktur) {}
    Order order() const override { return {struktur.ebene}; }
};
extern const Vstruktur vstruktur;

struct RegionTable : LibraryTable
{
    using LibraryTable::LibraryTable;
    Column<QString> kn = text("kn", 10); ///< short id
};

/// Provostships.
struct Ebene2 : RegionTable
{
    Ebene2() : RegionTable("ebene2") {}
};
extern const Ebene2 ebene2;

/// Deaneries.
struct Ebene3 : RegionTable
{
    Ebene3() : RegionTable("ebene3") {}
    Column<int> e2_id = integer("e2_id").withIndex();
    Column<int> e2p_id = integer("e2p_id");
};
extern const Ebene3 ebene3;

/// Parishes.
struct Ebene4 : RegionTable
{
    Ebene4() : RegionTable("ebene4") {}
    Column<int> e3_id = integer("e3_id").withIndex();
    Column<int> kasse_id = integer("kasse_id");
    Column<int> e3p_id = integer("e3p_id");
    Column<int> kassep_id = integer("kassep_id");
};
extern const Ebene4 ebene4;

/// Payment offices, which handle the payments of parishes.
struct Kasse : LibraryTable
{
    Kasse() : LibraryTable("kasse") {}
};
extern const Kasse kasse;

extern const LibraryView eb2;
extern const LibraryView kassev;

/// All deaneries, under their live or their planned provostship.
struct DeaneryView : LibraryView
{
    DeaneryView(const char* name, const Column<int>& provostship)
        : LibraryView(name, db::ebene3)
        , provostshipLink(provostship)
    {}
    /// The column that this view follows and that the structure editor changes.
    const Column<int>& provostshipLink;
    Column<QString> ebene2 = shown("ebene2", db::ebene2.titel);

    Select rows(const Selection& selection) const override;
};
extern const DeaneryView eb3;

struct Eb3p : DeaneryView
{
    Eb3p() : DeaneryView("eb3p", db::ebene3.e2p_id) {}
    const Column<int>& e2a_id = db::ebene3.e2_id; ///< the live link
};
extern const Eb3p eb3p;

/// All parishes, under their live or their planned deanery and payment office.
struct ParishView : LibraryView
{
    ParishView(const char* name, const Column<int>& deanery, const Column<int>& office)
        : LibraryView(name, db::ebene4)
        , deaneryLink(deanery)
        , officeLink(office)
    {}
    const Column<int>& deaneryLink;
    const Column<int>& officeLink;
    Column<QString> eb3titel = shown("eb3titel", db::ebene3.titel);
    Column<QString> kasse = shown("kasse", db::kasse.titel);

    Select rows(const Selection& selection) const override;
};
extern const ParishView eb4;

struct Eb4p : ParishView
{
    Eb4p() : ParishView("eb4p", db::ebene4.e3p_id, db::ebene4.kassep_id) {}
    // The live links.
    const Column<int>& e3a_id = db::ebene4.e3_id;
    const Column<int>& kassea_id = db::ebene4.kasse_id;
};
extern const Eb4p eb4p;

} // namespace fondara::db
