// Type 5, the project list in groups: a block of rows for each project with a row for each account
// that funds it, then the split of the total over the accounts.

#include "evaluations/logic/evaluation.h"
#include "evaluations/logic/list_shared.h"
#include "evaluations/logic/result_table.h"

#include "accounts/tables/account.h"
#include "evaluations/tables/result_table.h"
#include "shell/logic/lookups.h"
#include "shell/tables/libraries.h"

#include <unordered_map>

namespace fondara {

namespace {

using db::abfrage;
using namespace list_records;

/// The sums of the selected positions per project and profile, and per project and group account,
/// to which a profile belongs; the head of a project is its lowest section.
struct ProjectSums
{
    std::unordered_map<int, int> firstSections;
    std::map<std::pair<int, int>, Money> byAccount, byProfile;
};

/// An account of the columns: a split group account by its profiles.
struct Account
{
    int fmagId;
    int kpId; ///< 0 for the whole group account
    QString caption;
};

using Head = std::pair<int, const Record*>;

/// One pass over the selected positions: most positions are a project's profile of their own, so
/// that the engine would sort them all to group them.
ProjectSums sumPositions(EvaluationRun& run, const EvaluationSource& source,
                         const Predicate& selected, const std::vector<Row>& profiles)
{
    std::unordered_map<int, int> accountOf;
    for (const Row& profile : profiles)
        accountOf.emplace(profile.key(), profile[db::ktoprofil.fmag_id]);
    ProjectSums sums;
    run.data.eachRecord(
        source.rows.where(selected),
        {source["proj_id"], source["ba_id"], source["kp_id"], source.net()},
        [&](const std::vector<Value>& record) {
            const int id = record[0].as<int>(), section = record[1].as<int>(),
                      profile = record[2].as<int>();
            const Money amount = record[3].as<Money>();
            const auto [first, isNew] = sums.firstSections.try_emplace(id, section);
            if (!isNew && section < first->second)
                first->second = section;
            sums.byProfile[{id, profile}] += amount;
            // A profile that is gone belongs to no account.
            const auto account = accountOf.find(profile);
            sums.byAccount[{id, account == accountOf.end() ? 0 : account->second}] += amount;
        });
    return sums;
}

/// The texts of the heads' sections, read once for each.
std::unique_ptr<Lookup> readHeads(EvaluationRun& run, const EvaluationSource& source,
                                  const ProjectSums& sums)
{
    std::vector<Value> headSections;
    headSections.reserve(sums.firstSections.size());
    for (const auto& entry : sums.firstSections)
        headSections.emplace_back(entry.second);
    return std::make_unique<Lookup>(
        run.data,
        sectionsWithDetails().where(isOneOf(db::bgabschnitte.lfdnr, std::move(headSections))),
        db::bgabschnitte.lfdnr, source,
        std::vector<const char*>{"obj_id", "ebene3", "wopla", "ebene4", "dl_id", "geb_id",
                                 "gkat_id", "objart", "objsb", "sb", "ba", "bereich", "bula_id",
                                 "hstk", "projekt"});
}

/// The projects by the place and parish of their heads.
std::vector<Head> headsInOrder(const Lookup& details, const ProjectSums& sums)
{
    std::vector<Head> heads;
    heads.reserve(sums.firstSections.size());
    for (const auto& [id, section] : sums.firstSections)
        heads.emplace_back(id, details.find(section));
    sortGerman<Head>(heads, [](const Head& h) {
        return GermanKey{textOf(h.second, "wopla"), textOf(h.second, "ebene4"), h.first};
    });
    return heads;
}

std::vector<Account> accountColumns(EvaluationRun& run, const std::vector<Row>& profiles)
{
    std::vector<Account> columns;
    for (const Row& group : groupAccounts(run)) {
        if (!group[db::fmag.splitten]) {
            columns.push_back({group.key(), 0, group[db::fmag.titel].trimmed()});
            continue;
        }
        for (const Row& profile : profiles) {
            if (profile[db::ktoprofil.fmag_id] == group.key())
                columns.push_back({group.key(), profile.key(),
                                   profile[db::vktoprofil.titel_a].trimmed() + " - "
                                       + profile[db::vktoprofil.titel_b].trimmed()});
        }
    }
    return columns;
}

void setAccount(Row& row, const Account& account, Money amount, Money running)
{
    row.set(abfrage.btrg(1), amount);
    row.set(abfrage.btrg(2), running);
    row.set(abfrage.num2, account.fmagId);
    row.set(abfrage.num3, account.kpId);
    row.set(abfrage.text7, account.caption);
}

/// The head row of a project, with the texts of its head section.
Row headRow(EvaluationRun& run, int projectId, const Record* head,
            const QHash<int, QString>& states, BuildingTexts& buildings)
{
    Row row = run.newResultRow();
    row.reserve(22); // what is set below, an account, and the key
    row.set(abfrage.grp1, 1);
    row.set(abfrage.grp2, 1);
    row.set(abfrage.num4, projectId); // on all of the project's rows
    row.set(abfrage.grptxt1, textOf(head, "ebene3"));
    row.set(abfrage.grptxt2, textOf(head, "wopla"));
    row.set(abfrage.text1, textOf(head, "ebene4"));
    row.set(abfrage.num1, numberOf(head, "dl_id"));
    row.set(abfrage.text2, buildings.of(head));
    row.set(abfrage.text3, textOf(head, "sb"));
    row.set(abfrage.text4, textOf(head, "ba"));
    row.set(abfrage.text5, areaWord(numberOf(head, "bereich")));
    row.set(abfrage.text6, monumentTitle(states, numberOf(head, "bula_id")));
    row.set(abfrage.sum1, amountOf(head, "hstk"));
    // The amounts are the whole project's, so the printed list names it.
    row.set(abfrage.grptxt3, textOf(head, "projekt"));
    return row;
}

/// A block for each project: its head row, which takes its first account, and a row for each
/// further account with a positive sum, with the project's running total.
std::vector<Row> projectRows(EvaluationRun& run, const std::vector<Head>& heads,
                             const std::vector<Account>& columns, const ProjectSums& sums)
{
    const QHash<int, QString> states = titlesOf(run.data, db::lib_bula.titel);
    std::vector<Row> rows;
    BuildingTexts buildings;
    const QString progressText = "Datenermittlung für Projekt ";
    for (const auto& [id, head] : heads) {
        run.progress(progressText + QString::number(id));
        const size_t headAt = rows.size();
        rows.push_back(headRow(run, id, head, states, buildings));
        Money running;
        bool headHasAccount = false;
        for (const Account& account : columns) {
            const auto& ofAccounts = account.kpId ? sums.byProfile : sums.byAccount;
            const auto found = ofAccounts.find({id, account.kpId ? account.kpId : account.fmagId});
            const Money amount = found == ofAccounts.end() ? Money() : found->second;
            if (amount <= Money())
                continue;
            running += amount;
            if (!headHasAccount) {
                setAccount(rows[headAt], account, amount, running);
                headHasAccount = true;
            } else {
                Row further = run.newResultRow();
                further.reserve(9); // the account, the marks, the project and the key
                further.set(abfrage.grp1, 1);
                further.set(abfrage.num4, id);
                setAccount(further, account, amount, running);
                rows.push_back(std::move(further));
            }
        }
        rows.back().set(abfrage.summe, true);
    }
    return rows;
}

/// The closing block distributes the total over the accounts, as the rows of the projects give it.
std::vector<Row> closingRows(EvaluationRun& run, const std::vector<Row>& rows,
                             const std::vector<Account>& columns)
{
    std::map<std::pair<int, int>, Money> totals;
    for (const Row& row : rows) {
        if (row[abfrage.grp1] == 1)
            totals[{row[abfrage.num2], row[abfrage.num3]}] += row[abfrage.btrg(1)];
    }
    std::vector<Row> closing;
    Money running;
    for (const Account& account : columns) {
        const auto found = totals.find({account.fmagId, account.kpId});
        const Money amount = found == totals.end() ? Money() : found->second;
        if (amount <= Money())
            continue;
        running += amount;
        Row row = run.newResultRow();
        row.set(abfrage.grp1, 2);
        row.set(abfrage.btrg(1), amount);
        row.set(abfrage.btrg(2), running);
        row.set(abfrage.text7, account.caption);
        row.set(abfrage.num3, account.kpId);
        if (closing.empty())
            row.set(abfrage.text4, "Aufteilung auf Konten");
        closing.push_back(row);
    }
    if (!closing.empty())
        closing.back().set(abfrage.summe, true);
    return closing;
}

} // namespace

Result<> auswerteMT5(EvaluationRun& run, const Conditions& page)
{
    run.repId = 304;
    const EvaluationSource source = liveSource(run.data);
    const Predicate selected =
        allOf({baseConditions(run.definition).over(source.columns), page.over(source.columns)});
    const std::vector<Row> profiles = run.data.rows(db::vktoprofil, run.selection);
    const ProjectSums sums = sumPositions(run, source, selected, profiles);
    const std::unique_ptr<Lookup> details = readHeads(run, source, sums);
    const std::vector<Head> heads = headsInOrder(*details, sums);
    const std::vector<Account> columns = accountColumns(run, profiles);
    std::vector<Row> rows = projectRows(run, heads, columns, sums);
    if (rows.empty())
        return refuse(nullResult);
    std::vector<Row> closing = closingRows(run, rows, columns);
    addResultRows(run.workspace, std::move(rows));
    addResultRows(run.workspace, std::move(closing));
    return {};
}

} // namespace fondara
