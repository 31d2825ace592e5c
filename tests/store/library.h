/*
 * Declares two tables and a view over them as global objects, whose columns the tests name
 * directly in inserts, queries and predicates.
 */
#pragma once

// A small schema of the store's own tests: shelves that own their books.

#include "store/workspace.h"
#include "support/engines.h"

namespace fondara::library {

struct Regal : Table
{
    Regal() : Table("regal") {}
    Column<int> lfdnr = key("lfdnr");
    Column<QString> titel = text("titel", 10);
    Column<Money> wert = money("wert");
};
inline const Regal regal;

enum class Zustand { Neu = 1, Gelesen = 2 };

struct Buch : Table
{
    Buch() : Table("buch") {}
    Column<int> lfdnr = key("lfdnr");
    Column<int> regal_id = integer("regal_id").ownedBy(regal);
    Column<QString> titel = text("titel", 30);
    Column<Money> preis = money("preis");
    Column<Decimal> gewicht = decimal("gewicht", 2);
    Column<Zustand> level = integer<Zustand>("level").initially(Zustand::Neu);
    // The column is called "default", a reserved word in SQL and a keyword in C++, hence the
    // different member name.
    Column<bool> standard = flag("default");
    Column<QDate> datum = date("datum");
    Column<QDateTime> geaendert = dateTime("geändert").initiallyNow();
    Column<int> sb_id = integer("sb_id").initiallyFrom(&Selection::nSbId);
    Column<QString> info = memo("info");
};
inline const Buch buch;

/// The books of the shelf `nObjId`.
struct Buchv : View
{
    Buchv() : View("buchv", buch) {}
    Column<QString> regaltitel = shown("regaltitel", regal.titel);
    Column<bool> marker = work<bool>("marker");

    Select rows(const Selection& selection) const override
    {
        // The condition is on the book, so the left join keeps a book even where its shelf is
        // missing. With nObjId 1 the fixtures' three books come back.
        return from(buch)
            .leftJoin(regal, regal.lfdnr == buch.regal_id)
            .where(buch.regal_id == selection.nObjId);
    }
    Order order() const override { return {buch.titel}; }
};
inline const Buchv buchv;

} // namespace fondara::library
