/*
 * Supplies the starting data of the evaluations: a fixed catalog of report layouts, and the rows
 * that give the store its first definitions and charts. The catalog is only handed out here, while
 * the definitions and charts are inserted through the store passed in. Report ids link the two
 * parts, since a chart names the report that prints it by the same number as the catalog.
 */
#include "evaluations/tables/first_rows.h"

#include "base/clock.h"
#include "evaluations/tables/definitions.h"
#include "evaluations/tables/reports.h"
#include "store/store.h"

namespace fondara {

using db::graph;
using db::sysabfragen;

// Built on the first call and kept until the program ends, so callers may hold the reference. A
// report id is not unique: 302 and 303 each have two layouts, of which one is standard.
const std::vector<EvaluationReport>& evaluationReports()
{
    static const std::vector<EvaluationReport> reports = {
        {300, "awt1", "Kriterium/Bezug mit Gruppenkonten", "", true},
        {301, "awt2", "Kostenaufstellung", "", true},
        {302, "awt3", "Alphaliste", "", true},
        {302, "awt3kg", "Alphaliste nach Kirchengemeinden", "alpha02", false},
        {303, "awt4", "SB: Objekt-Projektliste (Details)", "", true},
        {303, "awt4sum", "SB: Summen je Jahr und Konto", "abfrgsum01", false},
        {304, "awt5", "SB: Objekt-Projektliste (Gruppen)", "", true},
        {305, "awt6", "Finanzierungskonten", "", true},
        {306, "awt7", "Finanzierungskonten erweitert", "", true},
    };
    return reports;
}

// Inserts without looking for existing rows, so a second call on the same store would insert them
// all again.
void addEvaluationsRows(Store& store)
{
    // Read once so that budget years and booking period agree: in 2026 they are 2024 to 2026 and 1
    // January 2024 to 31 December 2026.
    const int year = Clock::today().year();
    struct Standard
    {
        Auswertungstyp type;
        const char* title;
        Kriterium criterion;
        Kriterium reference;
    };
    // Empty braces give the value 0, Kriterium::Keines, for the types that are set up without
    // groups and rows.
    const Standard standards[] = {
        {Auswertungstyp::Kreuztabelle, "Status und Haushaltsjahr", Kriterium::StatusBaumassnahme,
         Kriterium::Haushaltsjahr},
        {Auswertungstyp::Kostenaufstellung, "Bereich und Haushaltsjahr",
         Kriterium::Ausfuehrungsbereich, Kriterium::Haushaltsjahr},
        {Auswertungstyp::Alphaliste, "Alphaliste der Bauabschnitte", {}, {}},
        {Auswertungstyp::ProjektlisteDetails, "Projekte je Sachbearbeiter", {}, {}},
        {Auswertungstyp::ProjektlisteGruppen, "Projekte mit ihren Konten", {}, {}},
        {Auswertungstyp::Finanzierungskonten, "Alle Finanzierungskonten", {}, {}},
        {Auswertungstyp::FinanzierungskontenErweitert, "Bauabschnitte je Konto", {}, {}},
    };
    for (const Standard& standard : standards)
        store.insert(sysabfragen, {{sysabfragen.abfr_id, standard.type},
                                   {sysabfragen.titel, QString(standard.title)},
                                   {sysabfragen.standard, true},
                                   {sysabfragen.jahr1, year - 2},
                                   {sysabfragen.jahr2, year},
                                   {sysabfragen.azrvon, QDate(year - 2, 1, 1)},
                                   {sysabfragen.azrbis, QDate(year, 12, 31)},
                                   {sysabfragen.kriterium, standard.criterion},
                                   {sysabfragen.bezug, standard.reference}});

    const struct
    {
        int id;
        const char* title;
        Diagrammart art;
    } charts[] = {
        {300, "Auswertung: Kriterium/Bezug mit Gruppenkonten", Diagrammart::Saeulen},
        {301, "Kostenaufstellung", Diagrammart::Saeulen},
        {302, "Alphaliste: Summen je Jahr und Konto", Diagrammart::Balken},
        {303, "Ausgaben je Jahr und Konto", Diagrammart::Balken},
        {304, "Aufteilung auf Konten", Diagrammart::Kreis},
        {306, "Projekte: Kosten und Genehmigungen", Diagrammart::Saeulen},
    };
    // Chart and report share their number, so 302 prints with report 302; chart 306 gets 0, which
    // means no report.
    for (const auto& chart : charts)
        store.insert(graph, {{graph.graphid, chart.id},
                             {graph.repid, chart.id == 306 ? 0 : chart.id},
                             {graph.titel, QString(chart.title)},
                             {graph.art, chart.art},
                             {graph.farben, QString("Standard")}});
}

} // namespace fondara
