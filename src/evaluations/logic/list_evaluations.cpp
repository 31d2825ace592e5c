#include "evaluations/logic/evaluation.h"

#include "evaluations/logic/list_records.h"
#include "evaluations/logic/result_table.h"

#include "accounts/tables/account.h"
#include "evaluations/tables/result_table.h"
#include "evaluations/tables/work_tables.h"
#include "projects/tables/sections.h"
#include "shell/logic/lookups.h"
#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace fondara {

namespace {

using db::abfrage;
using namespace list_records;

const QString sectionProgress = "Datenermittlung für Bauabschnitt ";

/// The text of each object that a section names, made once for all the sections and projects that
/// share the object.
class BuildingTexts
{
public:
    QString of(const Record* section)
    {
        const int object = numberOf(section, "obj_id");
        const auto known = m_made.constFind(object);
        if (known != m_made.constEnd())
            return *known;
        return *m_made.insert(
            object, buildingText(numberOf(section, "geb_id"), numberOf(section, "gkat_id"),
                                 textOf(section, "objart"), textOf(section, "objsb")));
    }

private:
    QHash<int, QString> m_made;
};

} // namespace

Result<> auswerteMT3(EvaluationRun& run, const Conditions& page)
{
    run.repId = 302;
    Store& local = run.local();
    for (const Table* table :
         {static_cast<const Table*>(&db::asumawt3), static_cast<const Table*>(&db::sumuk)}) {
        local.dropTable(*table);
        local.createTable(*table);
    }
    const EvaluationSource source = liveSource(run.data);
    const Predicate selected =
        allOf({baseConditions(run.definition).over(source.columns), page.over(source.columns)});
    const Expr<Money> counted = choose(source.isBinding(), source.net(), Money());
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

    // One pass over the selected positions yields every sum: nearly each position is a budget
    // year and profile of its own, so that the engine would sort them all to group them. The
    // approval date is that of a section's first row, which is one of its first budget year.
    struct SectionSums
    {
        std::array<Money, db::Abfrage::amountCount> amounts{};
        int firstYear = 0;
        QDate approvedOn;
    };
    std::unordered_map<int, SectionSums> bySectionId;
    std::map<std::pair<int, int>, std::pair<Money, Money>> byYear;
    // Per section and profile, by a key that sorts as the pair does.
    const auto pairKey = [](int section, int profile) {
        return (std::uint64_t(std::uint32_t(section) ^ 0x80000000u) << 32)
               | (std::uint32_t(profile) ^ 0x80000000u);
    };
    std::vector<std::pair<std::uint64_t, Money>> byProfile;
    run.data.eachRecord(
        source.rows.where(selected),
        {source["ba_id"], source["hhj_id"], source["kp_id"], source["fpdatum"], counted,
         source["betrag5"]},
        [&](const std::vector<Value>& record) {
            const int section = record[0].as<int>(), year = record[1].as<int>(),
                      profile = record[2].as<int>();
            const QDate approvedDate = record[3].as<QDate>();
            const Money approved = record[4].as<Money>(), paid = record[5].as<Money>();
            const auto [known, isNew] = bySectionId.try_emplace(section);
            SectionSums& sums = known->second;
            if (isNew || year < sums.firstYear) {
                sums.firstYear = year;
                sums.approvedOn = approvedDate;
            } else if (year == sums.firstYear && approvedDate.isValid()
                       && (!sums.approvedOn.isValid() || approvedDate < sums.approvedOn)) {
                sums.approvedOn = approvedDate;
            }
            if (const auto column = columnOf.find(profile); column != columnOf.end())
                sums.amounts[column->second] += approved;
            auto& [yearApproved, yearPaid] = byYear[{year, profile}];
            yearApproved += approved;
            yearPaid += paid;
            byProfile.emplace_back(pairKey(section, profile), approved);
        });
    if (bySectionId.empty())
        return refuse(nullResult);

    // The sections' texts, read once for each section.
    std::vector<Value> sectionIds;
    sectionIds.reserve(bySectionId.size());
    for (const auto& entry : bySectionId)
        sectionIds.emplace_back(entry.first);
    const Lookup details(
        run.data, sectionsWithDetails().where(isOneOf(db::bgabschnitte.lfdnr, sectionIds)),
        db::bgabschnitte.lfdnr, source,
        {"obj_id", "geb_id", "gkat_id", "ebene3", "ebene4", "wopla", "objart", "objsb", "bula_id",
         "sb_id", "dl_id", "ba", "bereich", "projekt", "basta"});
    std::vector<std::pair<int, const Record*>> sections;
    sections.reserve(bySectionId.size());
    for (const auto& entry : bySectionId)
        sections.emplace_back(entry.first, details.find(entry.first));
    using Section = std::pair<int, const Record*>;
    sortGerman<Section>(sections, [](const Section& s) {
        return GermanKey{textOf(s.second, "wopla"), textOf(s.second, "ebene4"), s.first};
    });

    const QHash<int, QString> states = titlesOf(run.data, db::lib_bula.titel);
    const QHash<int, QString> clerks = titlesOf(run.data, db::sachbear.bezeich_sb);
    BuildingTexts buildings;
    const QString noLevel3 = "Ebene3 ??", noLevel4 = "Ebene4 ??", noPlace = "Standort ??",
                  noProject = "Projekt ??", noClerk = "??";
    std::vector<Row> rows;
    rows.reserve(sections.size() + byYear.size());
    const QString progressText = "Datenermittlung für Bauabschnitt ";
    for (const auto& [id, section] : sections) {
        run.progress(progressText + QString::number(id));
        const SectionSums& sums = bySectionId.at(id);
        Row row = run.newResultRow();
        row.reserve(16 + accounts.size()); // what is set below, and the key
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
        row.set(abfrage.datum1, sums.approvedOn);
        row.set(abfrage.num1, numberOf(section, "dl_id"));
        for (size_t n = 0; n < accounts.size(); ++n)
            row.set(abfrage.btrg(int(n) + 1), sums.amounts[n]);
        rows.push_back(std::move(row));
    }

    // Sums per budget year and account profile, and per section and account profile.
    std::vector<Row> yearSums;
    for (const auto& [key, amounts] : byYear) {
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

    // In the order of section and profile, one row for each pair.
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
    addResultRows(run.workspace, std::move(rows));
    return {};
}

namespace {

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

/// The German rank of each record that `items` name through `recordOf`, by the keys of the
/// record, given to the items through `rankOf`; a missing record ranks as one whose texts are
/// empty.
template<class Item>
void rankShared(std::vector<Item>& items, const Record* Item::*recordOf, int Item::*rankOf,
                std::function<GermanKey(const Record* const&)> keys)
{
    std::unordered_map<const Record*, size_t> placeOf;
    std::vector<const Record*> records;
    std::vector<size_t> places;
    places.reserve(items.size());
    for (const Item& item : items) {
        const auto [place, isNew] = placeOf.try_emplace(item.*recordOf, records.size());
        if (isNew)
            records.push_back(item.*recordOf);
        places.push_back(place->second);
    }
    const std::vector<int> ranks = germanRanks<const Record*>(records, std::move(keys));
    for (size_t n = 0; n < items.size(); ++n)
        items[n].*rankOf = ranks[places[n]];
}

/// Every section that `items` name, with what `sectionsWithDetails` joins to it, read once.
template<class Item>
std::unique_ptr<Lookup> sectionsOf(Store& store, const std::vector<Item>& items,
                                   const EvaluationSource& source,
                                   const std::vector<const char*>& names)
{
    std::vector<int> sections;
    sections.reserve(items.size());
    for (const Item& item : items)
        sections.push_back(item.section);
    // Sorted as numbers, which is quicker than as the values that the condition sorts them by.
    std::ranges::sort(sections);
    const auto [end, last] = std::ranges::unique(sections);
    sections.erase(end, last);
    std::vector<Value> keys(sections.begin(), sections.end());
    return std::make_unique<Lookup>(
        store, sectionsWithDetails().where(isOneOf(db::bgabschnitte.lfdnr, std::move(keys))),
        db::bgabschnitte.lfdnr, source, names);
}

/// A text as `field` holds it once set.
QString asStored(const Field& field, const QString& text)
{
    return field.fitted(Value(text)).as<QString>();
}

} // namespace

Result<> auswerteMT4(EvaluationRun& run, const Conditions& page)
{
    run.repId = 303;
    const EvaluationSource source = liveSource(run.data);
    const Predicate selected =
        allOf({baseConditions(run.definition).over(source.columns), page.over(source.columns)});
    // The positions carry only their own values; their sections' and profiles' texts are looked
    // up, and a position whose section has no project (no "kat_id") is left out.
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
    const std::unique_ptr<Lookup> sections =
        sectionsOf(run.data, positions, source,
                   {"sb_id", "sb", "obj_id", "ebene4", "wopla", "objart", "proj_id", "ma", "ba",
                    "dl_id", "hstk", "bereich", "bula_id", "kat_id"});
    const Lookup profiles(run.data, profilesWithTitles(), db::ktoprofil.lfdnr, source,
                          {"fmag", "fma"});
    std::erase_if(positions, [&](Position& p) {
        p.sectionRow = sections->find(p.section);
        p.profileRow = profiles.find(p.profile);
        return !p.sectionRow || p.sectionRow->isNull("kat_id");
    });
    // By clerk, place, parish and project of the section, the section, the budget year and the
    // profile's titles; the profile and the position then decide, as reading them in that order
    // would.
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

    const QHash<int, QString> states = titlesOf(run.data, db::lib_bula.titel);
    // The texts of a profile and of a budget year, as the rows store them, made once for each.
    struct ProfileTexts
    {
        QString fmag, fma;
    };
    QHash<const Record*, ProfileTexts> profileTexts;
    QHash<int, QString> yearTexts;
    // The parish, place and kind of each object, made once for all its sections.
    QHash<int, QString> objectTexts;
    ClerkYearSums sums;
    QString groupsClerk;
    std::map<std::pair<int, int>, ClerkYearSum*> clerkGroups;
    const int noYear = std::numeric_limits<int>::min();
    std::vector<Row> rows;
    rows.reserve(positions.size());
    // What a section's rows share, set once for each section, whose rows follow each other.
    const Row blank = run.newResultRow();
    Row shared = blank;
    // What each row sets besides, set at once.
    std::vector<FieldValue> changes;
    QString clerkText;
    int clerkId = 0;
    int lastSection = -1, lastObject = -1, lastProject = -1;
    for (const Position& p : positions) {
        const Record* sectionRow = p.sectionRow;
        const int section = p.section;
        const int object = numberOf(sectionRow, "obj_id");
        const int project = numberOf(sectionRow, "proj_id");
        const bool isNewSection = section != lastSection;
        if (isNewSection) {
            run.progress(sectionProgress + QString::number(section));
            const QString parish = textOf(sectionRow, "ebene4"),
                          objectType = textOf(sectionRow, "objart");
            auto objectText = objectTexts.constFind(object);
            if (objectText == objectTexts.constEnd())
                objectText = objectTexts.insert(object, parish + QStringLiteral(" - ")
                                                            + textOf(sectionRow, "wopla")
                                                            + QStringLiteral(" - ") + objectType);
            shared = blank.with({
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
            clerkText = shared[abfrage.grptxt1];
            clerkId = shared[abfrage.grp1];
        }
        changes.clear();
        if (isNewSection) {
            changes.push_back({abfrage.grp8, 1});
            changes.push_back({abfrage.num1, numberOf(sectionRow, "dl_id")});
            changes.push_back({abfrage.sum1, amountOf(sectionRow, "hstk")});
            changes.push_back({abfrage.text3, areaWord(numberOf(sectionRow, "bereich"))});
            changes.push_back(
                {abfrage.text4, monumentTitle(states, numberOf(sectionRow, "bula_id"))});
        }
        if (object != lastObject)
            changes.push_back({abfrage.grp6, 1});
        if (project != lastProject)
            changes.push_back({abfrage.grp7, 1});
        lastSection = section;
        lastObject = object;
        lastProject = project;
        changes.push_back({abfrage.num2, p.profile});
        QString yearText, fmag, fma;
        std::array<Money, 4> amounts{};
        if (p.profileRow) {
            auto year = yearTexts.constFind(p.year);
            if (year == yearTexts.constEnd())
                year = yearTexts.insert(
                    p.year, asStored(abfrage.text5, "Hhj " + QString::number(p.year) + ":"));
            auto texts = profileTexts.constFind(p.profileRow);
            if (texts == profileTexts.constEnd())
                texts = profileTexts.insert(
                    p.profileRow, {asStored(abfrage.text6, orElse(textOf(p.profileRow, "fmag"),
                                                                  QStringLiteral("??"))),
                                   asStored(abfrage.text7, orElse(textOf(p.profileRow, "fma"),
                                                                  QStringLiteral("??")))});
            yearText = *year;
            fmag = texts->fmag;
            fma = texts->fma;
            const bool reserved = p.status == 2 && p.reserved;
            const bool approved = p.status >= 3;
            amounts = {approved || reserved ? p.approved : Money(), approved ? p.paid : Money(),
                       approved ? p.corrected : Money(), reserved ? p.approved : Money()};
            changes.push_back({abfrage.text5, yearText});
            changes.push_back({abfrage.text6, fmag});
            changes.push_back({abfrage.text7, fma});
            for (int n = 0; n < 4; ++n) {
                if (amounts[size_t(n)] != Money())
                    changes.push_back({abfrage.btrg(n + 1), amounts[size_t(n)]});
            }
        }
        rows.push_back(shared.with(changes));

        // The groups of the clerk's name by year and profile, which its rows mostly follow.
        if (clerkText != groupsClerk) {
            clerkGroups.clear();
            groupsClerk = clerkText;
        }
        ClerkYearSum*& known = clerkGroups[{p.profileRow ? p.year : noYear, p.profile}];
        if (!known)
            known = &sums.try_emplace({clerkText, yearText, p.profile},
                                      ClerkYearSum{fmag, fma, clerkId})
                         .first->second;
        ClerkYearSum& sum = *known;
        sum.fmag = std::min(sum.fmag, fmag);
        sum.fma = std::min(sum.fma, fma);
        sum.clerk = std::min(sum.clerk, clerkId);
        for (size_t n = 0; n < 4; ++n)
            sum.amounts[n] += amounts[n];
    }
    const bool isEmpty = rows.empty();
    summenAwt4(run.local(), sums);
    addResultRows(run.workspace, std::move(rows));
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

Result<> auswerteMT5(EvaluationRun& run, const Conditions& page)
{
    run.repId = 304;
    const EvaluationSource source = liveSource(run.data);
    const Predicate selected =
        allOf({baseConditions(run.definition).over(source.columns), page.over(source.columns)});

    // One pass over the selected positions sums them per project and profile, and per project
    // and group account, to which a profile belongs; most positions are a project's profile of
    // their own, so that the engine would sort them all to group them. The head of a project is
    // its lowest section.
    const std::vector<Row> profiles = run.data.rows(db::vktoprofil, run.selection);
    std::unordered_map<int, int> accountOf;
    for (const Row& profile : profiles)
        accountOf.emplace(profile.key(), profile[db::ktoprofil.fmag_id]);
    std::unordered_map<int, int> firstSections;
    std::map<std::pair<int, int>, Money> byAccount, byProfile;
    run.data.eachRecord(
        source.rows.where(selected),
        {source["proj_id"], source["ba_id"], source["kp_id"], source.net()},
        [&](const std::vector<Value>& record) {
            const int id = record[0].as<int>(), section = record[1].as<int>(),
                      profile = record[2].as<int>();
            const Money amount = record[3].as<Money>();
            const auto [first, isNew] = firstSections.try_emplace(id, section);
            if (!isNew && section < first->second)
                first->second = section;
            byProfile[{id, profile}] += amount;
            // A profile that is gone belongs to no account.
            const auto account = accountOf.find(profile);
            byAccount[{id, account == accountOf.end() ? 0 : account->second}] += amount;
        });

    // The texts of the heads' sections, read once for each.
    std::vector<Value> headSections;
    headSections.reserve(firstSections.size());
    for (const auto& entry : firstSections)
        headSections.emplace_back(entry.second);
    const Lookup details(
        run.data,
        sectionsWithDetails().where(isOneOf(db::bgabschnitte.lfdnr, std::move(headSections))),
        db::bgabschnitte.lfdnr, source,
        {"obj_id", "ebene3", "wopla", "ebene4", "dl_id", "geb_id", "gkat_id", "objart", "objsb",
         "sb", "ba", "bereich", "bula_id", "hstk", "projekt"});
    using Head = std::pair<int, const Record*>;
    std::vector<Head> heads;
    heads.reserve(firstSections.size());
    for (const auto& [id, section] : firstSections)
        heads.emplace_back(id, details.find(section));
    sortGerman<Head>(heads, [](const Head& h) {
        return GermanKey{textOf(h.second, "wopla"), textOf(h.second, "ebene4"), h.first};
    });

    // The accounts of the columns: a split group account by its profiles.
    struct Account
    {
        int fmagId;
        int kpId; ///< 0 for the whole group account
        QString caption;
    };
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

    const QHash<int, QString> states = titlesOf(run.data, db::lib_bula.titel);
    std::vector<Row> rows;
    const auto setAccount = [](Row& row, const Account& account, Money amount, Money running) {
        row.set(abfrage.btrg(1), amount);
        row.set(abfrage.btrg(2), running);
        row.set(abfrage.num2, account.fmagId);
        row.set(abfrage.num3, account.kpId);
        row.set(abfrage.text7, account.caption);
    };
    BuildingTexts buildings;
    const QString progressText = "Datenermittlung für Projekt ";
    for (const auto& [id, head] : heads) {
        run.progress(progressText + QString::number(id));
        Row row = run.newResultRow();
        row.reserve(21); // what is set below, an account, and the key
        row.set(abfrage.grp1, 1);
        row.set(abfrage.grp2, 1);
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
        const size_t headAt = rows.size();
        rows.push_back(std::move(row));
        Money running;
        bool headHasAccount = false;
        for (const Account& account : columns) {
            const auto& sums = account.kpId ? byProfile : byAccount;
            const auto found = sums.find({id, account.kpId ? account.kpId : account.fmagId});
            const Money amount = found == sums.end() ? Money() : found->second;
            if (amount <= Money())
                continue;
            running += amount;
            if (!headHasAccount) {
                setAccount(rows[headAt], account, amount, running);
                headHasAccount = true;
            } else {
                Row further = run.newResultRow();
                further.reserve(8); // the account, the marks and the key
                further.set(abfrage.grp1, 1);
                setAccount(further, account, amount, running);
                rows.push_back(std::move(further));
            }
        }
        rows.back().set(abfrage.summe, true);
    }
    if (rows.empty())
        return refuse(nullResult);

    // The closing block distributes the total over the accounts, as the rows of the projects give
    // it.
    std::map<std::pair<int, int>, Money> totals;
    for (const Row& row : rows) {
        if (row[abfrage.grp1] == 1)
            totals[{row[abfrage.num2], row[abfrage.num3]}] += row[abfrage.btrg(1)];
    }
    addResultRows(run.workspace, std::move(rows));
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
    addResultRows(run.workspace, std::move(closing));
    return {};
}

namespace {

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
    // The sums per profile, year and section. Nearly every group holds a single position, so that
    // the engine's grouping would sort the positions only to hand on as many rows: they are summed
    // here as they come.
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
    // By the profile's titles, the budget year, the section's place, parish and category and the
    // section, then the profile.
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

    const QHash<int, QString> states = titlesOf(run.data, db::lib_bula.titel);
    const std::array<QString, 3> areas = {areaWord(1), areaWord(2), areaWord(3)};
    // What the rows of a section share, made once for each section.
    QHash<const Record*, Row> sectionRows;
    BuildingTexts buildings;
    const Row blank = run.newResultRow();
    const auto sharedOf = [&](const Record* section) -> const Row& {
        const auto known = sectionRows.constFind(section);
        if (known != sectionRows.constEnd())
            return *known;
        return *sectionRows.insert(
            section,
            blank.with({
                {abfrage.geb_id, numberOf(section, "geb_id")},
                {abfrage.gkat_id, numberOf(section, "gkat_id")},
                {abfrage.grptxt3, orElse(textOf(section, "ebene3"), QStringLiteral("Ebene3 ??"))},
                {abfrage.grptxt4, orElse(textOf(section, "ebene4"), QStringLiteral("Ebene4 ??"))},
                {abfrage.text1, orElse(textOf(section, "wopla"), QStringLiteral("Standort ??"))},
                {abfrage.text2, buildings.of(section)},
                {abfrage.text3, monumentTitle(states, numberOf(section, "bula_id"))},
                {abfrage.text4, orElse(textOf(section, "projekt"), QStringLiteral("Projekt ??"))},
                {abfrage.num2, numberOf(section, "dl_id")},
                {abfrage.text5, textOf(section, "ba")},
                {abfrage.text6, areas[size_t(std::clamp(numberOf(section, "bereich"), 1, 3) - 1)]},
                {abfrage.sum1, amountOf(section, "hstk")},
                {abfrage.text7, textOf(section, "sb")},
            }));
    };
    // The titles of a profile, made once for each.
    QHash<const Record*, std::pair<QString, QString>> profileTexts;
    std::vector<Row> rows;
    rows.reserve(groups.size());
    // Each section is shown when it is first met; the rows of a profile and year meet nearly a
    // section in each, which would show as many texts as rows.
    std::unordered_set<int> shown;
    for (const ProfileYearSection& g : groups) {
        if (shown.insert(g.section).second)
            run.progress(sectionProgress + QString::number(g.section));
        auto titles = profileTexts.constFind(g.profileRow);
        if (titles == profileTexts.constEnd())
            titles = profileTexts.insert(
                g.profileRow, {orElse(textOf(g.profileRow, "fmag"), QStringLiteral("GK?")),
                               orElse(textOf(g.profileRow, "fma"), QStringLiteral("UK?"))});
        // An empty amount leaves the field as empty as the shared row has it.
        rows.push_back(sharedOf(g.sectionRow)
                           .with({{abfrage.grp1, g.profile},
                                  {abfrage.ba_id, g.section},
                                  {abfrage.num1, g.year},
                                  {abfrage.grptxt1, titles->first},
                                  {abfrage.grptxt2, titles->second},
                                  {abfrage.datum1, g.approvedOn},
                                  {abfrage.btrg(1), g.approved},
                                  {abfrage.btrg(2), g.corrected},
                                  {abfrage.btrg(3), g.paid}}));
    }
    if (rows.empty())
        return refuse("Bitte überprüfen Sie Ihre Einstellungen!!");
    addResultRows(run.workspace, std::move(rows));
    return {};
}

} // namespace fondara
