/*
 * Builds two layouts of the account log grid from shared column builders, and short texts for
 * single bookings. Cell colours and texts are decided by the stored kind or amount of the row, not
 * by the displayed caption. The narrow and the wide layout use the same grid name and the same
 * names for their shared columns.
 */
#include "financing/panels/booking_log_grid.h"

#include "financing/tables/financing_views.h"

namespace fondara {

using namespace db;

namespace {

GridColumn dateColumn()
{
    return column("Datum", bpktoprofil.datum).named("colDatum");
}

GridColumn amountColumn()
{
    return column("Betrag", bpktoprofil.betrag)
        .named("colBetrag")
        .mask("999,999,999.99")
        .colour([](const Row& row) {
            // `QColor()` is an invalid colour, so only negative amounts name one of their own.
            return row[bpktoprofil.betrag].isNegative() ? QColor(255, 0, 0) : QColor();
        });
}

GridColumn kindColumn()
{
    return column("Art", bpktoprofilv.bua).named("colArt").chars(14).colour([](const Row& row) {
        return colourOf(row[bpktoprofil.art_id]);
    });
}

GridColumn titleColumn(const QString& heading)
{
    return column(heading, bpktoprofil.titel).named("colTitel").grows(3);
}

GridColumn clerkColumn(const QString& heading)
{
    return column(heading, bpktoprofilv.sb).named("colBezeich_sb").chars(14);
}

// The zero value of the kind gets the text `none`; kinds other than that, budget and approval get
// an empty string.
QString textByKind(const Row& booking, QString budget, QString approval, QString none)
{
    const Buchungsart kind = booking[bpktoprofil.art_id];
    if (kind == Buchungsart::Budget)
        return budget;
    if (kind == Buchungsart::Genehmigung)
        return approval;
    return kind == Buchungsart{} ? none : QString();
}

} // namespace

QColor colourOf(Buchungsart kind)
{
    using enum Buchungsart;
    switch (kind) {
    case Budget:
        return {0, 0, 255};
    case Genehmigung:
        return {0, 128, 0};
    case Auszahlung:
        return {255, 128, 0};
    case Korrektur:
        return {255, 0, 0};
    default:
        // Relies on the order of the enumeration: kinds after `Umbuchung` are teal, the other
        // remaining ones green. A new kind takes its colour from its place there.
        return kind > Umbuchung ? QColor(0, 128, 128) : QColor(88, 176, 0);
    }
}

Grid& grdBpktoprofilv(Cursor& accountLog)
{
    return grid(
        "Grdbpktoprofilv", accountLog,
        {dateColumn(), amountColumn(), kindColumn(), titleColumn("Titel"), clerkColumn("SB")});
}

Grid& wideGrdBpktoprofilv(Cursor& accountLog, const QString& clerkHeading)
{
    // Computed from the row, as the flag itself has no text to show.
    const auto cancelled = [](const Row& row) { return row[bpktoprofil.storniert] ? "X" : ""; };
    return grid("Grdbpktoprofilv", accountLog,
                {dateColumn(), kindColumn(), column("Sto", cancelled).chars(3).centred(),
                 // Kinds and places are short; the counter account's text takes the room.
                 amountColumn(), column("Objekt", bpktoprofilv.objart).chars(15),
                 column("Standort", bpktoprofilv.wopla).chars(13), titleColumn("Gegenkonto"),
                 clerkColumn(clerkHeading)});
}

QString grdMethode1(const Row& booking)
{
    // All texts are put together before the kind is tested, so the project field is read for every
    // row and must be in the cursor.
    return textByKind(booking, "Budgetbuchung FMAG -> FMA",
                      "Proj.: " + booking[bpktoprofilv.projekt].trimmed(), "thema ???");
}

// The counterpart of `grdMethode1`: a budget entry shows its `fmag` here, and an approval the
// section instead of the project.
QString grdMethode2(const Row& booking)
{
    return textByKind(booking, booking[bpktoprofilv.fmag].trimmed(),
                      "BA: " + booking[bpktoprofilv.ba].trimmed(), "gegenkonto ???");
}

} // namespace fondara
