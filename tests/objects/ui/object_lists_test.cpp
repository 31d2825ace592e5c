/*
 * Tests the lists that show many objects: the search, the maintenance list and the import from
 * outside files. Three objects with different postcodes, places and parishes are enough to tell
 * filters and sort orders apart by the locations that remain. The search and the import hand back
 * a value when their window closes, which the fixture keeps in result. Several tests also check
 * the shared objektev cursor afterwards, since a list must not leave its own filter, order or row
 * behind for the caller.
 */
#include "framework/grid/grid.h"
#include "objects/ui/object_import_window.h"
#include "objects_test.h"
#include "projects/tables/project_views.h"
#include "support/dbf_files.h"

namespace fondara {
namespace {

using namespace db;

class ObjectListsTest : public ObjectsTest
{
protected:
    int add(const char* location, int parish, const char* postcode, const char* place)
    {
        return addObject(location, parish, {{objekte.plz, postcode}, {objekte.ort, place}});
    }
    // The form stays open when this returns. result gets its value once the form has closed, so it
    // must not be read before.
    void search(int passed)
    {
        ui.run([this, passed] { result = ui.desk().doForm("suchobj", {passed}); });
    }
    // The locations are joined with blanks in the order of the list, so one string checks both
    // content and order.
    QString found() const { return ui.cells("grdObjekte", "Standort").join(' '); }
    // Leaving the field with Tab is what applies the prefix.
    void enter(const char* field, const char* text)
    {
        ui.fill(field, text);
        ui.press("Tab");
    }

    // The keys rise in the opposite order of the names, so a list sorted by location cannot be
    // mistaken for one in key order.
    const int zentrum = add("Zentrum", lukas, "35037", "Marburg");
    const int ufer = add("Ufer", markus, "03546", "Überlingen");
    const int anger = add("Anger", markus, "6000", "Maintal");
    Value result;
};
ON_SQLITE(ObjectListsTest);

// "35" must not find 03546, where it stands inside the number, and "%' or '" is taken as plain
// text that matches nothing. A leading blank does not hinder a match.
TEST_P(ObjectListsTest, PrefixesNarrowTheSearch)
{
    start();
    search(0);
    for (const auto& [field, text, expected] : {std::tuple{"plz", "35", "Zentrum"},
                                                {"plz", "035", "Ufer"},
                                                {"plz", " 035", "Ufer"},
                                                {"ort", " üb", "Ufer"},
                                                {"ort", "ma", "Anger Zentrum"},
                                                {"ort", "%' or '", ""},
                                                {"objart", "kir", "Anger Ufer Zentrum"},
                                                {"ebene3", "als", "Zentrum"}}) {
        enter(field, text);
        EXPECT_EQ(found(), expected) << text;
        // Only the postcode keeps its blanks.
        EXPECT_EQ(ui.text(field),
                  field == QString("plz") ? text : QString(text).trimmed().toUpper());
        enter(field, "");
    }
    enter("ort", "ma");
    enter("ebene4", "markus");
    EXPECT_EQ(found(), "Anger");
    ui.click("cmdReset");
    // The reset drops the place but not the parish: both objects of Markus are listed, Zentrum is
    // not.
    EXPECT_EQ(found(), "Anger Ufer");
    EXPECT_EQ(ui.focusName(), "wopla");
}

TEST_P(ObjectListsTest, TheSearchDoesNotOpenWithoutTheObjects)
{
    start();
    runSql(site.dataLocation(), "DROP TABLE lib_oa");
    ui.expectBox("Objektsuche ist zur Zeit nicht möglich!");
    search(zentrum);
    EXPECT_EQ(ui.formName(), "");
}

TEST_P(ObjectListsTest, HeadingsSortTheSearchUntilItCloses)
{
    start();
    search(0);
    ui.clickHeading("grdObjekte", "Plz");
    // The postcodes sort by value: 3546, 6000, 35037. As text, 6000 would come last.
    EXPECT_EQ(found(), "Ufer Anger Zentrum");
    ui.clickHeading("grdObjekte", "Ort");
    // A single click on this heading leaves the order as it was; the double click sorts by place,
    // from Maintal over Marburg to Überlingen.
    EXPECT_EQ(found(), "Ufer Anger Zentrum");
    ui.doubleClickHeading("grdObjekte", "Ort");
    EXPECT_EQ(found(), "Anger Zentrum Ufer");
    enter("ort", "üb");
    ui.toolbar("cmd_cancel");
    const Cursor& objects = *ui.app().workspace().find(objektev);
    // The prefix "üb" left one row in the search. After closing, the shared cursor has its three
    // rows again, in key order.
    ASSERT_EQ(objects.count(), 3);
    EXPECT_EQ(objects.rowAt(0).key(), zentrum);
}

// Row 1 is Ufer. The OK button answers with the selected object, the cancel button with null, and
// closing by the toolbar with the id that was passed in, whatever row is selected.
TEST_P(ObjectListsTest, TheSearchAnswersByHowItEnds)
{
    start();
    search(zentrum);
    ui.clickCell("grdObjekte", 1);
    ui.click("cmdOK");
    EXPECT_EQ(result, Value(ufer));
    search(zentrum);
    ui.click("cmdCancel");
    EXPECT_TRUE(result.isNull());
    search(zentrum);
    ui.clickCell("grdObjekte", 1);
    ui.toolbar("cmd_cancel");
    EXPECT_EQ(result, Value(zentrum));
}

TEST_P(ObjectListsTest, TheSearchEditsTheSelectedObjectAndKeepsTheCallersOne)
{
    start();
    ui.run([&] { ui.app().nObjId = zentrum; });
    search(zentrum);
    enter("wopla", "u");
    ui.doubleClickCell("grdObjekte", 0);
    EXPECT_EQ(ui.text("wopla"), "Ufer");
    ui.fill("wopla", "Hafen");
    ui.toolbar("cmd_save");
    EXPECT_EQ(ui.text("wopla"), "Hafen");
    ui.toolbar("cmd_cancel");
    // Renamed to "Hafen", the object no longer begins with "u", so the list is empty when the
    // object form closes.
    EXPECT_EQ(found(), "");
    EXPECT_EQ(ui.app().nObjId, zentrum);
    ui.click("cmdCancel");
    EXPECT_EQ(ui.app().workspace().find(objektev)->key(), zentrum);
}

TEST_P(ObjectListsTest, TheSearchDeletesOnlyObjectsWithoutProjects)
{
    store->insert(bgprojekte, {{bgprojekte.obj_id, anger}});
    start();
    search(anger);
    ui.expectBox("Neuanlagen sind in diesem Modul nicht möglich!").toolbar("cmd_new");
    ui.expectBox("Neuanlagen durch kopieren sind").toolbar("cmd_Copy");
    ui.expectBox("noch mit einer Tabelle verknüpft").toolbar("cmd_delete");
    // Once the project view is open, the refusal names the projects instead of a general link.
    ui.run([&] { ui.app().workspace().reopen(projektev); });
    ui.expectBox("da zu diesem Objekt Projekte vorhanden sind!").toolbar("cmd_delete");
    ui.toolbar("cmd_next");
    ui.expectBox("Löschen?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_EQ(found(), "Anger Zentrum");
}

TEST_P(ObjectListsTest, TheMaintenanceListKeepsIdsAndCategoriesOfAllObjects)
{
    store->update(objekte, zentrum, {{objekte.gkat_id, Gebaeudekategorie::A}});
    start();
    Cursor* objects = nullptr;
    // The caller's view is narrowed to one object, yet the maintenance list must show three, and
    // the filter must be back when it closes.
    ui.run([&] { (objects = &ui.app().openView(objektev))->setFilter(objekte.objnr == anger); });
    ui.open("objlist", {"objektev"});
    // 7 is no category: the notice appears and the value becomes 0, not the former A.
    ui.fillCell("libgrid", 0, "Kategorie", "7");
    ui.fillCell("libgrid", 1, "Kategorie", "3");
    EXPECT_TRUE(
        ui.takeNotices().contains("Eingabfehler! Eingabe Kategorie: 0=nn   1=A   2=B   3=C"));
    ui.fillCell("libgrid", 2, "Geb.-ID", "4711");
    ui.toolbar("cmd_save");
    // Added while the list is open, so the refusal must come from the store and not from what the
    // list has loaded.
    store->insert(bgprojekte, {{bgprojekte.obj_id, anger}});
    ui.expectBox("Dieser Datensatz ist noch mit einer Tabelle verknüpft und kann nicht gelöscht "
                 "werden!")
        .toolbar("cmd_delete");
    ui.toolbar("cmd_cancel");
    EXPECT_EQ(object(zentrum)[objekte.gkat_id], Gebaeudekategorie::Keine);
    EXPECT_EQ(object(ufer)[objekte.gkat_id], Gebaeudekategorie::C);
    EXPECT_EQ(object(anger)[objekte.geb_id], 4711);
    EXPECT_EQ(objects->count(), 1);
}

TEST_P(ObjectListsTest, TheMaintenanceListTakesNoInputWithoutTheRightToSave)
{
    addUser("Leser", {Right::Save});
    start("Leser");
    ui.open("objlist", {"objektev"});
    EXPECT_THROW(ui.fillCell("libgrid", 0, "Geb.-ID", "1"), std::exception);
    EXPECT_THROW(ui.fillCell("libgrid", 0, "Kategorie", "1"), std::exception);
    EXPECT_EQ(ui.cell("libgrid", 0, "Kategorie"), "0");
}

TEST_P(ObjectListsTest, TheImportShowsAllObjectsOnceItHasRun)
{
    const QTemporaryDir outside;
    const auto write = [&](const char* name, const QByteArray& content) {
        QFile file(outside.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    const auto import = [&] {
        ui.run([&] {
            // The enumeration counts from 1, the array of paths from 0.
            ui.app().aPfade.at(int(Pfad::Outside) - 1) = outside.path() + '/';
            result = fremdObjektAbgleich(ui.desk());
        });
    };
    start();
    write("objekte.dbf", "damaged");
    import();
    EXPECT_EQ(ui.formName(), "");

    // A table without records still lets the import run, but with nothing taken over it answers
    // false and opens no list.
    write("sysid.dbf", dbf(0, {{"ID", 'N', 3}}, {}));
    ui.expectBox("Es wurde kein Objekt übernommen.");
    import();
    EXPECT_EQ(result, Value(false));

    // The blank in front of the values is the deletion mark of a dBASE record and means that the
    // record is valid.
    write("objekte.dbf", dbf(0, {{"OBJNR", 'N', 6}, {"WOPLA", 'C', 10}}, {{" ", "77", "Fremd"}}));
    import();
    EXPECT_EQ(ui.cells("grdObjekte", "wopla"), (QStringList{"Zentrum", "Ufer", "Anger", "Fremd"}));
    ui.toolbar("cmd_cancel");
    EXPECT_EQ(result, Value(true));
}

} // namespace
} // namespace fondara
