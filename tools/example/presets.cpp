/*
 * Adds the links between project categories and urgencies, the saved filter sets and the
 * definitions of evaluations. The entries of the libraries are looked up by their German names,
 * and the marks of the evaluations are read from the tables as they stand. Libraries, provostships
 * and account profiles therefore have to be in the store before addPresets() runs. Filter sets and
 * evaluations are stored under the system user.
 */
#include "example/presets.h"

#include "accounts/tables/account.h"
#include "evaluations/tables/definitions.h"
#include "objects/tables/structure.h"
#include "projects/tables/category_links.h"
#include "projects/tables/filter_sets.h"
#include "projects/tables/projects.h"
#include "shell/tables/users.h"
#include "store/saved_predicate.h"

namespace fondara::example {

using namespace db;

namespace {

void addCategoryLinks(Workshop& shop)
{
    // A category may stand in several pairs and gets one row for each, so Sanierung is linked to
    // both Dringend and Notwendig. The names have to match the library entries to the letter.
    const std::pair<QString, QString> links[] = {
        {"Bauunterhaltung", "Notwendig"}, {"Bauunterhaltung", "Dringend"},
        {"Sanierung", "Dringend"},        {"Sanierung", "Notwendig"},
        {"Umbau", "Wünschenswert"},       {"Neubau", "Wünschenswert"},
        {"Notmaßnahme", "Unaufschiebbar"}};
    for (const auto& [category, urgency] : links) {
        shop.add(vk_padlk, {{vk_padlk.kategorie, shop.entry(lib_bgkat, category)},
                            {vk_padlk.dringlichkeit, shop.entry(lib_dlk, urgency)}});
    }
}

void addFilterSets(Workshop& shop)
{
    // Each set holds its selection twice, as a saved predicate and as criteria in columns of their
    // own. The two describe the same choice and have to be changed together.
    const auto addSet = [&](const QString& title, const Predicate& condition,
                            const Assignments& criteria) {
        shop.add(sysfilter, criteria)
            .set({{sysfilter.user_id, systemUserId},
                  {sysfilter.filtertab, "PROJEKTEV"},
                  {sysfilter.titel, title},
                  {sysfilter.filter, savePredicate(condition)}});
    };
    const int renovation = shop.entry(lib_bgkat, "Sanierung");
    addSet("Laufende Projekte", bgprojekte.status == Projektstatus::InBearbeitung,
           {{sysfilter.log6, true}, {sysfilter.num1, int(Projektstatus::InBearbeitung)}});
    // The year goes into the set as a plain number: a set made in 2025 keeps selecting from 2025
    // on in later years, in the predicate as well as in num6.
    addSet("Sanierungen ab diesem Jahr",
           bgprojekte.kat_id == renovation && bgprojekte.beginn >= shop.thisYear(),
           {{sysfilter.log2, true},
            {sysfilter.int1, renovation},
            {sysfilter.log1, true},
            {sysfilter.num6, shop.thisYear()}});
    addSet("Mit Korrekturen", bgprojekte.korrigiert != 0_eur, {{sysfilter.log12, true}});
}

// Gives the keys of all rows as one text: rows 1, 2 and 11 become "<1><2><11>". The brackets keep
// 1 apart from 11. Rows that are added later are not marked, and an empty table gives an empty
// text.
QString allMarked(Workshop& shop, const Table& list)
{
    QString marks;
    for (const Row& row : shop.store.rows(list))
        marks += QString("<%1>").arg(row.key());
    return marks;
}

void addEvaluations(Workshop& shop)
{
    const auto& def = sysabfragen;
    // This is the current year, as the last one of the period. For 2025 the evaluations cover the
    // three years from 2023 to 2025, and the dates run from 1 January 2023 to 31 December 2025.
    const int lastYear = shop.thisYear();
    const auto define = [&](Auswertungstyp type, const QString& title,
                            const Assignments& criteria) {
        // The common columns are set after the criteria, so they would replace a criterion given
        // for the same column.
        shop.add(def, criteria)
            .set({{def.abfr_id, type},
                  {def.titel, title},
                  {def.standard, true},
                  {def.user_id, systemUserId},
                  {def.repkopf, "Landeskirche Musterland, Bauabteilung"},
                  {def.jahr1, lastYear - 2},
                  {def.jahr2, lastYear},
                  {def.azrvon, QDate(lastYear - 2, 1, 1)},
                  {def.azrbis, QDate(lastYear, 12, 31)}});
    };
    // Shared by two evaluations, so a change here affects both. Each list has a switch and its
    // marks, which are set together.
    const Assignments crossTable{{def.kriterium, Kriterium::Propstei},
                                 {def.propsteien.isOn, true},
                                 {def.propsteien.marks, allMarked(shop, ebene2)},
                                 {def.bezug, Kriterium::Objektart},
                                 {def.objektarten.isOn, true},
                                 {def.objektarten.marks, allMarked(shop, lib_oa)}};
    const Assignments accounts{{def.kontenprofile.isOn, true},
                               {def.kontenprofile.marks, allMarked(shop, ktoprofil)}};
    using enum Auswertungstyp;
    define(Kreuztabelle, "Finanzierung nach Propstei und Objektart", crossTable);
    define(Kostenaufstellung, "Kosten nach Propstei und Objektart", crossTable);
    // Without criteria of its own, the definition consists of the common columns alone.
    define(Alphaliste, "Alle Baumaßnahmen nach Ort", {});
    define(ProjektlisteDetails, "Projekte der Sachbearbeiter mit Konten", {});
    define(ProjektlisteGruppen, "Projekte der Sachbearbeiter", {});
    define(Finanzierungskonten, "Stand der Finanzierungskonten", accounts);
    define(FinanzierungskontenErweitert, "Finanzierungskonten mit Bauabschnitten", accounts);
}

} // namespace

void addPresets(Workshop& shop)
{
    addCategoryLinks(shop);
    addFilterSets(shop);
    addEvaluations(shop);
}

} // namespace fondara::example
