#pragma once

#include "store/relation.h"
#include "store/row.h"

#include <QDate>

namespace fondara {

/// The rows that the report tests print: a parish, a title, an amount and a date each.
struct Posten : WorkTable
{
    Posten() : WorkTable("posten") {}
    Column<QString> gemeinde = text("gemeinde", 50);
    Column<QString> titel = memo("titel");
    Column<Money> betrag = money("betrag");
    Column<QDate> datum = date("datum");
};
inline const Posten posten;

inline Row postenRow(const QString& gemeinde, const QString& titel, Money betrag, QDate datum)
{
    Row row(posten);
    row.set(posten.gemeinde, gemeinde);
    row.set(posten.titel, titel);
    row.set(posten.betrag, betrag);
    row.set(posten.datum, datum);
    return row;
}

} // namespace fondara
