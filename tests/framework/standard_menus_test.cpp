/*
 * Opens each shortcut menu from a table of cases, picks a prompt or dismisses it, and checks both
 * the prompts offered and the number returned. Each case wraps its menu in a function from parent
 * widget to int, so that menus with different result types run through the same loop. The answer
 * has to be set up before the menu is shown.
 */
#include "framework/standard_menus.h"
#include "support/window_test.h"

namespace fondara {
namespace {

struct MenuCase
{
    const char* name;
    std::function<int(QWidget&)> show;
    QStringList offered;
    QString chosen; ///< empty: the menu is dismissed
    // Belongs to the action and not to its place in the menu: deleting is the fourth prompt for a
    // read-only record, yet gives 6.
    int result;
};

std::vector<MenuCase> menuCases()
{
    // Returns a function that holds its own copy of the flag, since it runs only after this call
    // has ended.
    const auto addDel = [](bool mayDelete) {
        return [=](QWidget& parent) { return int(addDelMenu(parent, true, mayDelete)); };
    };
    const auto record = [](bool mayEdit) {
        return [=](QWidget& parent) { return int(scutMenu(parent, mayEdit)); };
    };
    // Only the kinds of dating not yet present are offered, so an undated record gets both.
    const auto dating = [](Dating present) {
        return [=](QWidget& parent) { return int(datierungMenu(parent, present)); };
    };
    const auto editBox = [](QWidget& parent) { return int(editBoxMenu(parent)); };
    const QStringList records{"Filter setzen", "Filter zurücksetzen", "Neuer Datensatz",
                              "Datensatz löschen"};
    return {
        {"new or delete",
         addDel(true),
         {"Neuer Datensatz", "Datensatz löschen"},
         "Datensatz löschen",
         2},
        {"no table", addDel(false), {"Neuer Datensatz"}, "Neuer Datensatz", 1},
        {"dismissed", addDel(true), {"Neuer Datensatz", "Datensatz löschen"}, "", 0},
        {"record, editable", record(true), QStringList{"Datensatz ändern"} + records,
         "Datensatz ändern", 1},
        {"record, read only", record(false), records, "Datensatz löschen", 6},
        {"record, filter", record(false), records, "Filter zurücksetzen", 4},
        {"record, new", record(true), QStringList{"Datensatz ändern"} + records, "Neuer Datensatz",
         5},
        {"exact year", dating(Dating::Exact), {"Baujahr ca."}, "Baujahr ca.", 2},
        {"approximate year", dating(Dating::Approximate), {"Baujahr genau"}, "Baujahr genau", 1},
        {"undated", dating(Dating::None), {"Baujahr genau", "Baujahr ca."}, "", 0},
        {"edit box", editBox, {"Erweitern", "Verkleinern"}, "Verkleinern", 2},
    };
}

using ShortcutMenus = WindowTest;
ON_SQLITE(ShortcutMenus);

TEST_P(ShortcutMenus, OfferWhatTheCallerAllowsAndTellOnlyTheNumberChosen)
{
    start();
    for (const MenuCase& menu : menuCases()) {
        SCOPED_TRACE(menu.name);
        QStringList offered;
        // Notes the prompts and then answers; an empty text dismisses the menu, which gives 0.
        ui.answerOtherMenus([&](const QStringList& prompts) {
            offered = prompts;
            return menu.chosen;
        });
        // No case expects -1, so a menu that never ran cannot pass for a dismissed one.
        int result = -1;
        ui.run([&] { result = menu.show(ui.desk()); });

        QStringList expected = menu.offered;
        expected.sort(); // the driver lists them sorted
        EXPECT_EQ(offered, expected);
        EXPECT_EQ(result, menu.result);
    }
}

} // namespace
} // namespace fondara
