#pragma once

// The catalogue by DIN 276: cost groups in three levels, below the third level plant classes, and
// below these plant kinds.

#include "store/select.h"

namespace fondara {

enum class Katalogart { Kosten = 1, Massnahme = 2, Bestand = 3 };

} // namespace fondara

namespace fondara::db {

struct CatalogueTable : Table
{
    explicit CatalogueTable(const char* name) : Table(name) {}
    Column<int> lfdnr = key("lfdnr");
    Column<QString> titel = text("titel", 100);
    Column<QString> info = memo("info");
    // Unit prices. A new estimate or inventory row starts with the middle one.
    Column<Money> ehprsmin = money("ehprsmin");
    Column<Money> ehprsmid = money("ehprsmid");
    Column<Money> ehprsmax = money("ehprsmax");
    Column<int> eh_id = integer("eh_id"); ///< unit, `lib_einheit`
    Column<Katalogart> kgart_id = integer<Katalogart>("kgart_id").initially(Katalogart::Kosten);
};

/// Cost groups. The numbers make the tree: 331 is below 330, and that below 300.
struct Kgdin276 : CatalogueTable
{
    Kgdin276() : CatalogueTable("kgdin276") {}
    Column<int> kgebene = integer("kgebene");     ///< level 1 to 3
    Column<int> kgrp = integer("kgrp");           ///< number
    Column<QString> kstgrp = text("kstgrp", 110); ///< number and title, as the tree shows them
};
extern const Kgdin276 kgdin276;

/// Plant classes.
struct Kgdin276ak : CatalogueTable
{
    Kgdin276ak() : CatalogueTable("kgdin276ak") {}
    Column<int> kg_id = integer("kg_id").withIndex();
    Column<int> ak = integer("ak");                             ///< number
    Column<QString> anlagenklasse = text("anlagenklasse", 110); ///< as the tree shows it
    Column<int> ldauer = integer("ldauer");                     ///< service life in years
};
extern const Kgdin276ak kgdin276ak;

/// Plant kinds.
struct Kgdin276aa : CatalogueTable
{
    Kgdin276aa() : CatalogueTable("kgdin276aa") {}
    Column<int> ak_id = integer("ak_id").withIndex();
    Column<int> aa = integer("aa"); ///< number
    Column<QString> skizze = text("skizze", 254);
    Column<int> ldauer = integer("ldauer"); ///< service life in years
};
extern const Kgdin276aa kgdin276aa;

struct Kgdin276v : View
{
    Kgdin276v() : View("kgdin276v", kgdin276) {}
    Order order() const override { return {kgdin276.kgrp}; }
};
extern const Kgdin276v kgdin276v;

struct Kgdin276akv : View
{
    Kgdin276akv() : View("kgdin276akv", kgdin276ak) {}
    Order order() const override { return {kgdin276ak.kg_id, kgdin276ak.ak}; }
};
extern const Kgdin276akv kgdin276akv;

struct Kgdin276aav : View
{
    Kgdin276aav() : View("kgdin276aav", kgdin276aa) {}
    Order order() const override { return {kgdin276aa.ak_id, kgdin276aa.aa}; }
};
extern const Kgdin276aav kgdin276aav;

} // namespace fondara::db
