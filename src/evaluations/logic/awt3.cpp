// Type 3, the alpha list: a row for each section with an amount for each group account, then the
// sums of each budget year and profile.

#include "evaluations/logic/evaluation.h"
#include "evaluations/logic/list_shared.h"
#include "evaluations/logic/result_table.h"

#include "accounts/tables/account.h"
#include "evaluations/tables/result_table.h"
#include "evaluations/tables/work_tables.h"
#include "shell/logic/lookups.h"
#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"

#include <cstdint>
#include <unordered_map>

namespace fondara {

namespace {

using db::abfrage;
using namespace list_records;

struct SectionSums
{
    std::array<Money, db::Abfrage::amountCount> amounts{};
    int firstYear = 0;
    QDate approvedOn;
};

/// Everything that the list sums: per section, per budget year and profile, and per section and
/// profile, by a key that sorts as the pair does.
struct Sums
{
    std::unordered_map<int, SectionSums> bySection;
    std::map<std::pair<int, int>, std::pair<Money, Money>> byYear;
    std::vector<std::pair<std::uint64_t, Money>> byProfile;
};

std::uint64_t pairKey(int section, int profile)
{
    return (std::uint64_t(std::uint32_t(section) ^ 0x80000000u) << 32)
           | (std::uint32_t(profile) ^ 0x80000000u);
}

void createSumTables(Store& local)
{
    for (const Table* table :
         {static_cast<const Table*>(&db::asumawt3), static_cast<const Table*>(&db::sumuk)}) {
        local.dropTable(*table);
        local.createTable(*table);
    }
}

/// One pass over the selected positions yields every sum: nearly each position is a budget year
/// and profile of its own, so that the engine would sort them all to group them. The approval
/// date is that of a section's first row, which is one of its first budget year. `columnOf` gives
/// the amount column of each profile that belongs to one of the accounts.
Sums sumPositions(EvaluationRun& run, const EvaluationSource& source, const Predicate& selected,
                  const std::unordered_map<int, size_t>& columnOf)
{
    const Expr<Money> counted = choose(source.isBinding(), source.net(), Money());
    Sums sums;
    run.data.eachRecord(
        source.rows.where(selected),
        {source["ba_id"], source["hhj_id"], source["kp_id"], source["fpdatum"], counted,
         source["betrag5"]},
        [&](const std::vector<Value>& record) {
            const int section = record[0].as<int>(), year = record[1].as<int>(),
                      profile = record[2].as<int>();
            const QDate approvedDate = record[3].as<QDate>();
            const Money approved = record[4].as<Money>(), paid = record[5].as<Money>();
            const auto [known, isNew] = sums.bySection.try_emplace(section);
            SectionSums& ofSection = known->second;
            if (isNew || year < ofSection.firstYear) {
                ofSection.firstYear = year;
                ofSection.approvedOn = approvedDate;
            } else if (year == ofSection.firstYear && approvedDate.isValid()
                       && (!ofSection.approvedOn.isValid()
                           || approvedDate < ofSection.approvedOn)) {
                ofSection.approvedOn = approvedDate;
            }
            if (const auto column = columnOf.find(profile); column != columnOf.end())
                ofSection.amounts[column->second] += approved;
            auto& [yearApproved, yearPaid] = sums.byYear[{year, profile}];
            yearApproved += approved;
            yearPaid += paid;
            sums.byProfile.emplace_back(pairKey(section, profile), approved);
        });
    return sums;
}

using Section = std::pair<int, const Record*>;

/// The sections' texts, read once for each section, and the sections by place and parish.
std::vector<Section> sectionsInOrder(const Lookup& details,
                                     const std::unordered_map<int, SectionSums>& bySection)
{
    std::vector<Section> sections;
    sections.reserve(bySection.size());
    for (const auto& entry : bySection)
        sections.emplace_back(entry.first, details.find(entry.first));
    sortGerman<Section>(sections, [](const Section& s) {
        return GermanKey{textOf(s.second, "wopla"), textOf(s.second, "ebene4"), s.first};
    });
    return sections;
}

std::unique_ptr<Lookup> readSections(EvaluationRun& run, const EvaluationSource& source,
                                     const std::unordered_map<int, SectionSums>& bySection)
{
    std::vector<Value> sectionIds;
    sectionIds.reserve(bySection.size());
    for (const auto& entry : bySection)
        sectionIds.emplace_back(entry.first);
    return std::make_unique<Lookup>(
        run.data, sectionsWithDetails().where(isOneOf(db::bgabschnitte.lfdnr, sectionIds)),
        db::bgabschnitte.lfdnr, source,
        std::vector<const char*>{"obj_id", "geb_id", "gkat_id", "ebene3", "ebene4", "wopla",
                                 "objart", "objsb", "bula_id", "sb_id", "dl_id", "ba", "bereich",
                                 "projekt", "basta"});
}

/// A row for each section, with the texts of its first row and its amounts in the columns of the
/// accounts.
std::vector<Row> sectionRows(EvaluationRun& run, const std::vector<Section>& sections,
                             const Sums& sums, size_t accountCount)
{
    const QHash<int, QString> states = titlesOf(run.data, db::lib_bula.titel);
    const QHash<int, QString> clerks = titlesOf(run.data, db::sachbear.bezeich_sb);
    BuildingTexts buildings;
    const QString noLevel3 = "Ebene3 ??", noLevel4 = "Ebene4 ??", noPlace = "Standort ??",
                  noProject = "Projekt ??", noClerk = "??";
    std::vector<Row> rows;
    rows.reserve(sections.size() + sums.byYear.size());
    for (const auto& [id, section] : sections) {
        run.progress(sectionProgress + QString::number(id));
        const SectionSums& ofSection = sums.bySection.at(id);
        Row row = run.newResultRow();
        row.reserve(16 + accountCount); // what is set below, and the key
        row.set(abfrage.ba_id, id);
        row.set(abfrage.geb_id, numberOf(section, "geb_id"));
        row.set(abfrage.gkat_id, numberOf(section, "gkat_id"));
        row.set(abfrage.grptxt1, orElse(textOf(section, "ebene3"), noLevel3));
        row.set(abfrage.grptxt2, orElse(textOf(section, "ebene4"), noLevel4));
        row.set(abfrage.text1, orElse(textOf(section, "wopla"), noPlace));
        row.set(abfrage.text2, buildings.of(section));
        row.set(abfrage.text3, monumentTitle(states, numberOf(section, "bula_id")));
        row.set(abfrage.text4, clerks.value(numberOf(section, "sb_id"), noClerk));
        row.set(abfrage.text5, textOf(section, "ba"));
        row.set(abfrage.text6, areaWord(numberOf(section, "bereich")));
        row.set(abfrage.text7, orElse(textOf(section, "projekt"), noProject));
        row.set(abfrage.text8, statusLetter(numberOf(section, "basta")));
        row.set(abfrage.datum1, ofSection.approvedOn);
        row.set(abfrage.num1, numberOf(section, "dl_id"));
        for (size_t n = 0; n < accountCount; ++n)
            row.set(abfrage.btrg(int(n) + 1), ofSection.amounts[n]);
        rows.push_back(std::move(row));
    }
    return rows;
}

/// The sums per budget year and account profile, with the profile's titles.
void writeYearSums(Store& local, const Sums& sums, const std::map<int, Row>& profiles)
{
    std::vector<Row> yearSums;
    for (const auto& [key, amounts] : sums.byYear) {
        const auto [year, profile] = key;
        Row row(db::asumawt3);
        row.set(db::asumawt3.hhj, year);
        row.set(db::asumawt3.kp, profile);
        if (const auto found = profiles.find(profile); found != profiles.end()) {
            row.set(db::asumawt3.fmagid, found->second[db::ktoprofil.fmag_id]);
            row.set(db::asumawt3.fmag, found->second[db::vktoprofil.titel_a]);
            row.set(db::asumawt3.fma, found->second[db::vktoprofil.titel_b]);
        }
        row.set(db::asumawt3.betrag1, amounts.first);
        row.set(db::asumawt3.betrag2, amounts.second);
        yearSums.push_back(std::move(row));
    }
    local.insertAll(db::asumawt3, std::move(yearSums));
}

/// The sums per section and account profile, in the order of section and profile, one row for
/// each pair.
void writeSectionSums(Store& local, Sums& sums)
{
    std::vector<std::pair<std::uint64_t, Money>>& byProfile = sums.byProfile;
    std::ranges::sort(byProfile, {}, &std::pair<std::uint64_t, Money>::first);
    std::vector<Row> sectionSums;
    for (size_t n = 0; n < byProfile.size();) {
        const std::uint64_t key = byProfile[n].first;
        Money approved;
        for (; n < byProfile.size() && byProfile[n].first == key; ++n)
            approved += byProfile[n].second;
        Row row(db::sumuk);
        row.set(db::sumuk.ba, int(std::uint32_t(key >> 32) ^ 0x80000000u));
        row.set(db::sumuk.kp, int(std::uint32_t(key) ^ 0x80000000u));
        row.set(db::sumuk.betrag1, approved);
        sectionSums.push_back(std::move(row));
    }
    local.insertAll(db::sumuk, std::move(sectionSums));
}

/// The sum rows of the budget years and profiles that have an approved amount, in the order of
/// their table.
void appendSumRows(EvaluationRun& run, Store& local, std::vector<Row>& rows)
{
    for (const Row& sums : local.rows(db::asumawt3, db::asumawt3.betrag1 > Money())) {
        Row row = run.newResultRow();
        row.set(abfrage.summe, true);
        row.set(abfrage.grp1, sums[db::asumawt3.fmagid]);
        row.set(abfrage.num1, sums[db::asumawt3.hhj]);
        row.set(abfrage.num2, sums[db::asumawt3.kp]);
        row.set(abfrage.text1, sums[db::asumawt3.fmag]);
        row.set(abfrage.text2, sums[db::asumawt3.fma]);
        row.set(abfrage.btrg(1), sums[db::asumawt3.betrag1]);
        row.set(abfrage.btrg(2), sums[db::asumawt3.betrag2]);
        rows.push_back(std::move(row));
    }
}

} // namespace

Result<> auswerteMT3(EvaluationRun& run, const Conditions& page)
{
    run.repId = 302;
    Store& local = run.local();
    createSumTables(local);
    const EvaluationSource source = liveSource(run.data);
    const Predicate selected =
        allOf({baseConditions(run.definition).over(source.columns), page.over(source.columns)});
    const std::vector<int> accounts = accountIds(groupAccounts(run), db::Abfrage::amountCount);
    // The profiles, and the amount column of each that belongs to one of the accounts.
    std::map<int, Row> profiles;
    std::unordered_map<int, size_t> columnOf;
    for (const Row& profile : run.data.rows(db::vktoprofil, run.selection)) {
        const auto column = std::ranges::find(accounts, profile[db::ktoprofil.fmag_id]);
        if (column != accounts.end())
            columnOf.emplace(profile.key(), size_t(column - accounts.begin()));
        profiles.emplace(profile.key(), profile);
    }

    Sums sums = sumPositions(run, source, selected, columnOf);
    if (sums.bySection.empty())
        return refuse(nullResult);
    const std::unique_ptr<Lookup> details = readSections(run, source, sums.bySection);
    std::vector<Row> rows =
        sectionRows(run, sectionsInOrder(*details, sums.bySection), sums, accounts.size());
    writeYearSums(local, sums, profiles);
    writeSectionSums(local, sums);
    appendSumRows(run, local, rows);
    addResultRows(run.workspace, std::move(rows));
    return {};
}

} // namespace fondara
