#include "projects/ui/main_window/level_grids.h"

#include "financing/tables/financing_views.h"
#include "framework/forms.h"
#include "projects/ui/main_window/amount_columns.h"
#include "projects/ui/main_window/level_columns.h"
#include "projects/ui/main_window/projverw.h"

namespace fondara {

using db::vfiplapos;
using enum ProjectLevel;

namespace {

bool isShown(ProjVerw& window, const Cursor& rows)
{
    const ProjectCursors& c = window.cursors();
    const auto isAmong = [&](std::initializer_list<const Cursor*> shown) {
        return std::ranges::count(shown, &rows) > 0;
    };
    const Cursor* besidePlans = window.app().lProtKGrp ? &c.costPositions : &c.positions;
    const Row& position = c.positions.row();
    const bool hasAccount = c.positions.hasRow() && !position.isNull(vfiplapos.fmag)
                            && !position.isNull(vfiplapos.fmatitel);

    switch (window.details().level()) {
    case None:
        return false;
    case Projekt:
        return isAmong({&c.sections, &c.plans, besidePlans});
    case Bauabschnitt:
        return isAmong({&c.plans, besidePlans});
    case Beteiligte:
        return isAmong({&c.participants});
    case Buchungsprotokoll:
        return isAmong({&c.bookings});
    case Kostenuebersicht:
    case Kostenposition:
        return isAmong({&c.costPositions, window.app().lProtEr ? &c.invoices : nullptr});
    case Finanzierungsuebersicht:
        return isAmong({&c.plans, &c.positions});
    case Finanzierungsplan:
        return isAmong({&c.positions, hasAccount ? &c.bookings : nullptr});
    case Kostenfeststellung:
        return isAmong({&c.statements});
    }
    return false;
}

QString hint(ProjVerw& window)
{
    const ProjectCursors& c = window.cursors();
    const Cursor* table = window.tabelle();
    const char* const costPosition =
        "Kostenposition:         Neuanlage (STRG+N)                    Bearbeiten (F4)";
    // clang-format off
    switch (window.details().level()) {
    case Projekt:
        return "Projektdetails bearbeiten (F4)";
    case Bauabschnitt:
        if (table == &c.costPositions)
            return "Bauabschnitt:        Neuanlage (STRG+N)             Kostenposition:          Bearbeiten (F4)";
        if (table == &c.plans)
            return "Bauabschnitt:        Neuanlage (STRG+N)             Finanzierungsplan:       Bearbeiten (F4)";
        return "Bauabschnitt:           Neuanlage (STRG+N)                    Bearbeiten (F4)";
    case Kostenfeststellung:
        return "Kostenfeststellung:     Neuanlage (STRG+N)                    Bearbeiten (F4)";
    case Buchungsprotokoll:
        return "Ansicht der aktuellen Buchungsposition (F4)";
    case Kostenuebersicht:
        return window.app().lProtKGrp ? costPosition : "Kostenposition sind nicht aktiviert!!";
    case Finanzierungsuebersicht:
        return "Finanzierung:           Neuanlage (STRG+N)                    Bearbeiten (F4)";
    case Finanzierungsplan:
        if (table == &c.bookings)
            return "Buchung:                Neuanlage (STRG+N)                    Bearbeiten (F4)";
        return "Buchungsposition:       Neuanlage (STRG+N)                    Finanzierungsplan:       Bearbeiten (F4)";
    case Kostenposition:
        if (window.app().lProtEr)
            return "Rechnung zur akt. Kostenposition:      Neuanlage (STRG+N)           Bearbeiten (F4)";
        return costPosition;
    default:
        return {};
    }
    // clang-format on
}

/// A grid under its heading, which is red while the node of the level `owner` is current.
Item headed(ProjVerw& window, Grid& rows, Label& heading, ProjectLevel owner = None)
{
    heading.setObjectName("lbl" + rows.objectName().mid(3));
    heading.bold().colour([&window, owner] {
        return owner != None && window.details().level() == owner ? inks::red : colours::text;
    });
    heading.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Panel& both = panel("pnl" + rows.objectName().mid(3), VBox{heading, weighted(1, rows)});
    both.layout()->setSpacing(3);
    return weighted(1, both.visibleIf([&window, &rows] { return isShown(window, rows.rows()); }));
}

Label& positionsHeading(ProjVerw& window)
{
    return label({}).textFrom([&window] {
        const Cursor& plans = window.cursors().plans;
        return window.app().getCaption("Finanzierungspositionen")
               + (plans.hasRow() ? ' ' + planNodeText(window.app(), plans.row()) : QString());
    });
}

Label& bookingsHeading(ProjVerw& window)
{
    return label({}).textFrom([&window]() -> QString {
        if (window.details().level() != Finanzierungsplan)
            return window.app().getCaption("Buchungsprotokoll zu Bauabschnitt");
        const Cursor& positions = window.cursors().positions;
        return window.app().getCaption("Buchungsprotokoll:") + ' '
               + positions[vfiplapos.fmag].trimmed() + " - "
               + positions[vfiplapos.fmatitel].trimmed();
    });
}

} // namespace

Item levelGrids(ProjVerw& window)
{
    ProjectCursors& c = window.cursors();
    Grid& sections = grid("grdvbgbma", c.sections, sectionColumns());
    Grid& participants = grid("grdbgprojbtlgv", c.participants, participantColumns());
    Grid& costs = grid("grdvbagewerke", c.costPositions, costPositionColumns(window));
    Grid& invoices = grid("grdbpbakstv", c.invoices, invoiceColumns());
    Grid& plans = grid("grdvfiplan", c.plans, planColumns(window));
    Grid& positions = grid("grdvfiplapos", c.positions, positionColumns(c));
    Grid& bookings = grid("grdbpabschnitt", c.bookings, bookingColumns(c));
    Grid& statements = grid("grdkf", c.statements, statementColumns(c));

    sections.onRowChanged([&c] { c.followSection(); });
    costs.onRowChanged([&c] { c.followCostPosition(); });
    plans.onRowChanged([&c] { c.followPlan(); });
    positions.onRowChanged([&c] { c.followPosition(); });
    statements.onRowChanged([&window, &c] { window.app().nKfId = c.statements.key(); });

    Label& hintLine = label("Txtbox1", {})
                          .textFrom([&window] { return hint(window); })
                          .colour([] { return colours::mutedText; })
                          .visibleIf([&window] { return window.details().level() != Beteiligte; });
    hintLine.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    return VBox{
        headed(window, sections, label("Projektbauabschnittsliste")),
        headed(window, participants, label("Beteiligte"), Beteiligte),
        headed(window, costs, label("Kostenübersicht aktueller Bauabschnitt"), Kostenuebersicht),
        headed(window, invoices, label("Rechnungsprotokoll aktuelle Kostenposition")),
        headed(window, plans, label("Finanzierungsübersicht aktueller Bauabschnitt"),
               Finanzierungsuebersicht),
        headed(window, positions, positionsHeading(window), Finanzierungsplan),
        headed(window, bookings, bookingsHeading(window), Buchungsprotokoll),
        headed(window, statements, label("Kostenfeststellungsprotokoll"), Kostenfeststellung),
        hintLine,
    };
}

} // namespace fondara
