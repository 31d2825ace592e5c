#pragma once

#include "objects/tables/addresses.h"
#include "objects/tables/object_views.h"
#include "projects/tables/cost_positions.h"

namespace fondara::db {

/// Adds the category to a query in which `bgprojekte` takes part.
Select withCategory(const Select& projects);
/// Adds the kind of measure, the project and its category to a query with `bgabschnitte`.
Select withMeasureAndProject(const Select& sections);

/// What a project is called: its title, or else its category.
Expr<QString> projectText();
/// What a section is called: its title, or else its kind of measure.
Expr<QString> sectionText();

/// All projects, with what the list shows and filters of their objects.
struct Projektev : View
{
    Projektev() : View("projektev", bgprojekte) {}
    Column<QString> kategorie = shown("kategorie", lib_bgkat.titel);
    Column<QString> objart = shown("objart", lib_oa.titel);
    Column<QString> wopla = shown("wopla", objekte.wopla);
    Column<int> geb_id = shown("geb_id", objekte.geb_id);
    Column<Gebaeudekategorie> gkat_id = shown("gkat_id", objekte.gkat_id);
    Column<int> e2 = shown("e2", ebene3.e2_id);                 ///< provostship
    Column<int> e3 = shown("e3", ebene4.e3_id);                 ///< deanery
    Column<int> strue_id = shown("strue_id", objekte.strue_id); ///< parish
    Column<int> bula_id = shown("bula_id", objekte.bula_id);
    Column<bool> sperre = shown("sperre", objekte.sperre);
    Column<int> spg_id = shown("spg_id", objekte.spg_id);

    Select rows(const Selection& selection) const override;
};
extern const Projektev projektev;

/// The sections of the project `nProjektId`, by number.
struct Vbgbma : View
{
    Vbgbma() : View("vbgbma", bgabschnitte) {}
    Column<QString> massnahme = shown("massnahme", lib_mna.titel);
    Column<QString> dlk = shown("dlk", lib_dlk.titel); ///< urgency

    Select rows(const Selection& selection) const override;
    Order order() const override { return {bgabschnitte.banr}; }
};
extern const Vbgbma vbgbma;

/// The cost positions of the section `nBaId`, by phase.
struct Vbagewerke : View
{
    Vbagewerke() : View("vbagewerke", bagewerke) {}
    Column<QString> gewerk = shown("gewerk", lib_gew.titel); ///< cost group
    Column<QString> sb = shown("sb", sachbear.bezeich_sb);

    Select rows(const Selection& selection) const override;
    Order order() const override { return {bagewerke.fiphase}; }
};
extern const Vbagewerke vbagewerke;

/// The invoices of the cost position `nKstPosId`.
struct Bpbakstv : View
{
    Bpbakstv() : View("bpbakstv", bpbakst) {}
    Column<QString> kreditor = shown("kreditor", adressen.titel);
    Column<QString> sb = shown("sb", sachbear.bezeich_sb);

    Select rows(const Selection& selection) const override;
};
extern const Bpbakstv bpbakstv;

} // namespace fondara::db
