#pragma once

// The run of one saved definition: what every evaluation type is given, and the result it leaves.

#include "evaluations/logic/evaluation_source.h"
#include "store/workspace.h"

#include <array>
#include <map>
#include <tuple>

namespace fondara {

/// The state of one run. The definition is a row of `sysabfragen`; the run stores its rendering.
struct EvaluationRun
{
    Store& data;
    Workspace& workspace; ///< its local store receives the result tables
    Selection& selection; ///< the run sets the year window `nJahrMin`, `nJahrMax`
    Row definition;
    QString archiveFolder; ///< where the daily snapshots are, with a separator at its end
    QDate today;
    std::function<void(const QString&)> progress = [](const QString&) {};

    // What the run leaves for printing, charts and exports.
    int repId = 0;
    QString pcKriterium, pcBezug;
    bool readSnapshot = false; ///< type 1 read a day's snapshot
    Predicate accountFilter;   ///< type 6: the rows of `kplst1v` that it prints and exports

    Store& local() const { return workspace.store(Place::Local); }
    Auswertungstyp type() const;
    /// A new row of `abfrage`, as copies of one made once.
    Row newResultRow();
    std::optional<Row> blankResult = {}; ///< made by newResultRow
};

/// A group of a cross table: a row of the criterion's or the reference's list.
struct CrossGroup
{
    int id = 0;
    QString caption;
    std::optional<std::pair<Money, Money>> costClass; ///< above the first, up to the second
};

/// The marked groups of `code`, in the list's order; the fixed lists of codes 8 to 10 whole.
std::vector<CrossGroup> groupsOf(const EvaluationRun& run, ListRows& lists, Kriterium code);

/// "Kostenklasse 0 € - 50000 €", or without the blanks before "€".
QString costClassCaption(const CrossGroup& group, bool spaced);

/// The group accounts in the one order that numbers the amount columns.
std::vector<Row> groupAccounts(const EvaluationRun& run);

/// The empty-result message of types 1 to 3 and 5.
inline const QString nullResult =
    "Die Ergebnismenge Ihrer Auswertung ist null. Bitte überprüfen Sie Ihre Auswertekriterien!";
inline const QString tooManyConditions =
    "Zu viele Filterbedingungen ausgewählt. Bitte reduzieren Sie Ihre Auswertekriterien!";

/// Runs the definition `definitionKey` as the print, export and chart commands do, and leaves its
/// result in the local store. Saves the definition's rendering. A refusal says why there is no
/// result.
Result<> runEvaluation(EvaluationRun& run);

// The engines of the types, each over the page conditions of the run.

Result<> auswerteMT1(EvaluationRun& run, const EvaluationSource& source, const Conditions& page,
                     const std::vector<CrossGroup>& criteria, const QString& criterionField,
                     const std::vector<CrossGroup>& references, const QString& referenceField);
Result<> auswerteMT2(EvaluationRun& run, const Conditions& page,
                     const std::vector<CrossGroup>& criteria, const QString& criterionField,
                     const std::vector<CrossGroup>& references, const QString& referenceField);
Result<> auswerteMT3(EvaluationRun& run, const Conditions& page);
Result<> auswerteMT4(EvaluationRun& run, const Conditions& page);
Result<> auswerteMT5(EvaluationRun& run, const Conditions& page);
/// The filter of `kplst1v`, which the print and the export of type 6 read.
Predicate auswerteMT6(EvaluationRun& run);
Result<> auswerteMT7(EvaluationRun& run);

/// The rows of `abfrage` of a type 4 run of one clerk name, budget-year text and account profile:
/// the least of their titles and clerk ids, as SQL's min() would take them, and the sums of their
/// four amounts.
struct ClerkYearSum
{
    QString fmag, fma;
    int clerk = 0;
    std::array<Money, 4> amounts{};
};
/// By clerk name, budget-year text and account profile, each as stored in `abfrage`.
using ClerkYearSums = std::map<std::tuple<QString, QString, int>, ClerkYearSum>;

/// Builds `abfrgsum` from the sums of the rows of a type 4 run.
void summenAwt4(Store& local, const ClerkYearSums& groups);

/// Percent of `part` in `whole`, rounded half away from zero to two places.
Decimal percentOf(Money part, Money whole);

} // namespace fondara
