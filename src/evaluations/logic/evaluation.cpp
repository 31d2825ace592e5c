/*
 * Runs one saved definition from its stored choices to a filled result table or, for type 6, to a
 * filter. runEvaluation sets the year window, turns the definition into conditions, stores their
 * text with the definition, and then hands over to the engine of the type. What the run produces
 * besides the rows is kept in EvaluationRun, which the functions here both read and change. A
 * refusal travels back as a Result, while faults travel as exceptions. The definition is saved
 * before anything is computed, so a refusal at that step leaves the previous result table
 * untouched.
 */
#include "evaluations/logic/evaluation.h"

#include "accounts/tables/account.h"
#include "accounts/tables/budget_year.h"
#include "evaluations/logic/result_table.h"
#include "evaluations/logic/snapshots.h"
#include "shell/logic/id_tokens.h"
#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"

#include <QScopeGuard>

namespace fondara {

namespace {

using db::sysabfragen;

QString amountText(Money amount)
{
    // Works on whole cents: 5000000 gives "50000" and 1205 gives "12,05", where the padding to two
    // digits keeps the zero. qAbs stops a negative amount from showing a second minus sign after
    // the comma.
    const qint64 cents = amount.scaled();
    if (cents % 100 == 0)
        return QString::number(cents / 100);
    return QString::number(cents / 100) + ","
           + QString("%1").arg(qAbs(cents % 100), 2, 10, QChar('0'));
}

/// Makes the result table anew and fills it by `work`, in one transaction, which writes the pages
/// that the old result frees only once. Should the work fail, the table is left empty, as a run
/// that fails part-way has always left it.
Result<> intoNewResult(EvaluationRun& run, const std::function<Result<>()>& work)
{
    try {
        return run.local().transaction([&] {
            makeAbfrTab(run.workspace);
            return work();
        });
    } catch (...) {
        try {
            makeAbfrTab(run.workspace);
        } catch (const std::exception&) {
            // The first fault is the one to tell.
        }
        // The inner handler has ended here, so this passes on the fault of the work, not one from
        // making the table again.
        throw;
    }
}

/// Stores the rendering of the selection and reads the definition back.
Result<> storeRendering(EvaluationRun& run, const QString& rendering, bool limited,
                        Assignments also = {})
{
    const int key = run.definition.key();
    // Joins the caller's extra values, so that they and the rendering are written by one update.
    also.push_back({sysabfragen.abfrage, rendering});
    run.data.transaction([&] { run.data.update(sysabfragen, key, also); });
    const std::optional<Row> stored = run.data.find(sysabfragen, key);
    // The definition is no longer in the store; the refusal carries no text.
    if (!stored)
        return refuse(QString());
    // runEvaluation holds a reference to this member, so its later reads see the stored row,
    // including the values written along with the rendering.
    run.definition = *stored;
    // Checked after saving, so a rendering that is too long is stored even though the run is
    // refused. One of exactly the permitted length passes.
    if (limited && rendering.trimmed().size() > maxRenderingLength)
        return refuse(tooManyConditions);
    return {};
}

} // namespace

Row EvaluationRun::newResultRow()
{
    // The first call fixes the blank row with the selection as it is then; later changes of the
    // selection do not reach it.
    if (!blankResult)
        blankResult = Row::initial(db::abfrage, selection);
    return *blankResult;
}

Auswertungstyp EvaluationRun::type() const
{
    return definition[sysabfragen.abfr_id];
}

// Groups come from one of three sources: fixed texts, the years of the definition, or the marked
// rows of a check list. A code with none of these gives no groups.
std::vector<CrossGroup> groupsOf(const EvaluationRun& run, ListRows& lists, Kriterium code)
{
    std::vector<CrossGroup> groups;
    switch (code) {
    case Kriterium::Ausfuehrungsbereich:
        return {{1, "Aussenbereich"}, {2, "Innenbereich"}, {3, "Innen- und Aussen"}};
    case Kriterium::StatusBaumassnahme:
        return {{1, "Wertverbessernd"}, {0, "Instandsetzung"}};
    case Kriterium::Haushaltsjahr:
        // The years 2020 to 2022 give three groups; a first year after the last gives none.
        for (int year = run.definition[sysabfragen.jahr1];
             year <= run.definition[sysabfragen.jahr2]; ++year)
            groups.push_back({year, "HHJ " + QString::number(year)});
        return groups;
    default:
        break;
    }
    const CheckListInfo* info = checkListOf(code);
    if (!info)
        return groups;
    // The marks select but do not order. With 7 and 3 marked in a list of 3, 5 and 7, the groups
    // are 3 and 7, and a marked id that the list no longer has drops out.
    const std::vector<int> marked = idsOfTokens(run.definition[(sysabfragen.*info->list).marks]);
    for (const Row& row : lists.rows(*info->view)) {
        if (std::find(marked.begin(), marked.end(), row.key()) == marked.end())
            continue;
        CrossGroup group{row.key(), {}};
        // A cost class gets its bounds but no caption; costClassCaption makes the text from them,
        // with or without blanks.
        if (code == Kriterium::Kostenklasse)
            group.costClass = std::pair{row[db::lib_kokla.min], row[db::lib_kokla.max]};
        else if (code == Kriterium::Sachbearbeiter)
            group.caption = row[db::sachbear.bezeich_sb].trimmed();
        else if (const Field* title = row.relation().findField("titel"))
            group.caption = row.value(*title).as<QString>().trimmed();
        groups.push_back(group);
    }
    return groups;
}

// Requires a group with costClass set, which groupsOf does for Kostenklasse alone; the bounds are
// read without a check.
QString costClassCaption(const CrossGroup& group, bool spaced)
{
    const QString euro = spaced ? " €" : "€";
    return "Kostenklasse " + amountText(group.costClass->first) + euro + " - "
           + amountText(group.costClass->second) + euro;
}

std::vector<Row> groupAccounts(const EvaluationRun& run)
{
    return run.data.rows(db::vfmaglib, run.selection);
}

// Computes no rows: it returns the filter by which the accounts are to be read. It sets the year
// window itself and so does not depend on runEvaluation having done so.
Predicate auswerteMT6(EvaluationRun& run)
{
    run.selection.nJahrMin = run.definition[sysabfragen.jahr1];
    run.selection.nJahrMax = run.definition[sysabfragen.jahr2];
    ListRows lists(run.data, run.selection);
    const Conditions conditions = accountListConditions(run.definition, lists);
    (void)storeRendering(run, conditions.rendering(), false);
    run.repId = 305;
    SourceColumns columns;
    // Ties the field names used in the conditions to the columns of this source, so that the same
    // conditions can be applied to it.
    columns.terms.emplace("fmag_id", db::kplst1v.fmag_id);
    columns.terms.emplace("kp_id", db::hhj_fma.kp_id);
    return conditions.over(columns);
}

Result<> runEvaluation(EvaluationRun& run)
{
    const Auswertungstyp type = run.type();
    const Row& definition = run.definition;
    // Cleared first, because several paths below set neither captions nor snapshot flag, and a run
    // used again would keep the old ones.
    run.pcKriterium.clear();
    run.pcBezug.clear();
    run.readSnapshot = false;
    run.selection.nJahrMin = definition[sysabfragen.jahr1];
    run.selection.nJahrMax = definition[sysabfragen.jahr2];
    ListRows lists(run.data, run.selection);

    // Leaves before any result table is made; the outcome is accountFilter.
    if (type == Auswertungstyp::Finanzierungskonten) {
        run.accountFilter = auswerteMT6(run);
        return {};
    }
    if (type == Auswertungstyp::FinanzierungskontenErweitert) {
        // These conditions serve the rendering and its length check here; auswerteMT7 is given the
        // run alone.
        const Conditions page = accountPageConditions(definition, lists);
        // Its profile list always takes part.
        if (Result<> stored = storeRendering(run, page.rendering(), true,
                                             {{sysabfragen.kontenprofile.isOn, true}});
            !stored)
            return stored;
        Result<> result = intoNewResult(run, [&] { return auswerteMT7(run); });
        run.workspace.find(db::abfrage)->first();
        return result;
    }

    // Types 1 to 5 build their page conditions the same way.
    const bool isCrossTable =
        type == Auswertungstyp::Kreuztabelle || type == Auswertungstyp::Kostenaufstellung;
    const Kriterium criterion = definition[sysabfragen.kriterium];
    const Kriterium reference = definition[sysabfragen.bezug];
    if (isCrossTable) {
        run.pcKriterium = groupingCaption(criterion);
        run.pcBezug = groupingCaption(reference);
    }
    const Conditions page = pageConditions(definition, lists);
    // The prefix goes into the stored text of type 1 only. The engines receive `page`, which does
    // not contain it.
    const QString start = type == Auswertungstyp::Kreuztabelle ? "fmag_id=lnFmagID" : "";
    if (Result<> stored = storeRendering(run, page.rendering(start), true); !stored)
        return stored;
    // Kept as a function so that the same steps can run inside a transaction or without one, as
    // decided below.
    const auto compute = [&]() -> Result<> {
        Result<> result;
        switch (type) {
        case Auswertungstyp::Kreuztabelle:
        case Auswertungstyp::Kostenaufstellung: {
            const CheckListInfo* criterionList = checkListOf(criterion);
            const CheckListInfo* referenceList = checkListOf(reference);
            // The three codes with fixed groups have no list to name their field, so it is given
            // here. For another code without a list the name stays empty, which ends the
            // computation further down.
            const auto fieldOf = [](Kriterium code, const CheckListInfo* list) -> QString {
                switch (code) {
                case Kriterium::Ausfuehrungsbereich:
                    return "bereich";
                case Kriterium::StatusBaumassnahme:
                    return "swv_id";
                case Kriterium::Haushaltsjahr:
                    return "hhj_id";
                default:
                    return list ? list->field : "";
                }
            };
            const QString criterionField = fieldOf(criterion, criterionList);
            const QString referenceField = fieldOf(reference, referenceList);
            // Without both lists there is nothing to compute, and the result stays empty.
            if (criterionField.isEmpty() || referenceField.isEmpty())
                break;
            const std::vector<CrossGroup> criteria = groupsOf(run, lists, criterion);
            const std::vector<CrossGroup> references = groupsOf(run, lists, reference);
            if (type == Auswertungstyp::Kreuztabelle) {
                // There are three outcomes: a failure ends the run, an empty value means reading
                // the live data, and a source means reading the snapshot.
                const Result<std::optional<EvaluationSource>> snapshot = useArchivDats(run);
                if (!snapshot)
                    return snapshot.failure();
                run.readSnapshot = snapshot->has_value();
                // Closes the snapshot however this block is left, by a refusal or an exception
                // too. The flag stays set afterwards, so that the caller can tell where the
                // figures came from.
                const auto close = qScopeGuard([&] {
                    if (run.readSnapshot)
                        closeArchivDats(run.local());
                });
                result = auswerteMT1(run, run.readSnapshot ? **snapshot : liveSource(run.data),
                                     page, criteria, criterionField, references, referenceField);
            } else {
                result =
                    auswerteMT2(run, page, criteria, criterionField, references, referenceField);
            }
            break;
        }
        case Auswertungstyp::Alphaliste:
            result = auswerteMT3(run, page);
            break;
        case Auswertungstyp::ProjektlisteDetails:
            result = auswerteMT4(run, page);
            break;
        case Auswertungstyp::ProjektlisteGruppen:
            result = auswerteMT5(run, page);
            break;
        // Types 6 and 7 have returned earlier, so only a value outside the known types arrives
        // here; it leaves the result empty without a refusal.
        default:
            break;
        }
        return result;
    };
    // Type 1 may read a snapshot, whose file cannot be attached inside a transaction.
    Result<> result;
    if (type == Auswertungstyp::Kreuztabelle) {
        makeAbfrTab(run.workspace);
        result = compute();
    } else {
        result = intoNewResult(run, compute);
    }
    // Done after a refusal as well, so the cursor stands on the first row, if there is one, before
    // the outcome is returned.
    run.workspace.find(db::abfrage)->first();
    return result;
}

} // namespace fondara
