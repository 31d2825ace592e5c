/*
 * Checks the project list beside its region tree: which projects a node shows, which one stays
 * current, how filter sets, rights and locks act, and how the tree catches up with changes made
 * elsewhere. The fixture plants a second region first, and openList then shows Dachsanierung,
 * Orgel and Heizung in that order, on which the row numbers rely. Some tests change the database
 * behind the open window and wait 1200 ms for its timer; others close and reopen the list.
 */
#include "framework/grid/grid.h"
#include "main_window_test.h"
#include "projects/tables/filter_sets.h"
#include "shell/logic/protocol_replay.h"
#include "store/saved_predicate.h"
#include "store/statistics.h"
#include "support/back_door.h"

namespace fondara {
namespace {

using namespace db;
using namespace std::chrono_literals;
using enum RegionLevel;

/// Besides the sample: a chapel in its parish, and a parsonage in another provostship.
class ProjectList : public MainWindowTest
{
protected:
    // Stores the condition in the form savePredicate gives it. The fixed PROJEKTEV ties the set to
    // this list, where cbFilter offers it by title.
    int addFilterSet(const QString& title, const Predicate& condition)
    {
        return store->insert(sysfilter, {{sysfilter.filtertab, "PROJEKTEV"},
                                         {sysfilter.titel, title},
                                         {sysfilter.filter, savePredicate(condition)}});
    }
    // Writes the protocol entry alone and leaves the object tables as they are, so a tree that
    // changes afterwards has followed the protocol.
    void protocol(ChangeKind kind, const QString& parent, const QString& key, const QString& text)
    {
        store->insert(otvprot, {{otvprot.art, kind},
                                {otvprot.parent, parent},
                                {otvprot.key, key},
                                {otvprot.text, text}});
    }

    // Members are initialised in the order they are declared, and the later inserts need keys from
    // the lines above them, so these lines cannot be rearranged freely.
    int south = store->insert(ebene2, {{ebene2.titel, "Süd"}});
    int deanery = store->insert(ebene3, {{ebene3.titel, "Seenland"}, {ebene3.e2_id, south}});
    int parish = store->insert(ebene4, {{ebene4.titel, "Petri"}, {ebene4.e3_id, deanery}});
    int chapel = addObject(sample.parishId, "Waldkapelle");
    int parsonage = addObject(parish, "Pfarrhaus");
    int organ = addProject(chapel, "Orgel");
    int heating = addProject(parsonage, "Heizung");
};
ON_BOTH_ENGINES(ProjectList);

using ProjectListWindow = ProjectList;
// TEST_P names its suite after the fixture, so the alias gives the same fixture a second suite,
// which runs on SQLite only.
ON_SQLITE(ProjectListWindow);

TEST_P(ProjectList, EachNodeShowsTheProjectsBelowIt)
{
    const int empty = addObject(parish, "Scheune");
    openList();
    EXPECT_EQ(listed(), (QStringList{"Dachsanierung", "Orgel", "Heizung"}));
    EXPECT_EQ(ui.focusName(), "objtree");

    // The object without projects comes last because the checks after the loop look at the state
    // its click leaves.
    const std::tuple<RegionLevel, int, QStringList> nodes[] = {
        {Propstei, south, {"Heizung"}},
        {Dekanat, deanery, {"Heizung"}},
        {Kirchengemeinde, sample.parishId, {"Dachsanierung", "Orgel"}},
        {Objekt, chapel, {"Orgel"}},
        {Objekt, empty, {}},
    };
    for (const auto& [level, id, projects] : nodes) {
        click(level, id);
        EXPECT_EQ(listed(), projects);
        EXPECT_EQ(ui.app().pcOVKey, regionKey(level, id));
    }
    EXPECT_EQ(ui.app().nObjId, empty);
    EXPECT_EQ(ui.text("txtE7"), "Scheune");
    EXPECT_FALSE(offersDetails());
}

TEST_P(ProjectListWindow, AClickThatLosesTheProjectLeavesNoneCurrent)
{
    openList();
    ui.clickCell("grdprojekte", 1);
    EXPECT_EQ(ui.app().nProjektId, organ);
    EXPECT_EQ(ui.text("txtE7"), "Waldkapelle");
    // Orgel lies below this parish too, so it stays current. Below south only Heizung is listed,
    // and the window must not slide on to it; the later click on the deanery, with no current
    // project left to lose, does take it.
    click(Kirchengemeinde, sample.parishId);
    EXPECT_EQ(ui.app().nProjektId, organ);

    click(Propstei, south);
    EXPECT_EQ(ui.app().nProjektId, 0);
    EXPECT_FALSE(offersDetails());
    EXPECT_FALSE(ui.isEnabled("cbObjekt"));
    EXPECT_FALSE(ui.isEnabled("cbProjekt"));
    ui.wait(1200ms); // neither a tick nor a refresh gives the list a current row
    ui.run([&] { ui.form().refresh(); });
    EXPECT_EQ(listed(), QStringList{"Heizung"});
    EXPECT_FALSE(ui.control<Grid>("grdprojekte").rows().hasRow());
    EXPECT_EQ(ui.app().nProjektId, 0);

    click(Dekanat, deanery);
    EXPECT_EQ(ui.app().nProjektId, heating);
    EXPECT_TRUE(offersDetails());
}

TEST_P(ProjectListWindow, AmountsAreRoundedAndRedWhereTheyWarn)
{
    store->update(bgprojekte, organ,
                  {{bgprojekte.sollkosten, 1'000.50_eur},
                   {bgprojekte.istkosten, 1'200_eur},
                   {bgprojekte.genehmigt, 900_eur},
                   {bgprojekte.korrigiert, 100_eur},
                   {bgprojekte.gebucht, 850_eur}});
    store->update(bgprojekte, heating, {{bgprojekte.titel, ""}});
    openList();
    // 1,000.50 is rounded up to 1.001, and 900 - 100 gives the 800 under finanziert. Each red cell
    // is out of line with another amount: 1,200 is above 1,000.50, 800 is below it, and 850 is
    // above 800.
    EXPECT_TRUE(line("grdprojekte", 1).endsWith("||Orgel|1.001|1.200|800|850|0|1"))
        << line("grdprojekte", 1).toStdString();
    for (const char* column : {"Istkosten", "finanziert", "gebucht"}) {
        EXPECT_EQ(ui.cellColour("grdprojekte", 1, column), red) << column;
        EXPECT_NE(ui.cellColour("grdprojekte", 0, column), red) << column;
    }
    // An empty title is replaced by that of the project's category.
    EXPECT_EQ(listed().at(2), stored(lib_bgkat.titel, 1));
}

TEST_P(ProjectList, TheFilterSetNarrowsEveryNodeAndOutlastsTheWindow)
{
    addFilterSet("Kategorie 1", bgprojekte.kat_id == 1);
    openList();
    ui.choose("cbFilter", "Kategorie 1");
    EXPECT_EQ(listed(), (QStringList{"Orgel", "Heizung"}));
    // Unlike a click in the tree, a filter set that hides the current project moves on to the
    // first row left.
    EXPECT_EQ(ui.app().nProjektId, organ);
    click(Kirchengemeinde, sample.parishId);
    EXPECT_EQ(listed(), QStringList{"Orgel"});

    ui.toolbar("cmd_cancel");
    ui.open("projverw");
    EXPECT_EQ(ui.text("cbFilter"), "Kategorie 1");
    EXPECT_EQ(listed(), (QStringList{"Orgel", "Heizung"}));
}

TEST_P(ProjectListWindow, AnotherFilterSetLeavesTheDetailsOnTheirProject)
{
    addFilterSet("Kategorie 1", bgprojekte.kat_id == 1);
    openDetails();
    ui.choose("cbFilter", "Kategorie 1");
    // The set hides the sample project, but it has to stay current while its details are in front,
    // or they would change under the user.
    EXPECT_EQ(ui.app().nProjektId, sample.projectId);
    ui.turnTo("Page1");
    EXPECT_EQ(listed(), (QStringList{"Orgel", "Heizung"}));
}

TEST_P(ProjectListWindow, RightsAndALockedObjectTakeCommandsAway)
{
    // The rights passed to addUser are the ones withheld: Gast loses all three, while Technik,
    // listed with EditProject alone, keeps the details and loses cbProjekt.
    addUser("Gast", {Right::NewProject, Right::ProjectDetails, Right::EditProject});
    openList("Gast");
    EXPECT_FALSE(offersDetails());
    EXPECT_FALSE(ui.isEnabled("cmd_new"));
    EXPECT_FALSE(ui.isEnabled("cbProjekt"));
    ui.doubleClickCell("grdprojekte", 0, "Projekt");
    EXPECT_EQ(ui.formName(), "frmProjVerw");
    ui.stop();

    // The details need their own right alone, not the right to edit projects.
    addUser("Technik", {Right::EditProject});
    openList("Technik");
    EXPECT_TRUE(offersDetails());
    EXPECT_FALSE(ui.isEnabled("cbProjekt"));
    ui.stop();

    store->update(objekte, chapel, {{objekte.sperre, true}});
    openList();
    EXPECT_TRUE(ui.isEnabled("cmd_new"));
    // The lock counts only once the locked object's node is chosen; just after opening, cmd_new is
    // still enabled.
    click(Objekt, chapel);
    EXPECT_FALSE(ui.isEnabled("cmd_new"));
}

TEST_P(ProjectListWindow, AResubmissionTurnsToTheListAndFindsItsProject)
{
    const int windows = addProject(parsonage, "Fenster");
    openDetails();
    ui.open("bibliothek", {"lib_oav", "Bibliothek"});
    // nWVLId is a request that the list serves when the form in front of it closes, and then
    // resets to 0. Fenster is the second row of its object, so merely taking the first row would
    // fail here.
    ui.app().nWVLId = windows;
    ui.toolbar("cmd_cancel");

    EXPECT_EQ(regionNodes().cKey(), regionKey(Objekt, parsonage));
    EXPECT_EQ(listed(), (QStringList{"Heizung", "Fenster"}));
    EXPECT_EQ(ui.app().nProjektId, windows);
    EXPECT_EQ(ui.app().nWVLId, 0);
    EXPECT_EQ(detailsCaption(), "Projektdetails");
}

TEST_P(ProjectListWindow, TheHeaderButtonFindsAnObjectThatOnlyTheProtocolKnows)
{
    openList();
    ui.toolbar("cmd_cancel");
    const int barn = addObject(parish, "Scheune");
    addProject(barn, "Tor");
    protocol(ChangeKind::Inserted, regionKey(Kirchengemeinde, parish), regionKey(Objekt, barn),
             "Scheune");
    // Moving the reference position to the entry just written keeps the opening from replaying it,
    // so the button has to find the object through the protocol itself.
    ui.run([&] { ProtocolReplay(ui.app(), otvprot).setRefPos(1); });

    ui.open("projverw");
    ui.clickCell("grdprojekte", 3);
    ui.click("Cbbase2");
    EXPECT_EQ(regionNodes().cKey(), regionKey(Objekt, barn));
    EXPECT_EQ(listed(), QStringList{"Tor"});
}

TEST_P(ProjectListWindow, TheNodeOfALostObjectGoesWhenItIsClicked)
{
    const int barn = addObject(parish, "Scheune");
    openList();
    ui.toolbar("cmd_cancel");
    // The object goes while the list is closed and without a protocol entry, so the tree still has
    // its node and learns of the loss only on the click.
    store->remove(objekte, barn);
    ui.open("projverw");
    click(Objekt, barn);
    EXPECT_FALSE(regionNodes().hasNode(regionKey(Objekt, barn)));
    EXPECT_EQ(ui.app().nObjId, 0);
    EXPECT_EQ(listed(), QStringList());
}

TEST_P(ProjectListWindow, TheTreeReplaysAProtocolThatWasEmptyAtFirst)
{
    ASSERT_FALSE(store->any(otvprot));
    openList();
    const QString petri = regionKey(Kirchengemeinde, parish);
    protocol(ChangeKind::Inserted, petri, regionKey(Objekt, 77), "Neubau");
    // The parent in an entry decides where the node goes: the chapel moves from the sample's
    // parish to Petri as well as changing its text. The last entry names a parent that the tree
    // does not have, so its node is not added.
    protocol(ChangeKind::Changed, petri, regionKey(Objekt, chapel), "Umgezogen");
    protocol(ChangeKind::Deleted, petri, regionKey(Objekt, parsonage), "");
    protocol(ChangeKind::Inserted, regionKey(Kirchengemeinde, 999), regionKey(Objekt, 78), "Waise");
    ui.wait(1200ms);
    EXPECT_EQ(ui.takeNotices(), QStringList{"Aktualisierung der Regionalstruktur!!"});

    // The workstation's own table has followed as well.
    for (int opening = 0; opening < 2; ++opening) {
        // The first pass looks at the tree that was open during the replay, the second at the one
        // loaded on reopening.
        EXPECT_EQ(regionNodes().childKeys(petri),
                  (QStringList{regionKey(Objekt, 77), regionKey(Objekt, chapel)}));
        EXPECT_EQ(regionNodes().getTvText(regionKey(Objekt, chapel)), "Umgezogen");
        EXPECT_FALSE(regionNodes().hasNode(regionKey(Objekt, 78)));
        ui.toolbar("cmd_cancel");
        ui.open("projverw");
    }
}

TEST_P(ProjectListWindow, ATreeTableThatIsBuiltAnewIsShown)
{
    openList();
    const int barn = addObject(parish, "Scheune");
    // No protocol entry tells of the barn; only the rebuilt table can bring its node into the open
    // tree.
    ui.run([&] { makeAppStruktur(ui.app()); });
    ui.wait(1200ms);
    EXPECT_TRUE(regionNodes().hasNode(regionKey(Objekt, barn)));
}

TEST_P(ProjectList, AProjectGoesWithItsPartsUnlessItHasAPlan)
{
    const int plan = sample.addPlan(Planstatus::Vorschlag, {});
    sample.addCostPosition(100_eur);
    openList();
    ui.expectBox(stillLinked).toolbar("cmd_delete");

    // While the plan exists, deletion is refused without a question. Once it is gone the user is
    // asked, and after No the project is still there to be deleted.
    store->remove(fiplakopf, plan);
    ui.expectBox(deleteQuestion, Answer::No).toolbar("cmd_delete");
    ui.expectBox(deleteQuestion, Answer::Yes).toolbar("cmd_delete");
    EXPECT_EQ(listed(), (QStringList{"Orgel", "Heizung"}));
    EXPECT_EQ(ui.app().nProjektId, organ);
    EXPECT_EQ(ui.app().nObjId, chapel);
    EXPECT_FALSE(store->any(bgabschnitte));
    EXPECT_FALSE(store->any(bagewerke));
}

TEST_P(ProjectListWindow, ViewsThatCannotBeReadAreNamedAndKeepItClosed)
{
    start();
    runSql(store->location(), "alter table kf rename to lost");
    ui.expectBox("OpenError: kfv,kf_baumav").open("projverw");
    EXPECT_EQ(ui.formName(), "");
}

TEST_P(ProjectListWindow, WithoutItsProtocolItOpensAndReplaysNothing)
{
    start();
    runSql(store->location(), "alter table otvprot rename to lost");
    // Missing views keep the list closed, but a missing protocol costs only the timer: the message
    // appears and the tree still works.
    ui.expectBox("Protokolltimer konnte nicht gestartet werden").open("projverw");
    EXPECT_EQ(ui.formName(), "frmProjVerw");
    click(Objekt, chapel);
    EXPECT_EQ(listed(), QStringList{"Orgel"});
}

TEST_P(ProjectListWindow, ItKeepsToItsNumbersOfStatements)
{
    const auto statementsOf = [](const std::function<void()>& step) {
        const auto before = statistics().statements;
        step();
        return statistics().statements - before;
    };
    sample.recordCosts(true, true);
    for (int section = 0; section < 20; ++section) {
        sample.sectionId = sample.addSection("Abschnitt", 100_eur);
        sample.addCostPosition(100_eur);
        sample.addPlan(Planstatus::Genehmigt, {{sample.baufonds, 100_eur}});
    }
    openList();
    click(Kirchengemeinde, parish);
    click(Kirchengemeinde, sample.parishId);
    click(Kirchengemeinde, parish);
    // Both parishes are visited beforehand so that first-time work is not counted. With 20
    // sections added, one statement for each would already break the limit of 15, and four for
    // each would use up the 80 allowed for the details.
    EXPECT_LE(statementsOf([&] { click(Kirchengemeinde, sample.parishId); }), 15);
    ui.clickCell("grdprojekte", 0);
    EXPECT_LE(statementsOf([&] { ui.turnTo("Page2"); }), 80);
}

} // namespace
} // namespace fondara
