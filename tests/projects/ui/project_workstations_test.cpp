// Two real programs on one installation.

#include "base/clock.h"
#include "framework/grid/grid.h"
#include "main_window_test.h"
#include "support/child_process.h"

namespace fondara {
namespace {

using namespace db;
using namespace std::chrono_literals;

/// Opens the project list, and then turns to the pages that it is told, or stores an object.
CHILD_PROGRAM(otherClerk)
{
    // Takes over the parent's time before the window starts, so that both programs agree on the
    // date.
    Clock::set(QDateTime::fromString(arguments[2], Qt::ISODate));
    WindowDriver ui;
    startWorkstation(ui, {arguments[0], TestInstallation::password, "AP2"});
    ui.open("projverw");
    // Handles one order at a time; an empty one ends the program.
    for (QString order = waitForParent(); !order.isEmpty(); order = waitForParent()) {
        if (order == "new object") {
            ui.run([&] {
                ui.app().data().insert(objekte, {{objekte.strue_id, arguments[1].toInt()},
                                                 {objekte.wopla, "Lindau"},
                                                 {objekte.objsb, "Gemeindehaus"},
                                                 {objekte.strasse, "Am See 2"}});
            });
        } else {
            ui.turnTo(order);
        }
        // Every order gets exactly one answer, since tell reads one line for each that it writes.
        // An object is inserted from the list page, where the mode counts as editing.
        tellParent(ui.form().viewModus ? "viewing" : "editing");
    }
}

class ProjectWorkstations : public MainWindowTest
{
protected:
    QString tell(const QString& order)
    {
        // The child starts with the first order, so what a test has stored before that is there
        // when the child opens its window.
        if (!other)
            other.emplace("otherClerk", QStringList{site.home(), QString::number(sample.parishId),
                                                    Clock::now().toString(Qt::ISODate)});
        other->writeLine(order);
        return other->readLine();
    }
    // The project is claimed on entering Page2. A page in view mode has to be left and entered
    // again to get another chance.
    void enterAgain()
    {
        ui.turnTo("Page1");
        ui.turnTo("Page2");
    }

    std::optional<ChildProcess> other;
};
ON_BOTH_ENGINES(ProjectWorkstations);

TEST_P(ProjectWorkstations, AProjectIsEditedAtOneOfThemUntilThatIsKilled)
{
    sample.recordCosts(true);
    sample.addCostPosition(10'000_eur);
    openList();
    // The order matters: the other program has to hold the project before this one turns to the
    // page.
    ASSERT_EQ(tell("Page2"), "editing");

    ui.turnTo("Page2");
    EXPECT_EQ(detailsCaption(), "Projektdetails - Ansichtsmodus");
    click(ProjectLevel::Kostenuebersicht, sample.sectionId);
    for (const char* name :
         {"cmd_new", "cmd_edit", "cmd_delete", "cbProjekt", "CbBa", "CbFiNeu", "cbObjekt"})
        EXPECT_FALSE(ui.isEnabled(name)) << name;
    const Grid& costs = ui.control<Grid>("grdvbagewerke");
    EXPECT_FALSE(costs.isEditable(0, costs.findColumn("Kostengruppe")));
    for (const char* column : {"FP", "Status", "Sachbearbeiter", "Bezeichnung", "Sollkosten"}) {
        ui.expectBox("Bearbeitung nicht möglich, da Ansichtsmodus!")
            .doubleClickCell("grdvbagewerke", 0, column);
    }
    ui.doubleClickCell("grdvbagewerke", 0, "Kostengruppe"); // the drop-down, which is disabled

    // Leaving in view mode does not take the other's lock away.
    enterAgain();
    EXPECT_EQ(detailsCaption(), "Projektdetails - Ansichtsmodus");

    // A killed program cannot give the project back itself, so its claim has to end with its
    // connection.
    other->kill();
    // A server needs a moment to notice that a line is dead.
    for (int attempt = 0; attempt < 50 && ui.form().viewModus; ++attempt) {
        ui.wait(20ms);
        enterAgain();
    }
    EXPECT_EQ(detailsCaption(), "Projektdetails - Bearbeitungsmodus");
    EXPECT_TRUE(costs.isEditable(0, costs.findColumn("Kostengruppe")));
}

TEST_P(ProjectWorkstations, LeavingThePageOrClosingTheWindowFreesTheProject)
{
    openDetails();
    EXPECT_EQ(tell("Page2"), "viewing");
    ui.turnTo("Page1");
    // The other program is still in view mode. It does not take over by itself, so it too has to
    // leave the page and come back.
    tell("Page1");
    EXPECT_EQ(tell("Page2"), "editing");

    tell("Page1");
    ui.turnTo("Page2");
    EXPECT_FALSE(ui.form().viewModus);
    // The second way out: the window closes while the details are still open for editing.
    ui.toolbar("cmd_cancel");
    EXPECT_EQ(tell("Page2"), "editing");
}

TEST_P(ProjectWorkstations, ANewObjectAppearsInTheOthersTree)
{
    openList();
    click(RegionLevel::Objekt, sample.objnr);
    ASSERT_EQ(tell("new object"), "editing");
    ui.clickCell("grdprojekte", 0); // the replay needs the window's focus, not the tree's
    ASSERT_EQ(ui.focusName(), "grdprojekte");
    ui.wait(1200ms);
    // The node's text joins place, name and street of the row that the child has inserted.
    ui.clickNode("objtree", "Lindau - Gemeindehaus - Am See 2");
    EXPECT_EQ(ui.text("txtE7"), "Gemeindehaus");
}

} // namespace
} // namespace fondara
