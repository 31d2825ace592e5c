/*
 * Tries the data entry grid, the lookup box and the completing, growing and listing boxes on a
 * library of three titles. The forms are built through host, whose content function creates the
 * controls; the test keeps pointers to them and then types, clicks and compares the bound
 * variables or the store.
 */
#include "framework/controls/entry_controls.h"
#include "framework/controls/lists.h"
#include "framework/grid/cont_grid.h"
#include "framework/grid/grid_tools.h"
#include "framework/host_form.h"

namespace fondara {
namespace {

class EntryGridsTest : public HostFormTest
{
protected:
    // Gives the form its table first, because the grid is built on it. The pointer entries is null
    // until this has run, so a test may use it only after host.
    GrdDataEntry& entryGrid(HostForm& form)
    {
        form.setTabelle(form.app().openView(libraryView));
        entries = new GrdDataEntry(
            "entries", *form.tabelle(),
            {column("Titel", library.titel).editable(), column("Info", library.info).multiLine()});
        // What a row added in the grid starts with.
        entries->wert = {{library.titel, "Zuletzt"}};
        return *entries;
    }
    QString current() const { return entries->rows()[library.titel]; }

    // Set up before the test body runs. The keys are in the order of the titles, so keys[2]
    // belongs to "Ulm".
    const std::vector<int> keys = fillLibrary({"Maler", "Müller", "Ulm"});
    GrdDataEntry* entries = nullptr;
};
ON_SQLITE(EntryGridsTest);

TEST(ContGridTest, AnItemOfTheColumnListIsThereOrNot)
{
    // Blanks around an item are dropped and 0 gives the first one. An empty place, like the third
    // here, counts as missing, just as a place past the end does.
    EXPECT_EQ(ContGrid::getItem("a, b,,d", 2), "b");
    EXPECT_EQ(ContGrid::getItem("a, b,,d", 0), "a");
    EXPECT_EQ(ContGrid::getItem("a, b,,d", 3), std::nullopt);
    EXPECT_EQ(ContGrid::getItem("a, b,,d", 5), std::nullopt);
}

TEST_P(EntryGridsTest, TypingSearchesUntilAPause)
{
    host([&](HostForm& form) { return Item(entryGrid(form).searchesIn("Titel")); });
    // An hour keeps the keys of one search together however slowly the test runs. The negative
    // time further down makes the next key start afresh, so "u" finds "Ulm".
    entries->searchTimeout = std::chrono::hours(1);
    ui.type("mü");
    EXPECT_EQ(current(), "Müller");
    // No title continues with "müu", so the row found before stays.
    ui.type("u");
    EXPECT_EQ(current(), "Müller");
    ui.press("Backspace");
    ui.press("Backspace");
    EXPECT_EQ(current(), "Maler");
    entries->searchTimeout = std::chrono::milliseconds(-1);
    ui.type("u");
    EXPECT_EQ(current(), "Ulm");
}

TEST_P(EntryGridsTest, ARowIsCheckedBeforeItIsLeftAndDownAddsOneAtTheEnd)
{
    host([&](HostForm& form) {
        return VBox{entryGrid(form).entersDownwards("Titel"), button("other", "Weiter", [] {})};
    });
    // Refuses a row titled "?". Neither Return nor a click on the button gets away from it, and
    // the focus stays in the grid.
    entries->validateCurrentRow = [&] { return current() != "?"; };
    ui.type("?");
    ui.press("Return");
    EXPECT_EQ(current(), "?");
    ui.click("other");
    EXPECT_EQ(ui.focusName(), "entries");

    ui.type("Dach");
    // The title column is entered downwards, so Tab leads to "Müller" and the first Down to "Ulm".
    // The second Down finds no row below and adds one with the preset title, the fourth in the
    // store.
    ui.press("Tab");
    ui.press("Down");
    EXPECT_EQ(current(), "Ulm");
    ui.press("Down");
    EXPECT_EQ(current(), "Zuletzt");
    EXPECT_EQ(store->count(library), 4);

    ui.expectBox("wirklich löschen?", Answer::Yes).run([&] { entries->deleteRecord(); });
    EXPECT_EQ(ui.cells("entries", "Titel"), QStringList({"Dach", "Müller", "Ulm"}));
    // After the last row is deleted, the new last row becomes the current one.
    EXPECT_EQ(current(), "Ulm");
}

TEST_P(EntryGridsTest, AnEditedRowTakesItsPlaceAndACellCanFillTheGrid)
{
    host([&](HostForm& form) { return Item(entryGrid(form)); });
    EXPECT_EQ(entries->columnWidth(0) + entries->columnWidth(1), entries->viewport()->width())
        << "the columns fill the grid, so that leaving the last one does not scroll";
    ui.run([&] { entries->setOrder("titel"); });
    ui.fillCell("entries", 0, "Titel", "Zaun");
    // The row moves when the entry is committed: "Maler", now "Zaun", goes from first to last, and
    // the current row goes with it.
    ui.run([&] { ui.form().commitInput(); });
    EXPECT_EQ(ui.cells("entries", "Titel"), QStringList({"Müller", "Ulm", "Zaun"}));
    EXPECT_EQ(current(), "Zaun");

    const int width = entries->columnWidth(0);
    // The enlarged cell takes the place of the other column, whose width drops to 0. The old width
    // is noted above to show that shrinking restores it.
    ui.expectMenu("Erweitern").rightClickCell("entries", 2, "Info");
    EXPECT_EQ(entries->visualRect(entries->currentIndex()).top(), 0);
    EXPECT_EQ(entries->columnWidth(0), 0);
    ui.run([&] { entries->shrinkGridCell(); });
    EXPECT_EQ(entries->columnWidth(0), width);

    showRowImages(*entries, 1, [&](const Row& row) {
        QPixmap square(4, 4);
        square.fill(row[library.titel] == "Ulm" ? Qt::green : Qt::blue);
        return square;
    });
    // Row 1 is "Ulm" in the new order, so its picture must be green; the other rows would be blue.
    const QPoint middle = entries->visualRect(entries->model()->index(1, 1)).center();
    EXPECT_EQ(entries->viewport()->grab().toImage().pixelColor(middle), QColor(Qt::green));
}

TEST_P(EntryGridsTest, TheLookupBoxFindsAddsAndFilters)
{
    QString text;
    ContGrid* lookup = nullptr;
    host([&](HostForm& form) {
        GrdDataEntry& master = entryGrid(form);
        // The lookup gets a cursor of its own under another name and writes its choice to text.
        lookup = new ContGrid("lookup", form.app().openView(libraryView, "lookup"), library.titel,
                              "titel,,lfdnr", &text, master);
        return VBox{*lookup, master};
    });
    ui.fill("txtSch", "mü");
    ui.click("cmdDrop");
    ui.press("Down");
    EXPECT_EQ(text, "Ulm");
    // Closing the list by the button takes the move to "Ulm" back. A double click on a row accepts
    // it and closes the list.
    ui.click("cmdDrop");
    EXPECT_EQ(text, "Müller");
    ui.click("cmdDrop");
    ui.doubleClickCell("grdItms", 0);
    EXPECT_EQ(text, "Maler");
    EXPECT_FALSE(ui.isVisible("grdItms"));
    ui.fill("txtSch", "Neu");
    // Leaving the box with an unknown title adds it to the library.
    ui.press("Tab");
    EXPECT_TRUE(store->any(library, library.titel == "Neu"));

    ui.run([&] { lookup->setFilter(); });
    ui.click("cmdAdd");
    // A filter that no row passes is refused, and the grid keeps its three rows.
    ui.expectBox("keine Datensätze, die dem Filter entsprechen").click("cmdOK");
    EXPECT_EQ(entries->rows().count(), 3);
}

TEST_P(EntryGridsTest, BoxesCompleteTidyAndGrow)
{
    QString name;
    QString memo;
    int chosen = 0;
    host([&](HostForm&) {
        return VBox{*new CboQFill("name", &name, libraryView), *new EdtBase("memo", &memo),
                    *new ListBox("list", &chosen, libraryView)};
    });
    ui.type("ma");
    ui.press("Tab");
    EXPECT_EQ(name, "Maler");

    const QRect designed = ui.widget("memo").geometry();
    ui.expectMenu("Erweitern").run([&] {
        // The event goes straight to the viewport, as a right click in the text would.
        QContextMenuEvent click(QContextMenuEvent::Mouse, {}, {});
        qApp->sendEvent(ui.control<EdtBase>("memo").viewport(), &click);
    });
    EXPECT_EQ(ui.widget("memo").size(), ui.form().size());
    // The leading blank and the trailing line break are cut off on leaving, and the box shrinks
    // back to its designed place.
    ui.type(" a");
    ui.press("Return");
    ui.press("Tab");
    EXPECT_EQ(memo, "a");
    EXPECT_EQ(ui.widget("memo").geometry(), designed);

    ui.press("End");
    // The list hands over the key of the entry, not its title.
    EXPECT_EQ(chosen, keys[2]);
}

} // namespace
} // namespace fondara
