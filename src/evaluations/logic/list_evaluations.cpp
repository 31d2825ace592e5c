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
#include <unordered_map>

namespace fondara {

namespace {

using db::abfrage;
using namespace list_records;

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
    // Made once for each object, whose sections then share it.
    QHash<int, QString> buildings;
    const auto buildingOf = [&](const Record* section) {
        const int object = numberOf(section, "obj_id");
        const auto known = buildings.constFind(object);
        if (known != buildings.constEnd())
            return *known;
        return *buildings.insert(
            object, buildingText(numberOf(section, "geb_id"), numberOf(section, "gkat_id"),
                                 textOf(section, "objart"), textOf(section, "objsb")));
    };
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
        row.set(abfrage.text2, buildingOf(section));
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

Result<> auswerteMT4(EvaluationRun& run, const Conditions& page)
{
    run.repId = 303;
    const EvaluationSource source = liveSource(run.data);
    const Predicate selected = allOf({baseConditions(run.definition).over(source.columns),
                                      page.over(source.columns), !isNull(source["kat_id"])});
    // The positions carry only their own values; their sections' and profiles' texts are looked up.
    const std::vector<QString> names = {"ba_id",   "kp_id",   "hhj_id",   "betrag2",
                                        "betrag5", "betrag6", "fpstatus", "reserviert"};
    std::vector<Term> outputs;
    for (const QString& name : names)
        outputs.push_back(source[name]);
    std::vector<Record> positions = readRecords(
        run.data,
        source.rows.where(selected).orderBy(
            {SortKey(source["kp_id"]), SortKey(source["hhj_id"]), SortKey(source["lfdnr"])}),
        names, outputs);
    const Lookup sections(run.data, sectionsWithDetails(), db::bgabschnitte.lfdnr, source,
                          {"sb_id", "sb", "obj_id", "ebene4", "wopla", "objart", "proj_id", "ma",
                           "ba", "dl_id", "hstk", "bereich", "bula_id"});
    const Lookup profiles(run.data, profilesWithTitles(), db::ktoprofil.lfdnr, source,
                          {"fmag", "fma"});
    std::vector<WithShared> ordered = withShared(positions, sections, profiles);
    sortGerman<WithShared>(ordered, [](const WithShared& p) {
        return GermanKey{textOf(p.section, "sb"),     textOf(p.section, "wopla"),
                         textOf(p.section, "ebene4"), numberOf(p.section, "proj_id"),
                         p.own->number("ba_id"),      p.own->number("hhj_id"),
                         textOf(p.profile, "fmag"),   textOf(p.profile, "fma")};
    });

    const QHash<int, QString> states = titlesOf(run.data, db::lib_bula.titel);
    // Made once for each section, which its rows then share.
    QHash<const Record*, QString> objectTexts;
    const auto objectText = [&](const Record* section) {
        const auto known = objectTexts.constFind(section);
        if (known != objectTexts.constEnd())
            return *known;
        return *objectTexts.insert(section, textOf(section, "ebene4") + " - "
                                                + textOf(section, "wopla") + " - "
                                                + textOf(section, "objart"));
    };
    const QString noClerk = "SB: ??", noSection = "BA: ??", unknown = "??";
    std::vector<Row> rows;
    int lastSection = -1, lastObject = -1, lastProject = -1;
    rows.reserve(ordered.size());
    for (const WithShared& p : ordered) {
        const Record& position = *p.own;
        const Record* sectionRow = p.section;
        const int section = position.number("ba_id");
        const int object = numberOf(sectionRow, "obj_id");
        const int project = numberOf(sectionRow, "proj_id");
        // The text changes with the section, whose rows follow each other.
        if (section != lastSection)
            run.progress("Datenermittlung für Bauabschnitt " + QString::number(section));
        Row row = run.newResultRow();
        row.set(abfrage.ba_id, section);
        row.set(abfrage.grp1, numberOf(sectionRow, "sb_id"));
        row.set(abfrage.grptxt1, orElse(textOf(sectionRow, "sb"), noClerk));
        row.set(abfrage.grp2, object);
        row.set(abfrage.grptxt2, objectText(sectionRow));
        row.set(abfrage.grp3, project);
        row.set(abfrage.grptxt3, textOf(sectionRow, "ma"));
        row.set(abfrage.grp4, section);
        row.set(abfrage.grptxt4, orElse(textOf(sectionRow, "ba"), noSection));
        row.set(abfrage.text1, textOf(sectionRow, "ebene4"));
        row.set(abfrage.text2, textOf(sectionRow, "objart"));
        if (section != lastSection) {
            row.set(abfrage.grp8, 1);
            row.set(abfrage.num1, numberOf(sectionRow, "dl_id"));
            row.set(abfrage.sum1, amountOf(sectionRow, "hstk"));
            row.set(abfrage.text3, areaWord(numberOf(sectionRow, "bereich")));
            row.set(abfrage.text4, monumentTitle(states, numberOf(sectionRow, "bula_id")));
        }
        if (object != lastObject)
            row.set(abfrage.grp6, 1);
        if (project != lastProject)
            row.set(abfrage.grp7, 1);
        lastSection = section;
        lastObject = object;
        lastProject = project;
        row.set(abfrage.num2, position.number("kp_id"));
        if (p.profile) {
            const int status = position.number("fpstatus");
            const bool reserved = status == 2 && position["reserviert"].as<bool>();
            const bool approved = status >= 3;
            const Money resGen = position.amount("betrag2");
            row.set(abfrage.text5, "Hhj " + QString::number(position.number("hhj_id")) + ":");
            row.set(abfrage.text6, orElse(textOf(p.profile, "fmag"), unknown));
            row.set(abfrage.text7, orElse(textOf(p.profile, "fma"), unknown));
            row.set(abfrage.btrg(1), approved || reserved ? resGen : Money());
            row.set(abfrage.btrg(2), approved ? position.amount("betrag5") : Money());
            row.set(abfrage.btrg(3), approved ? position.amount("betrag6") : Money());
            row.set(abfrage.btrg(4), reserved ? resGen : Money());
        }
        rows.push_back(std::move(row));
        p.own->release();
    }
    const bool isEmpty = rows.empty();
    summenAwt4(run.local(), rows);
    addResultRows(run.workspace, std::move(rows));
    if (isEmpty)
        return refuse("Kein Abfrageergebnis ermittelt! Überprüfen Sie Ihre Einstellungen.");
    return {};
}

void summenAwt4(Store& local, std::span<const Row> results)
{
    using db::abfrgsum;
    local.dropTable(abfrgsum);
    local.createTable(abfrgsum);
    // Grouped by clerk name, budget-year text and profile; the titles and the clerk id are the
    // least of the group's, as SQL's min() would take them.
    struct Sums
    {
        QString fmag, fma;
        int clerk = 0;
        std::array<Money, 4> amounts{};
    };
    // In the order of the keys, as SQL groups them, which the German order below keeps for ties.
    using Key = std::tuple<QString, QString, int>;
    std::map<Key, Sums> groups;
    for (const Row& result : results) {
        Key key{result[abfrage.grptxt1], result[abfrage.text5], result[abfrage.num2]};
        const auto found = groups.find(key);
        const QString fmag = result[abfrage.text6], fma = result[abfrage.text7];
        const int clerk = result[abfrage.grp1];
        if (found == groups.end()) {
            groups.emplace(std::move(key),
                           Sums{fmag,
                                fma,
                                clerk,
                                {result[abfrage.btrg(1)], result[abfrage.btrg(2)],
                                 result[abfrage.btrg(3)], result[abfrage.btrg(4)]}});
            continue;
        }
        Sums& sums = found->second;
        sums.fmag = std::min(sums.fmag, fmag);
        sums.fma = std::min(sums.fma, fma);
        sums.clerk = std::min(sums.clerk, clerk);
        for (int n = 0; n < 4; ++n)
            sums.amounts[size_t(n)] += result[abfrage.btrg(n + 1)];
    }
    std::vector<Row> rows;
    rows.reserve(groups.size());
    for (const auto& [key, sums] : groups) {
        const auto& [clerk, year, profile] = key;
        Row row(abfrgsum);
        row.set(abfrgsum.kriterium, clerk);
        row.set(abfrgsum.hhj, year);
        row.set(abfrgsum.kpid, profile);
        row.set(abfrgsum.fmag, sums.fmag);
        row.set(abfrgsum.fma, sums.fma);
        row.set(abfrgsum.kritid, sums.clerk);
        row.set(abfrgsum.btrg1, sums.amounts[0]);
        row.set(abfrgsum.btrg2, sums.amounts[1]);
        row.set(abfrgsum.btrg3, sums.amounts[2]);
        row.set(abfrgsum.btrg4, sums.amounts[3]);
        rows.push_back(std::move(row));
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
         "sb", "ba", "bereich", "bula_id", "hstk"});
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
    // Made once for each object, whose projects then share it.
    QHash<int, QString> buildings;
    const auto buildingOf = [&](const Record* section) {
        const int object = numberOf(section, "obj_id");
        const auto known = buildings.constFind(object);
        if (known != buildings.constEnd())
            return *known;
        return *buildings.insert(
            object, buildingText(numberOf(section, "geb_id"), numberOf(section, "gkat_id"),
                                 textOf(section, "objart"), textOf(section, "objsb")));
    };
    const QString progressText = "Datenermittlung für Projekt ";
    for (const auto& [id, head] : heads) {
        run.progress(progressText + QString::number(id));
        Row row = run.newResultRow();
        row.reserve(20); // what is set below, an account, and the key
        row.set(abfrage.grp1, 1);
        row.set(abfrage.grp2, 1);
        row.set(abfrage.grptxt1, textOf(head, "ebene3"));
        row.set(abfrage.grptxt2, textOf(head, "wopla"));
        row.set(abfrage.text1, textOf(head, "ebene4"));
        row.set(abfrage.num1, numberOf(head, "dl_id"));
        row.set(abfrage.text2, buildingOf(head));
        row.set(abfrage.text3, textOf(head, "sb"));
        row.set(abfrage.text4, textOf(head, "ba"));
        row.set(abfrage.text5, areaWord(numberOf(head, "bereich")));
        row.set(abfrage.text6, monumentTitle(states, numberOf(head, "bula_id")));
        row.set(abfrage.sum1, amountOf(head, "hstk"));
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
    // The sums per profile, year and section. Nearly every group has a section of its own, so that
    // joining the texts to the groups would cost as much as to the positions: the sections and
    // profiles are read once each instead, and taken from there.
    const std::vector<Term> keys = {source["kp_id"], source["hhj_id"], source["ba_id"]};
    std::vector<Record> sums =
        readRecords(run.data,
                    source.rows.where(selected).groupBy(keys).orderBy(
                        {SortKey(keys[0]), SortKey(keys[1]), SortKey(keys[2])}),
                    {"kp_id", "hhj_id", "ba_id", "fpdatum", "betrag2", "betrag6", "betrag5"},
                    {keys[0], keys[1], keys[2], same(source["fpdatum"]), sumOf(source["betrag2"]),
                     sumOf(source["betrag6"]), sumOf(source["betrag5"])});
    const Lookup sections(run.data, sectionsWithDetails(), db::bgabschnitte.lfdnr, source,
                          {"geb_id", "gkat_id", "ebene3", "ebene4", "wopla", "objart", "objsb",
                           "bula_id", "projekt", "dl_id", "ba", "bereich", "hstk", "sb", "kat_id"});
    const Lookup profiles(run.data, profilesWithTitles(), db::ktoprofil.lfdnr, source,
                          {"fmag", "fma"});
    std::vector<WithShared> groups = withShared(sums, sections, profiles);
    sortGerman<WithShared>(groups, [](const WithShared& g) {
        return GermanKey{textOf(g.profile, "fmag"),   textOf(g.profile, "fma"),
                         g.own->number("hhj_id"),     textOf(g.section, "wopla"),
                         textOf(g.section, "ebene4"), numberOf(g.section, "kat_id"),
                         g.own->number("ba_id")};
    });

    const QHash<int, QString> states = titlesOf(run.data, db::lib_bula.titel);
    // Made once for each section, which most rows then share.
    QHash<const Record*, QString> buildings;
    const auto buildingOf = [&](const WithShared& g) {
        const auto known = buildings.constFind(g.section);
        if (known != buildings.constEnd())
            return *known;
        return *buildings.insert(
            g.section, buildingText(numberOf(g.section, "geb_id"), numberOf(g.section, "gkat_id"),
                                    textOf(g.section, "objart"), textOf(g.section, "objsb")));
    };
    const std::array<QString, 3> areas = {areaWord(1), areaWord(2), areaWord(3)};
    const QString noAccount = "GK?", noSubAccount = "UK?", noLevel3 = "Ebene3 ??",
                  noLevel4 = "Ebene4 ??", noPlace = "Standort ??", noProject = "Projekt ??";
    std::vector<Row> rows;
    rows.reserve(groups.size());
    int lastSection = -1;
    for (const WithShared& g : groups) {
        const Record& sum = *g.own;
        const Record* section = g.section;
        const int bereich = numberOf(section, "bereich");
        // Shown anew only where it changes.
        if (sum.number("ba_id") != lastSection) {
            lastSection = sum.number("ba_id");
            run.progress("Datenermittlung für Bauabschnitt " + QString::number(lastSection));
        }
        Row row = run.newResultRow();
        row.reserve(24); // what is set below, and the key
        row.set(abfrage.grp1, sum.number("kp_id"));
        row.set(abfrage.ba_id, sum.number("ba_id"));
        row.set(abfrage.geb_id, numberOf(section, "geb_id"));
        row.set(abfrage.gkat_id, numberOf(section, "gkat_id"));
        row.set(abfrage.num1, sum.number("hhj_id"));
        row.set(abfrage.grptxt1, orElse(textOf(g.profile, "fmag"), noAccount));
        row.set(abfrage.grptxt2, orElse(textOf(g.profile, "fma"), noSubAccount));
        row.set(abfrage.grptxt3, orElse(textOf(section, "ebene3"), noLevel3));
        row.set(abfrage.grptxt4, orElse(textOf(section, "ebene4"), noLevel4));
        row.set(abfrage.text1, orElse(textOf(section, "wopla"), noPlace));
        row.set(abfrage.text2, buildingOf(g));
        row.set(abfrage.text3, monumentTitle(states, numberOf(section, "bula_id")));
        row.set(abfrage.text4, orElse(textOf(section, "projekt"), noProject));
        row.set(abfrage.datum1, sum["fpdatum"].as<QDate>());
        row.set(abfrage.num2, numberOf(section, "dl_id"));
        row.set(abfrage.text5, textOf(section, "ba"));
        row.set(abfrage.text6, areas[size_t(std::clamp(bereich, 1, 3) - 1)]);
        row.set(abfrage.sum1, amountOf(section, "hstk"));
        row.set(abfrage.text7, textOf(section, "sb"));
        row.set(abfrage.btrg(1), sum.amount("betrag2"));
        row.set(abfrage.btrg(2), sum.amount("betrag6"));
        row.set(abfrage.btrg(3), sum.amount("betrag5"));
        rows.push_back(std::move(row));
        g.own->release();
    }
    if (rows.empty())
        return refuse("Bitte überprüfen Sie Ihre Einstellungen!!");
    addResultRows(run.workspace, std::move(rows));
    return {};
}

} // namespace fondara
