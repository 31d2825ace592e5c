/*
 * Runs the small text lookups of the shell against one table of expected results: titles, user
 * names, addresses and joined strings, with the fallback of each for a key that finds nothing. The
 * rows they need are inserted first, the library titles and the system user come with the
 * fixture's store.
 */
#include "shell/logic/lookups.h"

#include "objects/tables/addresses.h"
#include "shell/tables/users.h"
#include "support/data_test.h"

namespace fondara {
namespace {

using namespace db;

using Lookups = DataTest;
ON_BOTH_ENGINES(Lookups);

TEST_P(Lookups, EachHasItsTextAndItsFallback)
{
    Store& data = *store;
    const int user = data.insert(sysuser, {{sysuser.name, "Meier"}, {sysuser.vorname, "Eva"}});
    const int full = data.insert(adressen, {{adressen.adresse1, "Pfarramt"},
                                            {adressen.plz, "123"},
                                            {adressen.ort, "Au"},
                                            {adressen.anschrift, "An das"}});
    // With a town alone the tree address has to be "Au", without the comma and dash that join the
    // parts of the full one.
    const int bare = data.insert(adressen, {{adressen.ort, "Au"}});
    // Level and key together select the address: 7 finds it for Objekt, while the same 7 for
    // Projekt gives an empty text.
    data.insert(vk_adressen, {{vk_adressen.vk_ebene, Strukturebene::Objekt},
                              {vk_adressen.vk_id, 7},
                              {vk_adressen.adress_id, full}});

    // All lookups run while this array is built, before the first comparison. In the last case 1
    // and 5 are the outermost categories with a letter, and 0 and 6 just outside them give the
    // blanks in " AE ".
    const std::pair<QString, QString> cases[] = {
        {getLibTitel(data, lib_oav, 1), "Kirche"},
        {getLibTitel(data, lib_oa, 99), ""},
        {getTitel(data, 0, lib_oav), "???"},
        {getEbeneName(data, Strukturebene(11)), "???: "},
        {getSBName(data, 99), "??"},
        {getUserName(data, user), "Eva Meier"},
        {getUserName(data, 1), "System"},
        {getAngmUser(data, 99), ""},
        {getULevelText(data, 1), "Systemverwaltung"},
        {getULevelText(data, user), "???"},
        {getTreeAdresse(data, full), "Pfarramt, 123 - Au"},
        {getTreeAdresse(data, bare), "Au"},
        {getAnschrift(data, Strukturebene::Objekt, 7), "An das"},
        {getAnschrift(data, Strukturebene::Projekt, 7), ""},
        {getKomplString("Kirche", "Stadtkirche"), "Stadtkirche"},
        {getKomplString("Kirche", "KIRCHE"), "Kirche"},
        {getKomplString("Kirche ", "St. Anna"), "Kirche - St. Anna"},
        {getKomplString("", "St. Anna"), "St. Anna"},
        {getKomplString(" ", ""), "????"},
        {getGebKat(0) + getGebKat(1) + getGebKat(5) + getGebKat(6), " AE "},
    };
    for (const auto& [found, expected] : cases)
        EXPECT_EQ(found, expected);
}

} // namespace
} // namespace fondara
