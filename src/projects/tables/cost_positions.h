/*
 * Describes cost positions and their incoming invoices as tables whose columns carry their own
 * types and starting values. An invoice belongs to a position and a position to a section, so the
 * project is reached only through the section.
 */
#pragma once

#include "projects/tables/sections.h"

namespace fondara {

// The numbers are stored and also index the status words of the project tree, so they must not be
// renumbered.
enum class Kostenstatus { Geplant = 1, Gueltig = 2, Abgerechnet = 3 };
enum class Rechnungsart { Abschlag = 1, Schluss = 2 };

} // namespace fondara

namespace fondara::db {

/// A cost position ("Kostenposition") of a construction section.
struct Bagewerke : Table
{
    Bagewerke() : Table("bagewerke") {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> ba_id = integer("ba_id").ownedBy(bgabschnitte);
    Column<int> gw_id = integer("gw_id"); ///< cost group
    Column<int> sb_id = integer("sb_id");
    Column<QString> titel = text("titel", 100);
    Column<int> fiphase = integer("fiphase"); ///< 0 main financing, n follow-up financing n
    // `neuDefaKst` overrides this start with the status of the section.
    Column<Kostenstatus> status = integer<Kostenstatus>("status").initially(Kostenstatus::Geplant);
    Column<QDate> datum = date("datum").initiallyNow();
    Column<int> adr_id = integer("adr_id");
    Column<Money> betrag1 = money("betrag1");
    Column<Money> betrag2 = money("betrag2");
    Column<QString> info = memo("info");

    // Second names for the two amounts, not further columns; queries and assignments through
    // either name reach the same column.
    const Column<Money>& sollkosten = betrag1;
    const Column<Money>& istkosten = betrag2;
};
extern const Bagewerke bagewerke;

/// An incoming invoice of a cost position.
struct Bpbakst : Table
{
    Bpbakst() : Table("bpbakst") {}
    Column<int> lfdnr = key("lfdnr");
    // The only way from an invoice to its section is through this position.
    Column<int> kstpos_id = integer("kstpos_id").ownedBy(bagewerke);
    Column<int> kred_id = integer("kred_id"); ///< the creditor's address
    Column<int> sb_id = integer("sb_id").initiallyFrom(&Selection::nSbId); ///< who recorded it
    Column<Rechnungsart> reart = integer<Rechnungsart>("reart").initially(Rechnungsart::Abschlag);
    Column<Money> betrag = money("betrag");
    Column<QDate> datum = date("datum").initiallyNow();
    Column<QString> renr = text("renr", 30);
    Column<QString> titel = text("titel", 100);
    Column<QString> info = memo("info");
};
extern const Bpbakst bpbakst;

} // namespace fondara::db
