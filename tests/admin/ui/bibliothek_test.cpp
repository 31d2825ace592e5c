/*
 * Drives the one form "bibliothek" through its view aliases and checks headings, new entries,
 * deletion and rights. A test puts its rows and users into the store, calls start() and opens the
 * form with an alias, a title and, where a certain row is wanted, that row's key. The fixture
 * reads the grid "libgrid", while most outcomes are read back from the store, so that an entry
 * counts only once it is written.
 */
#include "framework/grid/grid.h"
#include "objects/tables/objects.h"
#include "shell/tables/clerks.h"
#include "shell/tables/libraries.h"
#include "shell/tables/settings.h"
#include "support/window_test.h"

namespace fondara {
namespace {

class BibliothekTest : public WindowTest
{
protected:
    QStringList headings() const
    {
        const Grid& grid = ui.control<Grid>("libgrid");
        QStringList all;
        for (int column = 0; column < grid.columnCount(); ++column)
            all << grid.heading(column);
        return all;
    }
    int currentRow() const { return ui.control<Grid>("libgrid").rows().position(); }
};
ON_SQLITE(BibliothekTest);

TEST_P(BibliothekTest, EachLibraryGetsItsLayout)
{
    // The headings are joined with '|', so a heading may itself hold commas and colons: "lib_mnav"
    // has four columns, and "Bereich:1=A,2=I,3=I+A" is one of them.
    const std::vector<std::pair<const char*, QString>> layouts{
        {"eb3", "Bezeichnung|Info|ID"},
        {"lib_dlkv", "Bezeichnung|Info|Von|Bis"},
        {"lib_gewv", "Kng.|Bezeichnung|Info"},
        {"lib_hzrv", "Handlungszeitraum in Jahre|Beginn|Dauer"},
        {"lib_mnav", "Bezeichnung|Bereich:1=A,2=I,3=I+A|Kng.|Info"},
        {"lib_oagrpv", "Objektart-Gruppe|Info"},
        {"lib_oav", "Bezeichnung|Gruppe|Info"},
        {"lib_nuav", "Bezeichnung|Info|LS|BK|GS|RM|NE"},
        {"lib_kfverteilerv", "Pos.|Langtext|Standard"},
        {"fitsbv", "Bezeichnung|Vorname|Info|Fa-SB|Fi-SB|Telefon|Mobil|eMail|Fax"},
        {"waehrungv", "Währung|Ankauf|Verkauf|UFaktor"},
        {"kassev", "Bezeichnung|Info"},
    };
    start();
    for (const auto& [alias, expected] : layouts) {
        ui.open("bibliothek", {alias, "Liste"});
        EXPECT_EQ(headings().join('|'), expected);
        // The form takes its title from the second argument, except for the object type groups,
        // which bring their own.
        EXPECT_EQ(ui.form().windowTitle(),
                  alias == QString("lib_oagrpv") ? "Objektarten-Gruppen" : "Liste");
        ui.click("Cbbase1");
        // The Yes matters: it keeps the new row, and the two checks after the loop look for the
        // marks that such rows carry.
        ui.expectBox("Neuanlage speichern?", Answer::Yes).press("Esc");
    }
    EXPECT_TRUE(store->any(db::sachbear, db::sachbear.bezeich_sb == "- neuer Eintrag -"));
    EXPECT_TRUE(store->any(db::waehrung, db::waehrung.whgkz == "- neu"));
}

TEST_P(BibliothekTest, ALongTextTakesTabs)
{
    start();
    ui.open("bibliothek", {"lib_kfverteilerv", "Texte"});
    ui.click("Cbbase1");
    ui.fillCell("libgrid", currentRow(), "Langtext", "An:");
    // Tab puts a tab character into the cell instead of leaving it, so "Kasse" lands in the same
    // text and the cell ends as "An:", a tab and "Kasse".
    ui.press("Tab");
    ui.type("Kasse");
    ui.toolbar("cmd_save");
    EXPECT_EQ(ui.cell("libgrid", currentRow(), "Langtext"), "An:\tKasse");
}

TEST_P(BibliothekTest, AnEmptyLibraryOffersNoMovesButGrows)
{
    start();
    ui.open("bibliothek", {"lib_kfaktionenv", "Textbausteinbibliothek", 0});
    EXPECT_EQ(ui.control<Grid>("libgrid").rows().count(), 0);
    for (const char* move : {"cmd_first", "cmd_prev", "cmd_next", "cmd_last"})
        EXPECT_FALSE(ui.isEnabled(move)) << move;
    ui.click("Cbbase1");
    ui.expectBox("Neuanlage speichern?", Answer::Yes).toolbar("cmd_cancel");
    // The title, which this library does not show, holds the mark of a new entry.
    EXPECT_EQ(store->values(from(db::lib_kfaktionen), db::lib_kfaktionen.titel),
              std::vector<QString>{"- neuer Eintrag -"});
}

TEST_P(BibliothekTest, AnObjectTypeGetsAGroupThatIsEnteredOnTheWay)
{
    const int kapelle = store->insert(db::lib_oa, {{db::lib_oa.titel, "Wegkapelle"}});
    start();
    Cursor* types = nullptr;
    // The condition matches no stored key, so the caller's cursor is empty. The form must show
    // "Wegkapelle" in spite of that filter and put the filter back when it closes, which the last
    // check reads from this same cursor.
    ui.run([&] { (types = &ui.app().openView(db::lib_oav))->setFilter(db::lib_oa.lfdnr < 0); });

    ui.open("bibliothek", {"lib_oav", "Objektarten", kapelle});
    const int row = currentRow();
    EXPECT_EQ(ui.cell("libgrid", row, "Bezeichnung"), "Wegkapelle");
    // The right click leads to the library of the groups. The new group is saved there and that
    // library left, before it can be chosen for the object type.
    ui.rightClickCell("libgrid", row, "Gruppe");
    ui.click("Cbbase1");
    ui.type("Kleinbauten");
    ui.toolbar("cmd_save");
    ui.toolbar("cmd_cancel");

    ui.chooseInCell("libgrid", row, "Gruppe", "Kleinbauten");
    EXPECT_EQ(ui.cell("libgrid", row, "Gruppe"), "Kleinbauten");
    ui.expectBox("Änderungen speichern?", Answer::Yes).toolbar("cmd_cancel");

    EXPECT_EQ(store->rows(db::lib_oav, {}, db::lib_oa.lfdnr == kapelle)[0][db::lib_oav.oagrp],
              "Kleinbauten");
    EXPECT_TRUE(types->isEmpty()) << "the caller's filter is back";
}

TEST_P(BibliothekTest, AnEntryInUseIsNotDeleted)
{
    const int used = store->insert(db::lib_ofu, {{db::lib_ofu.titel, "Vermietet"}});
    // This reference from an object is what makes the entry one in use.
    store->insert(db::objekte, {{db::objekte.nua_id, used}});
    start();
    ui.open("bibliothek", {"lib_ofuv", "Nutzung", used});
    ui.expectBox("noch mit einer Tabelle verknüpft").press("F11");
    EXPECT_TRUE(store->find(db::lib_ofu, used));
}

TEST_P(BibliothekTest, RightsDecideWhatCanBeDone)
{
    // The sets name the rights that a user lacks, as the outcomes show: Gast does not get the form
    // at all, Leser can neither add nor edit, and Schreiber edits but is not asked to save on
    // leaving.
    addUser("Gast", {Right::LevelsAndLibraries});
    addUser("Leser", {Right::New, Right::Save});
    addUser("Schreiber", {Right::Delete});

    start("Gast");
    ui.open("bibliothek", {"lib_oav", "Objektarten"});
    EXPECT_EQ(ui.formName(), "");

    start("Leser");
    ui.open("bibliothek", {"lib_oav", "Objektarten"});
    EXPECT_FALSE(ui.isEnabled("Cbbase1"));
    EXPECT_THROW(ui.fillCell("libgrid", 0, "Bezeichnung", "x"), std::runtime_error);

    start("Schreiber");
    ui.open("bibliothek", {"lib_oav", "Objektarten"});
    EXPECT_THROW(ui.chooseInCell("libgrid", 0, "Gruppe", ""), std::runtime_error);
    ui.fillCell("libgrid", 0, "Bezeichnung", "Verworfen");
    ui.toolbar("cmd_cancel"); // without the right to delete, nothing is asked
    EXPECT_FALSE(store->any(db::lib_oa, db::lib_oa.titel == "Verworfen"));
}

} // namespace
} // namespace fondara
