#include "projects/ui/main_window/level_columns.h"

#include "costs/tables/statements.h"
#include "financing/panels/booking_log_grid.h"
#include "financing/tables/financing_views.h"
#include "projects/tables/participants.h"
#include "projects/ui/main_window/amount_columns.h"
#include "projects/ui/main_window/projverw.h"

namespace fondara {

using namespace db;

namespace {

GridColumn year(const QString& heading, const Column<int>& field)
{
    return column(heading, field).mask(masks::year);
}

Expr<QString> either(const Predicate& condition, const char* then, const Expr<QString>& otherwise)
{
    return choose(condition, Expr<QString>(then), otherwise);
}

/// What the amounts of the current plan are.
QString amountHeading(const Cursor& plans)
{
    if (holds(fiplakopf.isApproved(), plans.row()))
        return "genehmigt";
    return plans[fiplakopf.reserviert] ? "reserviert" : "geplant";
}

void storeCostGroup(ProjVerw& window, int costGroup)
{
    const int position = window.cursors().costPositions.key();
    window.write([&] {
        window.app().data().update(bagewerke, position, {{bagewerke.gw_id, costGroup}});
        return Outcome();
    });
    window.details().reread();
}

} // namespace

Predicate isReservedPlan()
{
    return fiplakopf.status == Planstatus::Planung && fiplakopf.reserviert;
}

Expr<Money> bindingAmountOfPlan()
{
    return choose(fiplakopf.isApproved() || isReservedPlan(), fiplakopf.genehmigt, Money());
}

std::vector<GridColumn> sectionColumns()
{
    const Bgabschnitte& s = bgabschnitte;
    return {
        year("Start", s.beginn),
        year("Ende", s.ende),
        column("Bauabschnitt", choose(s.titel == "", vbgbma.massnahme, s.titel)),
        wholeAmount("Sollkosten", s.sollkosten),
        wholeAmount("Istkosten", s.istkosten, s.sollkosten < s.istkosten),
        wholeAmount("res.+gen.", s.genehmigt),
        wholeAmount("korrigiert", -s.korrigiert),
        opensNothing(wholeAmount("finanziert", s.finanziert())),
        wholeAmount("gebucht", s.gebucht, s.korrigiert > Money()),
        opensNothing(wholeBalance("Offen", s.offen())),
    };
}

std::vector<GridColumn> participantColumns()
{
    return {
        column("Projektanteil", bgprojbtlgv.thema).chars(18),
        column("Bezeichnung", bgprojbtlg.titel_a).grows(3),
        opensNothing(column("Status", bgprojbtlgv.titel_b).chars(30)),
        opensNothing(column("Sachbearbeiter", bgprojbtlg.pbname).grows(2)),
    };
}

std::vector<GridColumn> costPositionColumns(ProjVerw& window)
{
    const Bagewerke& p = bagewerke;
    const auto phase = [&window](const Row& row) {
        return phaseSign(window.app(), row[bagewerke.fiphase]);
    };
    const auto status = either(p.status <= Kostenstatus::Geplant, "geplant",
                               either(p.status == Kostenstatus::Gueltig, "gültig", "abger."));
    const Mask cost = masks::amount.blankWhenZero();
    return {
        column("FP", phase).chars(4).tip("Finanzierungsphase"),
        column("Status", status).chars(7),
        column("Sachbearbeiter", vbagewerke.sb).grows(1),
        column("Bezeichnung", p.titel).grows(3),
        // Where the drop-down cannot be used, a double click on it must not open the position.
        opensNothing(
            column("Kostengruppe", vbagewerke.gewerk)
                .grows(3)
                .choose(Choices(lib_gewv).showing(lib_gewv.kennungUndTitel), &p.gw_id)
                .writeWith([&window](const Value& id) { storeCostGroup(window, id.as<int>()); })),
        exactAmount("Sollkosten", p.sollkosten).mask(cost),
        exactAmount("Istkosten", p.istkosten, p.sollkosten < p.istkosten).mask(cost),
    };
}

std::vector<GridColumn> invoiceColumns()
{
    const auto kind = either(bpbakst.reart <= Rechnungsart::Abschlag, "Abschlag", "Schluss");
    return {
        column("Datum", bpbakst.datum),
        column("Rech.-Nr.", bpbakst.renr).chars(12),
        opensNothing(column("Art", kind).chars(8)),
        opensNothing(column("Kreditor", bpbakstv.kreditor).grows(3)),
        column("Betreff", bpbakst.titel).grows(3),
        column("erfasst durch", bpbakstv.sb).grows(1),
        exactAmount("Betrag", bpbakst.betrag),
    };
}

std::vector<GridColumn> planColumns(ProjVerw& window)
{
    const Fiplakopf& p = fiplakopf;
    const auto bindingHeading = [&window]() -> QString {
        const ProjectLevel level = window.details().level();
        const bool isOverview = level == ProjectLevel::Projekt
                                || (level == ProjectLevel::Bauabschnitt && window.app().lProtKGrp);
        return isOverview ? "res./genehm." : amountHeading(window.cursors().plans);
    };
    return {
        year("Start", p.fstart),
        year("Ende", p.fende),
        column("Finanzierung",
               [&window](const Row& row) { return planNodeText(window.app(), row); }),
        opensNothing(column("genehmigt", p.genehmigungVom).named("colDatum")),
        wholeAmount("Sollkosten", p.sollkosten),
        wholeAmount({}, bindingAmountOfPlan())
            .named("colBetrag")
            .headingFrom(bindingHeading)
            .colour(colourIf(inks::green, isReservedPlan())),
        wholeBalance("korrigiert", -p.korrektur),
        wholeAmount("finanziert", p.finanziert()),
        wholeAmount("gebucht", p.gebucht),
        wholeBalance("Offen", bindingAmountOfPlan() - p.gebucht - p.korrektur),
    };
}

std::vector<GridColumn> positionColumns(const ProjectCursors& cursors)
{
    const Fiplapos& p = fiplapos;
    const RowColour payable = colourIf(inks::blue, p.auszahlbar);
    return {
        year("HHJ", p.hhj_id),
        column("Gruppenkonto", vfiplapos.fmag).colour(payable),
        column("Finanzierungskonto", vfiplapos.fmatitel).colour(payable),
        exactAmount({}, p.genehmigt).named("colBetrag").headingFrom([&cursors] {
            return amountHeading(cursors.plans);
        }),
        exactBalance("korrigiert", -p.korrektur),
        exactAmount("finanziert", p.finanziert()),
        exactAmount("gebucht", p.gebucht),
        exactBalance("Offen", p.verfuegbar()),
    };
}

std::vector<GridColumn> bookingColumns(const ProjectCursors& cursors)
{
    const auto counterAccount = [&cursors](const Row& row) { return cursors.counterAccount(row); };
    return {
        year("HHJ", bpba.hhj_id),
        column("Datum", bpba.datum),
        column("Art", bpabschnitt.bua).chars(13).colour([](const Row& row) {
            return colourOf(row[bpba.art_id]);
        }),
        opensNothing(column("Sto", either(bpba.storniert, "X", "")).chars(2).centred()),
        column("Gegenkonto", counterAccount).grows(5),
        column("Sachbearbeiter", bpabschnitt.sb).grows(1),
        exactBalance("Betrag",
                     choose(bpba.art_id == Buchungsart::Rueckzahlung, bpba.betrag, -bpba.betrag)),
    };
}

std::vector<GridColumn> statementColumns(const ProjectCursors& cursors)
{
    const auto sections = [&cursors](const Row& row) { return cursors.getKfBaLst(row.key()); };
    return {
        opensNothing(column("verknüpfte Bauabschnitte", sections).wrapsHeading()),
        column("Datum", kf.festgestelltAm),
        column("Status", either(kf.gueltig, "gültig", "Entwurf"))
            .chars(7)
            .colour([](const Row& row) { return row[kf.gueltig] ? inks::red : inks::blue; }),
        wholeAmount("genehmigt und finanziert ", kf.fi).wrapsHeading(),
        wholeAmount("tatsächliche Ausgaben", kf.ta).wrapsHeading(),
        wholeBalance("Mehr-/Minder- ausgaben", kf.fi - kf.ta).wrapsHeading(),
        wholeAmount("Einnahmen laut Genehmigung", kf.en).wrapsHeading(),
        wholeAmount("tatsächliche Einnahmen", kf.te).wrapsHeading(),
        wholeBalance("Mehr-/Minder- einnahmen", kf.en - kf.te).wrapsHeading(),
        wholeBalance("Fehlbetrag/ Überschuss", (kf.fi - kf.ta) - (kf.en - kf.te)).wrapsHeading(),
    };
}

} // namespace fondara
