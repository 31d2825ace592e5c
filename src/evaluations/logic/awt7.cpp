// Type 7, the accounts extended: a row for each profile, budget year and section, with the sums of
// its positions.

#include "evaluations/logic/evaluation.h"
#include "evaluations/logic/list_shared.h"
#include "evaluations/logic/result_table.h"

#include "accounts/tables/account.h"
#include "evaluations/tables/result_table.h"
#include "evaluations/tables/work_tables.h"
#include "shell/logic/lookups.h"
#include "shell/tables/libraries.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace fondara {

namespace {

using db::abfrage;
using namespace list_records;

/// The positions of a type 7 run of one profile, budget year and section, with the section and the
/// profile as looked up.
struct ProfileYearSection
{
    int profile = 0, year = 0, section = 0;
    QDate approvedOn;
    Money approved, corrected, paid;
    const Record* sectionRow = nullptr;
    const Record* profileRow = nullptr;
    int sectionRank = 0, profileRank = 0;
};

/// The sums per profile, year and section. Nearly every group holds a single position, so that
/// the engine's grouping would sort the positions only to hand on as many rows: they are summed
/// here as they come.
std::vector<ProfileYearSection> sumPositions(EvaluationRun& run, const EvaluationSource& source,
                                             const Predicate& selected)
{
    std::vector<ProfileYearSection> groups;
    std::unordered_map<std::uint64_t, std::unordered_map<int, size_t>> groupOf;
    run.data.eachRecord(source.rows.where(selected),
                        {source["kp_id"], source["hhj_id"], source["ba_id"], source["fpdatum"],
                         source["betrag2"], source["betrag6"], source["betrag5"]},
                        [&](const std::vector<Value>& record) {
                            const int profile = record[0].as<int>(), year = record[1].as<int>(),
                                      section = record[2].as<int>();
                            const std::uint64_t profileYear =
                                (std::uint64_t(std::uint32_t(profile)) << 32) | std::uint32_t(year);
                            const auto [found, isNew] =
                                groupOf[profileYear].try_emplace(section, groups.size());
                            if (isNew) {
                                ProfileYearSection& group = groups.emplace_back();
                                group.profile = profile;
                                group.year = year;
                                group.section = section;
                            }
                            ProfileYearSection& group = groups[found->second];
                            // As SQL's min(), which passes over a missing date.
                            const QDate approvedOn = record[3].as<QDate>();
                            if (approvedOn.isValid()
                                && (!group.approvedOn.isValid() || approvedOn < group.approvedOn))
                                group.approvedOn = approvedOn;
                            group.approved += record[4].as<Money>();
                            group.corrected += record[5].as<Money>();
                            group.paid += record[6].as<Money>();
                        });
    return groups;
}

/// By the profile's titles, the budget year, the section's place, parish and category and the
/// section, then the profile.
void sortGroups(std::vector<ProfileYearSection>& groups)
{
    rankShared<ProfileYearSection>(groups, &ProfileYearSection::profileRow,
                                   &ProfileYearSection::profileRank, [](const Record* const& r) {
                                       return GermanKey{textOf(r, "fmag"), textOf(r, "fma")};
                                   });
    rankShared<ProfileYearSection>(
        groups, &ProfileYearSection::sectionRow, &ProfileYearSection::sectionRank,
        [](const Record* const& r) {
            return GermanKey{textOf(r, "wopla"), textOf(r, "ebene4"), numberOf(r, "kat_id")};
        });
    sortByNumbers<5, ProfileYearSection>(groups, [](const ProfileYearSection& g) {
        return std::array{g.profileRank, g.year, g.sectionRank, g.section, g.profile};
    });
}

/// The rows of the groups: what the rows of a section share is made once for each section, and
/// the titles of a profile once for each profile.
class GroupRows
{
public:
    explicit GroupRows(EvaluationRun& run)
        : m_run(run)
        , m_states(titlesOf(run.data, db::lib_bula.titel))
        , m_blank(run.newResultRow())
    {}

    std::vector<Row> of(const std::vector<ProfileYearSection>& groups)
    {
        std::vector<Row> rows;
        rows.reserve(groups.size());
        // Each section is shown when it is first met; the rows of a profile and year meet nearly
        // a section in each, which would show as many texts as rows.
        std::unordered_set<int> shown;
        for (const ProfileYearSection& g : groups) {
            if (shown.insert(g.section).second)
                m_run.progress(sectionProgress + QString::number(g.section));
            const auto& [fmag, fma] = profileTitles(g.profileRow);
            // An empty amount leaves the field as empty as the shared row has it.
            rows.push_back(sharedOf(g.sectionRow)
                               .with({{abfrage.grp1, g.profile},
                                      {abfrage.ba_id, g.section},
                                      {abfrage.num1, g.year},
                                      {abfrage.grptxt1, fmag},
                                      {abfrage.grptxt2, fma},
                                      {abfrage.datum1, g.approvedOn},
                                      {abfrage.btrg(1), g.approved},
                                      {abfrage.btrg(2), g.corrected},
                                      {abfrage.btrg(3), g.paid}}));
        }
        return rows;
    }

private:
    const Row& sharedOf(const Record* section)
    {
        const auto known = m_sectionRows.constFind(section);
        if (known != m_sectionRows.constEnd())
            return *known;
        return *m_sectionRows.insert(
            section,
            m_blank.with({
                {abfrage.geb_id, numberOf(section, "geb_id")},
                {abfrage.gkat_id, numberOf(section, "gkat_id")},
                {abfrage.grptxt3, orElse(textOf(section, "ebene3"), QStringLiteral("Ebene3 ??"))},
                {abfrage.grptxt4, orElse(textOf(section, "ebene4"), QStringLiteral("Ebene4 ??"))},
                {abfrage.text1, orElse(textOf(section, "wopla"), QStringLiteral("Standort ??"))},
                {abfrage.text2, m_buildings.of(section)},
                {abfrage.text3, monumentTitle(m_states, numberOf(section, "bula_id"))},
                {abfrage.text4, orElse(textOf(section, "projekt"), QStringLiteral("Projekt ??"))},
                {abfrage.num2, numberOf(section, "dl_id")},
                {abfrage.text5, textOf(section, "ba")},
                {abfrage.text6,
                 m_areas[size_t(std::clamp(numberOf(section, "bereich"), 1, 3) - 1)]},
                {abfrage.sum1, amountOf(section, "hstk")},
                {abfrage.text7, textOf(section, "sb")},
            }));
    }

    const std::pair<QString, QString>& profileTitles(const Record* profile)
    {
        auto titles = m_profileTexts.constFind(profile);
        if (titles == m_profileTexts.constEnd())
            titles = m_profileTexts.insert(profile,
                                           {orElse(textOf(profile, "fmag"), QStringLiteral("GK?")),
                                            orElse(textOf(profile, "fma"), QStringLiteral("UK?"))});
        return *titles;
    }

    EvaluationRun& m_run;
    const QHash<int, QString> m_states;
    const std::array<QString, 3> m_areas = {areaWord(1), areaWord(2), areaWord(3)};
    QHash<const Record*, Row> m_sectionRows;
    BuildingTexts m_buildings;
    const Row m_blank;
    QHash<const Record*, std::pair<QString, QString>> m_profileTexts;
};

} // namespace

Result<> auswerteMT7(EvaluationRun& run)
{
    // The rendering has been stored and checked by the caller.
    run.repId = 306;
    Store& local = run.local();
    local.dropTable(db::asumawt7);
    local.createTable(db::asumawt7);
    ListRows lists(run.data, run.selection);
    const EvaluationSource source = liveSource(run.data);
    const Predicate selected =
        allOf({baseConditions(run.definition).over(source.columns),
               accountPageConditions(run.definition, lists).over(source.columns)});
    std::vector<ProfileYearSection> groups = sumPositions(run, source, selected);
    // The sections and profiles are read once each, and their texts taken from there.
    const std::unique_ptr<Lookup> sections =
        sectionsOf(run.data, groups, source,
                   {"obj_id", "geb_id", "gkat_id", "ebene3", "ebene4", "wopla", "objart", "objsb",
                    "bula_id", "projekt", "dl_id", "ba", "bereich", "hstk", "sb", "kat_id"});
    const Lookup profiles(run.data, profilesWithTitles(), db::ktoprofil.lfdnr, source,
                          {"fmag", "fma"});
    for (ProfileYearSection& group : groups) {
        group.sectionRow = sections->find(group.section);
        group.profileRow = profiles.find(group.profile);
    }
    sortGroups(groups);
    std::vector<Row> rows = GroupRows(run).of(groups);
    if (rows.empty())
        return refuse("Bitte überprüfen Sie Ihre Einstellungen!!");
    addResultRows(run.workspace, std::move(rows));
    return {};
}

} // namespace fondara
