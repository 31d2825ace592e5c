// Type 4, the project list in details: a row for each financing position, by clerk, object,
// project and section, and the sums of each clerk, budget year and profile beside them.

#include "evaluations/logic/evaluation.h"
#include "evaluations/logic/list_shared.h"
#include "evaluations/logic/result_table.h"

#include "accounts/tables/account.h"
#include "evaluations/tables/result_table.h"
#include "evaluations/tables/work_tables.h"
#include "shell/logic/lookups.h"
#include "shell/tables/libraries.h"

#include <limits>

namespace fondara {

namespace {

using db::abfrage;
using namespace list_records;

/// A financing position of a type 4 run, with its section and profile as looked up.
struct Position
{
    int key = 0, section = 0, profile = 0, year = 0, status = 0;
    bool reserved = false;
    Money approved, paid, corrected;
    const Record* sectionRow = nullptr;
    const Record* profileRow = nullptr;
    int sectionRank = 0, profileRank = 0;
};

/// A text as `field` holds it once set.
QString asStored(const Field& field, const QString& text)
{
    return field.fitted(Value(text)).as<QString>();
}

/// The positions carry only their own values; their sections' and profiles' texts are looked up.
std::vector<Position> readPositions(EvaluationRun& run, const EvaluationSource& source,
                                    const Predicate& selected)
{
    std::vector<Position> positions;
    run.data.eachRecord(source.rows.where(selected),
                        {source["lfdnr"], source["ba_id"], source["kp_id"], source["hhj_id"],
                         source["betrag2"], source["betrag5"], source["betrag6"],
                         source["fpstatus"], source["reserviert"]},
                        [&](const std::vector<Value>& record) {
                            Position& p = positions.emplace_back();
                            p.key = record[0].as<int>();
                            p.section = record[1].as<int>();
                            p.profile = record[2].as<int>();
                            p.year = record[3].as<int>();
                            p.approved = record[4].as<Money>();
                            p.paid = record[5].as<Money>();
                            p.corrected = record[6].as<Money>();
                            p.status = record[7].as<int>();
                            p.reserved = record[8].as<bool>();
                        });
    return positions;
}

/// Gives each position its section and profile, and leaves out a position whose section has no
/// project (no "kat_id").
void keepThoseWithAProject(std::vector<Position>& positions, const Lookup& sections,
                           const Lookup& profiles)
{
    std::erase_if(positions, [&](Position& p) {
        p.sectionRow = sections.find(p.section);
        p.profileRow = profiles.find(p.profile);
        return !p.sectionRow || p.sectionRow->isNull("kat_id");
    });
}

/// By clerk, place, parish and project of the section, the section, the budget year and the
/// profile's titles; the profile and the position then decide, as reading them in that order
/// would.
void sortPositions(std::vector<Position>& positions)
{
    rankShared<Position>(positions, &Position::sectionRow, &Position::sectionRank,
                         [](const Record* const& r) {
                             return GermanKey{textOf(r, "sb"), textOf(r, "wopla"),
                                              textOf(r, "ebene4"), numberOf(r, "proj_id")};
                         });
    rankShared<Position>(positions, &Position::profileRow, &Position::profileRank,
                         [](const Record* const& r) {
                             return GermanKey{textOf(r, "fmag"), textOf(r, "fma")};
                         });
    sortByNumbers<6, Position>(positions, [](const Position& p) {
        return std::array{p.sectionRank, p.section, p.year, p.profileRank, p.profile, p.key};
    });
}

/// The rows of the sorted positions, and the sums of each clerk, budget year and profile. The
/// texts of a profile, a budget year and an object are made once for each.
class DetailRows
{
public:
    explicit DetailRows(EvaluationRun& run)
        : m_run(run)
        , m_states(titlesOf(run.data, db::lib_bula.titel))
        , m_blank(run.newResultRow())
        , m_shared(m_blank)
    {}

    void reserve(size_t count) { m_rows.reserve(count); }

    void add(const Position& p)
    {
        m_changes.clear();
        markGroups(p);
        const std::array<Money, 4> amounts = addAccount(p);
        m_rows.push_back(m_shared.with(m_changes));
        addToClerkSums(p, amounts);
    }

    std::vector<Row>& rows() { return m_rows; }
    const ClerkYearSums& sums() const { return m_sums; }

private:
    struct ProfileTexts
    {
        QString fmag, fma;
    };

    /// What a section's rows share, set once for each section, whose rows follow each other, and
    /// the marks of the first row of a section, an object and a project.
    void markGroups(const Position& p)
    {
        const Record* sectionRow = p.sectionRow;
        const int object = numberOf(sectionRow, "obj_id");
        const int project = numberOf(sectionRow, "proj_id");
        if (p.section != m_lastSection) {
            m_run.progress(sectionProgress + QString::number(p.section));
            shareSection(p.section, object, project, sectionRow);
            m_changes.push_back({abfrage.grp8, 1});
            m_changes.push_back({abfrage.num1, numberOf(sectionRow, "dl_id")});
            m_changes.push_back({abfrage.sum1, amountOf(sectionRow, "hstk")});
            m_changes.push_back({abfrage.text3, areaWord(numberOf(sectionRow, "bereich"))});
            m_changes.push_back(
                {abfrage.text4, monumentTitle(m_states, numberOf(sectionRow, "bula_id"))});
        }
        if (object != m_lastObject)
            m_changes.push_back({abfrage.grp6, 1});
        if (project != m_lastProject)
            m_changes.push_back({abfrage.grp7, 1});
        m_lastSection = p.section;
        m_lastObject = object;
        m_lastProject = project;
    }

    void shareSection(int section, int object, int project, const Record* sectionRow)
    {
        const QString parish = textOf(sectionRow, "ebene4"),
                      objectType = textOf(sectionRow, "objart");
        auto objectText = m_objectTexts.constFind(object);
        if (objectText == m_objectTexts.constEnd())
            objectText = m_objectTexts.insert(object, parish + QStringLiteral(" - ")
                                                          + textOf(sectionRow, "wopla")
                                                          + QStringLiteral(" - ") + objectType);
        m_shared = m_blank.with({
            {abfrage.ba_id, section},
            {abfrage.grp1, numberOf(sectionRow, "sb_id")},
            {abfrage.grptxt1, orElse(textOf(sectionRow, "sb"), QStringLiteral("SB: ??"))},
            {abfrage.grp2, object},
            {abfrage.grptxt2, *objectText},
            {abfrage.grp3, project},
            {abfrage.grptxt3, textOf(sectionRow, "ma")},
            {abfrage.grp4, section},
            {abfrage.grptxt4, orElse(textOf(sectionRow, "ba"), QStringLiteral("BA: ??"))},
            {abfrage.text1, parish},
            {abfrage.text2, objectType},
        });
        m_clerkText = m_shared[abfrage.grptxt1];
        m_clerkId = m_shared[abfrage.grp1];
    }

    /// The profile, and, where it exists, its titles, the budget year and the amounts that the
    /// plan's status counts: approved or reserved, paid, corrected, reserved.
    std::array<Money, 4> addAccount(const Position& p)
    {
        m_changes.push_back({abfrage.num2, p.profile});
        m_yearText.clear();
        m_fmag.clear();
        m_fma.clear();
        std::array<Money, 4> amounts{};
        if (!p.profileRow)
            return amounts;
        auto year = m_yearTexts.constFind(p.year);
        if (year == m_yearTexts.constEnd())
            year = m_yearTexts.insert(
                p.year, asStored(abfrage.text5, "Hhj " + QString::number(p.year) + ":"));
        auto texts = m_profileTexts.constFind(p.profileRow);
        if (texts == m_profileTexts.constEnd())
            texts = m_profileTexts.insert(
                p.profileRow, {asStored(abfrage.text6,
                                        orElse(textOf(p.profileRow, "fmag"), QStringLiteral("??"))),
                               asStored(abfrage.text7, orElse(textOf(p.profileRow, "fma"),
                                                              QStringLiteral("??")))});
        m_yearText = *year;
        m_fmag = texts->fmag;
        m_fma = texts->fma;
        const bool reserved = p.status == 2 && p.reserved;
        const bool approved = p.status >= 3;
        amounts = {approved || reserved ? p.approved : Money(), approved ? p.paid : Money(),
                   approved ? p.corrected : Money(), reserved ? p.approved : Money()};
        m_changes.push_back({abfrage.text5, m_yearText});
        m_changes.push_back({abfrage.text6, m_fmag});
        m_changes.push_back({abfrage.text7, m_fma});
        for (int n = 0; n < 4; ++n) {
            if (amounts[size_t(n)] != Money())
                m_changes.push_back({abfrage.btrg(n + 1), amounts[size_t(n)]});
        }
        return amounts;
    }

    /// The groups of the clerk's name by year and profile, which its rows mostly follow.
    void addToClerkSums(const Position& p, const std::array<Money, 4>& amounts)
    {
        if (m_clerkText != m_groupsClerk) {
            m_clerkGroups.clear();
            m_groupsClerk = m_clerkText;
        }
        ClerkYearSum*& known = m_clerkGroups[{p.profileRow ? p.year : noYear, p.profile}];
        if (!known)
            known = &m_sums
                         .try_emplace({m_clerkText, m_yearText, p.profile},
                                      ClerkYearSum{m_fmag, m_fma, m_clerkId})
                         .first->second;
        ClerkYearSum& sum = *known;
        sum.fmag = std::min(sum.fmag, m_fmag);
        sum.fma = std::min(sum.fma, m_fma);
        sum.clerk = std::min(sum.clerk, m_clerkId);
        for (size_t n = 0; n < 4; ++n)
            sum.amounts[n] += amounts[n];
    }

    static constexpr int noYear = std::numeric_limits<int>::min();

    EvaluationRun& m_run;
    const QHash<int, QString> m_states;
    QHash<const Record*, ProfileTexts> m_profileTexts;
    QHash<int, QString> m_yearTexts;
    QHash<int, QString> m_objectTexts; ///< the parish, place and kind of each object
    const Row m_blank;
    Row m_shared;
    std::vector<FieldValue> m_changes; ///< what each row sets besides the shared values
    QString m_clerkText;
    int m_clerkId = 0;
    int m_lastSection = -1, m_lastObject = -1, m_lastProject = -1;
    QString m_yearText, m_fmag, m_fma; ///< of the last position
    std::vector<Row> m_rows;
    ClerkYearSums m_sums;
    QString m_groupsClerk;
    std::map<std::pair<int, int>, ClerkYearSum*> m_clerkGroups;
};

} // namespace

Result<> auswerteMT4(EvaluationRun& run, const Conditions& page)
{
    run.repId = 303;
    const EvaluationSource source = liveSource(run.data);
    const Predicate selected =
        allOf({baseConditions(run.definition).over(source.columns), page.over(source.columns)});
    std::vector<Position> positions = readPositions(run, source, selected);
    const std::unique_ptr<Lookup> sections =
        sectionsOf(run.data, positions, source,
                   {"sb_id", "sb", "obj_id", "ebene4", "wopla", "objart", "proj_id", "ma", "ba",
                    "dl_id", "hstk", "bereich", "bula_id", "kat_id"});
    const Lookup profiles(run.data, profilesWithTitles(), db::ktoprofil.lfdnr, source,
                          {"fmag", "fma"});
    keepThoseWithAProject(positions, *sections, profiles);
    sortPositions(positions);

    DetailRows rows(run);
    rows.reserve(positions.size());
    for (const Position& p : positions)
        rows.add(p);
    const bool isEmpty = rows.rows().empty();
    summenAwt4(run.local(), rows.sums());
    addResultRows(run.workspace, std::move(rows.rows()));
    if (isEmpty)
        return refuse("Kein Abfrageergebnis ermittelt! Überprüfen Sie Ihre Einstellungen.");
    return {};
}

void summenAwt4(Store& local, const ClerkYearSums& groups)
{
    using db::abfrgsum;
    local.dropTable(abfrgsum);
    local.createTable(abfrgsum);
    // In the order of the keys, as SQL groups them, which the German order below keeps for ties.
    std::vector<Row> rows;
    rows.reserve(groups.size());
    const Row blank(abfrgsum);
    for (const auto& [key, sums] : groups) {
        const auto& [clerk, year, profile] = key;
        rows.push_back(blank.with({{abfrgsum.kriterium, clerk},
                                   {abfrgsum.hhj, year},
                                   {abfrgsum.kpid, profile},
                                   {abfrgsum.fmag, sums.fmag},
                                   {abfrgsum.fma, sums.fma},
                                   {abfrgsum.kritid, sums.clerk},
                                   {abfrgsum.btrg1, sums.amounts[0]},
                                   {abfrgsum.btrg2, sums.amounts[1]},
                                   {abfrgsum.btrg3, sums.amounts[2]},
                                   {abfrgsum.btrg4, sums.amounts[3]}}));
    }
    sortGerman<Row>(rows, [](const Row& r) {
        return GermanKey{r[abfrgsum.kriterium], r[abfrgsum.hhj], r[abfrgsum.fmag], r[abfrgsum.fma]};
    });
    local.insertAll(abfrgsum, rows);
}

} // namespace fondara
