/*
 * Tests the form that keeps named filter sets for the project list. Typed values become a filter
 * in sysfilter, getTabFilter() turns a set's key into the condition for projektev, and filterPos()
 * reads or stores which set is active. Selecting a row in the grid makes that set current, and
 * closing the form makes the current one active, so the checks on activeSet() come after close().
 */
#include "framework/grid/grid.h"
#include "projects/tables/filter_sets.h"
#include "shell/logic/lookups.h"
#include "shell/logic/workstations.h"
#include "support/back_door.h"
#include "support/project_window_test.h"

namespace fondara {
namespace {

using namespace db;

class FilterFormTest : public ProjectWindowTest
{
protected:
    void open() { ui.open("projfilter", {1, "projektev"}); }
    // With false, filterPos() reports the active key; passing true and a key stores one.
    int activeSet() { return filterPos(ui.app(), false, "PROJEKTEV"); }
    // Runs the set's filter on the project list and counts the hits. The result of getTabFilter()
    // is dereferenced unchecked, so the set must exist.
    int listedBy(int set)
    {
        return int(store->rows(projektev, selection, *getTabFilter(*store, projektev, set)).size());
    }
};
ON_BOTH_ENGINES(FilterFormTest);

TEST_P(FilterFormTest, ClosingSavesEverySetAndActivatesTheCurrentOne)
{
    startOnSample();
    open();
    ui.toolbar("cmd_new");
    ui.expectBox("Sie müssen immer eine Bezeichnung eingeben!").press("Tab");
    // A leading blank and other capitals do not make a new name: this counts as the existing "Alle
    // Projekte", and the field is emptied.
    ui.fill("txtTitel", " alle PROJEKTE");
    ui.expectBox("Diese Ebene ist schon vorhanden!").press("Tab");
    EXPECT_EQ(ui.focusName(), "txtTitel");
    EXPECT_EQ(ui.text("txtTitel"), "");
    ui.fill("txtTitel", "Frühe Jahre");
    ui.click("log1");
    // Entered the wrong way round; 2002 ends up in num6 and 2005 in num7.
    ui.fill("num6", "2005");
    ui.fill("num7", "2002");
    EXPECT_FALSE(ui.isVisible("int6"));
    ui.choose("num4", "gesperrt wegen:");
    EXPECT_TRUE(ui.isVisible("int6"));

    ui.clickCell("grdFilter", 0);
    EXPECT_FALSE(ui.isChecked("log1"));
    ui.expectBox("darf nicht gelöscht werden!!").toolbar("cmd_delete");
    close();

    const Row early = store->first(sysfilter, sysfilter.titel == "Frühe Jahre").value();
    EXPECT_EQ(early[sysfilter.num6], 2002);
    EXPECT_EQ(early[sysfilter.num7], 2005);
    EXPECT_EQ(listedBy(early.key()), 0);
    EXPECT_EQ(stored(sysfilter.titel, activeSet()), "Alle Projekte");

    open();
    ui.clickCell("grdFilter", 1);
    ui.click("log1");
    close();
    EXPECT_EQ(activeSet(), early.key());
    EXPECT_EQ(stored(sysfilter.filter, early.key()), "");

    // The form reopens on the set made active above, so the deletion needs no click in the grid.
    open();
    ui.expectBox("Löschen?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_EQ(ui.cells("grdFilter", "Filterbezeichnung"), QStringList{"Alle Projekte"});
}

TEST_P(FilterFormTest, TheCurrentSetShowsWhateverItsColour)
{
    store->insert(sysfilter, {{sysfilter.filtertab, "PROJEKTEV"},
                              {sysfilter.titel, "Geplant"},
                              {sysfilter.filter, "status = 1"}});
    startOnSample();
    open();
    auto& sets = ui.control<Grid>("grdFilter");
    const auto looks = [&](int row) {
        QImage image;
        ui.act([&] {
            image = sets.viewport()->grab(sets.visualRect(sets.model()->index(row, 0))).toImage();
        });
        return image;
    };
    const int all = ui.rowOf("grdFilter", "Filterbezeichnung", "Alle Projekte");
    const int planned = ui.rowOf("grdFilter", "Filterbezeichnung", "Geplant");
    const auto colour = [&](int row) {
        return sets.model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>();
    };
    EXPECT_EQ(std::pair(colour(all), colour(planned)),
              std::pair(QColor(128, 128, 192), QColor(Qt::white)));
    // Takes the coloured and the white row in turn and compares its picture as current with its
    // picture once the other is current, so the mark must show on both backgrounds.
    for (const auto& [row, other] : {std::pair{all, planned}, {planned, all}}) {
        ui.clickCell("grdFilter", row);
        const QImage current = looks(row);
        ui.clickCell("grdFilter", other);
        EXPECT_NE(looks(row), current) << row;
    }
}

TEST_P(FilterFormTest, ItDoesNotOpenWithoutItsTable)
{
    startOnSample();
    // Renamed after the start, so that the program still comes up with the table in place.
    runSql(store->location(), "alter table sysfilter rename to lost");
    ui.expectBox("Filterdatei konnte nicht geöffnet werden!").open("projfilter", {1, "PROJEKTEV"});
    EXPECT_EQ(ui.formName(), "");
}

TEST_P(FilterFormTest, WithoutAnActiveSetNoneIsCurrent)
{
    startOnSample();
    ui.open("projfilter");
    EXPECT_EQ(ui.formName(), "");

    // No set was stored under 4711, so the form opens with none current, and closing resets the
    // active key to 0.
    ui.run([&] { filterPos(ui.app(), true, "PROJEKTEV", 4711); });
    open();
    EXPECT_FALSE(ui.isEnabled("log2"));
    close();
    EXPECT_EQ(activeSet(), 0);
}

} // namespace
} // namespace fondara
