// The main project window together with the forms that it opens.

#include "accounts/logic/account_tree.h"
#include "main_window_test.h"
#include "projects/tables/filter_sets.h"

namespace fondara {
namespace {

using namespace db;
using namespace std::chrono_literals;
using enum ProjectLevel;

class ProjectStory : public MainWindowTest
{
protected:
    // Comes up when a section with planned cost is closed, not when it is saved, so the tests
    // expect it around cmd_cancel.
    static constexpr auto planQuestion = "Finanzierung zu Bauabschnitt erstellen?";

    void save() { ui.toolbar("cmd_save"); }
    void close() { ui.toolbar("cmd_cancel"); }

    // Saves but leaves the form open, because closing does not bring the same everywhere: the test
    // with the hiding filter set expects a message there, the other callers close plainly.
    void fillNewProject(const QString& title)
    {
        ui.toolbar("cmd_new");
        ui.choose("cbKat", "Neubau");
        ui.fill("txtProjekt", title);
        save();
    }

    // Leaves the section ready for the cmd_cancel that raises planQuestion, whichever way it was
    // saved. The caller has to press that itself.
    void saveSection(const QString& plannedCost)
    {
        ui.choose("cbMNA", "Dach");
        ui.choose("cbDK", "Dringend");
        ui.fill("txtBetrag1", plannedCost);
        // With lProtKGrp set, saving first reports the check of the cost positions, and one more
        // close is needed. It is done here, so that the caller's next cmd_cancel meets
        // planQuestion in both cases.
        if (!ui.app().lProtKGrp)
            return save();
        ui.expectBox("AutoKstPos-Check!").toolbar("cmd_save");
        close();
    }

    // Ends with two sections of 5,000 and 700 planned, the second one being the current node. The
    // steps that follow in the tests start from there.
    void createProjectWithTwoSections()
    {
        openList();
        click(RegionLevel::Objekt, sample.objnr);
        fillNewProject("Anbau");
        close();
        EXPECT_EQ(listed(), (QStringList{"Dachsanierung", "Anbau"}));

        // A new project comes with a first section that still lacks its data. Turning to the
        // details therefore brings this message, and saveSection then fills in what is missing.
        ui.expectBox("Bauabschnittsdaten müssen vervollständigt werden!").turnTo("Page2");
        saveSection("5000");
        ui.expectBox(planQuestion, Answer::No).toolbar("cmd_cancel");
        // No name was typed for the first section, so it bears the project's title.
        EXPECT_EQ(projectNodes().currentItem()->text(0), "BA 1: Anbau - geplant");

        ui.toolbar("cmd_new");
        ui.fill("txtBA", "Vordach");
        saveSection("700");
        ui.expectBox(planQuestion, Answer::No).toolbar("cmd_cancel");
        EXPECT_EQ(projectNodes().currentItem()->text(0), "BA 2: Vordach - geplant");
        // The project's plan adds up both sections, 5,000 + 700 = 5,700, while the financing need
        // is that of the current section alone, 700.
        EXPECT_EQ(ui.text("txtProjSoll"), "5.700,00");
        EXPECT_EQ(ui.text("txtFinBedarf"), "700,00");
    }

    // Needs the second section to be current, as createProjectWithTwoSections leaves it. Both
    // callers also turn on the recording of costs before the sections are made.
    void createCostPosition()
    {
        click(Kostenuebersicht, ui.app().nBaId);
        ui.toolbar("cmd_new");
        ui.choose("cbGewerk", "400 Technische Anlagen");
        ui.fill("txtBetrag1", "300");
        save();
        close();
        EXPECT_EQ(projectNodes().currentItem()->text(0), "HF  - Technische Anlagen - geplant");
        // The section's 700 already stand in a row of their own, so the new 300 come second, at
        // the row index 1 that the tests use later. The project's plan grows with them: 5,700 +
        // 300 = 6,000.
        EXPECT_EQ(ui.cells("grdvbagewerke", "Sollkosten"), (QStringList{"700,00", "300,00"}));
        EXPECT_EQ(ui.text("txtProjSoll"), "6.000,00");
    }
};
ON_BOTH_ENGINES(ProjectStory);

using ProjectCommands = ProjectStory;
// The alias is the same class, but GoogleTest takes its name as a suite of its own. That lets the
// tests under ProjectCommands run with SQLite alone, while those under ProjectStory run with both
// engines.
ON_SQLITE(ProjectCommands);

TEST_P(ProjectStory, WithoutCostPositions)
{
    createProjectWithTwoSections();
    // F4 edits the current node, which is still the second section.
    ui.press("F4");
    ui.fill("txtBA", "Pforte");
    ui.fill("txtBetrag2", "650");
    save();
    close();
    EXPECT_EQ(projectNodes().currentItem()->text(0), "BA 2: Pforte - geplant");
    EXPECT_EQ(ui.text("txtProjIst"), "650,00");
}

TEST_P(ProjectStory, WithCostPositions)
{
    sample.recordCosts(true);
    createProjectWithTwoSections();
    createCostPosition();

    ui.doubleClickCell("grdvbagewerke", 1, "Bezeichnung");
    ui.choose("Frmog1", "gültig");
    save();
    close();
    EXPECT_EQ(projectNodes().currentItem()->text(0), "HF  - Technische Anlagen - gültig");
    // With costs recorded but no invoices, New at a cost position opens the form for another cost
    // position. In WithInvoices the same command takes an invoice amount instead.
    ui.toolbar("cmd_new");
    EXPECT_EQ(ui.formName(), "efrmbakst");
}

TEST_P(ProjectStory, WithInvoices)
{
    sample.recordCosts(true, true);
    createProjectWithTwoSections();
    createCostPosition();

    ui.toolbar("cmd_new");
    ui.fill("txtBetrag", "120");
    save();
    close();
    EXPECT_EQ(ui.cells("grdbpbakstv", "Betrag"), QStringList{"120,00"});
    ui.press("F4");
    ui.fill("txtBetrag", "320");
    save();
    close();
    // The edit replaces the 120 and does not add to them: position and section both show 320, not
    // 440.
    EXPECT_EQ(ui.cell("grdvbagewerke", 1, "Istkosten"), "320,00");
    EXPECT_EQ(ui.text("txtBaIst"), "320,00");
}

// Orgel meets each of the 15 criteria and Dachsanierung none, so every filter set by itself must
// cut the list from two projects to one.
TEST_P(ProjectStory, EachCriterionOfAFilterSetNarrowsTheList)
{
    // Holds both kinds of quotation mark, so a filter text that went into a query unescaped would
    // break it.
    const QString quoted = "O'Briens \"Haus\"";
    const int type = store->insert(lib_oa, {{lib_oa.titel, quoted}});
    const int clerk = store->insert(sachbear, {{sachbear.bezeich_sb, "Zander"}});
    const int house = addObject(sample.parishId, "Haus", true);
    store->update(objekte, house,
                  {{objekte.oa_id, type}, {objekte.bula_id, 3}, {objekte.spg_id, 2}});
    const auto& p = bgprojekte;
    // Some values match their criterion exactly, others lie within its bounds: the years 2003 and
    // 2004 between 2002 and 2005, or the 500 euros above 400.
    store->update(p, addProject(house, "Orgel"),
                  {{p.sb_id, clerk},
                   {p.fsb_id, clerk},
                   {p.anzba, 4},
                   {p.status, Projektstatus::Abgeschlossen},
                   {p.wv_id, 1},
                   {p.arstatus, 1},
                   {p.beginn, 2003},
                   {p.ende, 2004},
                   {p.nachtrag, 500_eur},
                   {p.korrigiert, 1_eur},
                   {p.istkosten, 1_eur},
                   {p.gebucht, 1_eur}});

    const auto& f = sysfilter;
    // One filter set in each row. A log field switches a criterion on, and the fields beside it
    // hold what to compare with; the last three rows are switches without a value.
    const Assignments criteria[] = {
        {{f.log2, true}, {f.int1, 1}},
        {{f.log3, true}, {f.char3, quoted}},
        {{f.log4, true}, {f.int2, 3}},
        {{f.log9, true}, {f.int4, clerk}},
        {{f.log10, true}, {f.int5, clerk}},
        {{f.log15, true}, {f.num5, 4}},
        {{f.log6, true}, {f.num1, 3}},
        {{f.log7, true}, {f.num2, 1}},
        {{f.log8, true}, {f.num3, 1}},
        {{f.log5, true}, {f.num9, 400_eur}},
        {{f.log11, true}, {f.num4, 3}, {f.int6, 2}},
        {{f.log1, true}, {f.num6, 2005}, {f.num7, 2002}},
        {{f.log12, true}},
        {{f.log13, true}},
        {{f.log14, true}},
    };
    // Each row is copied, because the array is const and the set still has to get its table name
    // and title. The titles are the numbers 0 to 14.
    for (int number = 0; Assignments criterion : criteria) {
        criterion.insert(criterion.end(),
                         {{f.filtertab, "PROJEKTEV"}, {f.titel, QString::number(number++)}});
        store->insert(f, criterion);
    }
    openList();
    for (int number = 0; number < int(std::size(criteria)); ++number) {
        const QString title = QString::number(number);
        ui.rightClick("cbFilter");
        // Found by its title, so the order of the grid does not matter; sorted as text, "10" would
        // come before "2".
        ui.clickCell("grdFilter", ui.rowOf("grdFilter", "Filterbezeichnung", title));
        close();
        EXPECT_EQ(ui.text("cbFilter"), title);
        EXPECT_EQ(listed(), QStringList{"Orgel"}) << "criterion " << number;
    }
    // With the filter set taken off, both projects are back. The short lists above were thus the
    // work of the criteria and not of a project that was missing anyway.
    ui.choose("cbFilter", "Alle Projekte");
    EXPECT_EQ(listed(), (QStringList{"Dachsanierung", "Orgel"}));
}

TEST_P(ProjectCommands, ANewProjectGoesToTheObjectThatOpeningAParishHasSelected)
{
    const int deanery = stored(ebene4.e3_id, sample.parishId);
    const int parish = store->insert(ebene4, {{ebene4.titel, "Petri"}, {ebene4.e3_id, deanery}});
    const int chapel = addObject(parish, "Kapelle");
    openList();
    ui.expandNode("objtree", regionKey(RegionLevel::Kirchengemeinde, parish));
    EXPECT_EQ(regionNodes().cKey(), regionKey(RegionLevel::Objekt, chapel));
    // Opening the parish has moved the tree to the chapel, while the list still shows the project
    // of the earlier object. The new project has to follow the tree, not the list.
    EXPECT_EQ(listed(), QStringList{"Dachsanierung"});

    fillNewProject("Glocke");
    close();
    EXPECT_EQ(stored(bgprojekte.obj_id, ui.app().nProjektId), chapel);
    EXPECT_EQ(listed(), QStringList{"Glocke"});
}

TEST_P(ProjectCommands, ANewProjectThatTheFilterSetHidesIsReported)
{
    // The empty predicate restricts nothing, so this changes whatever filter sets there are, and
    // the first row of the grid is sure to be one that hides the new project.
    store->update(sysfilter, Predicate(), {{sysfilter.log2, true}, {sysfilter.int1, 2}});
    openList();
    ui.rightClick("cbFilter");
    ui.clickCell("grdFilter", 0);
    close();
    click(RegionLevel::Objekt, sample.objnr);
    fillNewProject("Anbau");
    // The message comes at closing, when the project is already stored. Afterwards the listed
    // project is the current one again, so that no command acts on a project that the list does
    // not show.
    ui.expectBox("Achtung, neues Projekt wurde ausgefiltert!").toolbar("cmd_cancel");
    EXPECT_EQ(listed(), QStringList{"Dachsanierung"});
    EXPECT_EQ(ui.app().nProjektId, sample.projectId);
}

TEST_P(ProjectCommands, NewAboveTheObjectsOpensTheObjectFormAtTheNextTick)
{
    // Only a parish node gives the new object its parish.
    const int deanery = stored(ebene4.e3_id, sample.parishId);
    // The third value is the parish that the new object is expected to have; under a deanery that
    // is 0.
    for (const auto& [level, node, parish] :
         {std::tuple{RegionLevel::Kirchengemeinde, sample.parishId, sample.parishId},
          {RegionLevel::Dekanat, deanery, 0}}) {
        SCOPED_TRACE(node);
        const int before = store->count(objekte, objekte.strue_id == parish);
        openList();
        click(level, node);
        ui.toolbar("cmd_new");
        ui.wait(1200ms);
        EXPECT_EQ(ui.desk().findForm("objekt"), &ui.form());
        // The object's row is already stored while its form is still open.
        EXPECT_EQ(store->count(objekte, objekte.strue_id == parish), before + 1);
        // Ends the program, so that the next round starts with a fresh window at the other node.
        ui.stop();
    }
}

TEST_P(ProjectCommands, TheSearchLeavesTheDetailsForTheChosenObject)
{
    const int chapel = addObject(sample.parishId, "Kapelle");
    store->update(objekte, chapel, {{objekte.wopla, "Aach"}});
    addProject(chapel, "Glocke");
    openDetails();
    ui.press("F2");
    ui.clickCell("grdObjekte", ui.rowOf("grdObjekte", "Standort", "Aach"));
    ui.click("cmdOK");
    EXPECT_EQ(regionNodes().cKey(), regionKey(RegionLevel::Objekt, chapel));
    EXPECT_EQ(listed(), QStringList{"Glocke"});
    // The caption names no mode, unlike "Projektdetails - Bearbeitungsmodus" on the details page:
    // the project that was open there is no longer being edited.
    EXPECT_EQ(detailsCaption(), "Projektdetails");
}

TEST_P(ProjectCommands, ItGoesOnAfterTheStructureEditorHasClosedItsCursors)
{
    openList();
    ui.open("makestru");
    close();
    click(RegionLevel::Objekt, sample.objnr);
    EXPECT_EQ(listed(), QStringList{"Dachsanierung"});
    EXPECT_EQ(ui.text("txtE7"), "St. Marien");
}

TEST_P(ProjectStory, ANewPlanBecomesTheCurrentNodeAndFollowsItsStatus)
{
    treeTabRefresh(*store);
    openDetails();
    ui.click("CbFiNeu");
    ui.turnTo("pgPositionen");
    ui.clickNode("KPTree", "Landeskirche");
    ui.fillCell("grdfma", 0, "reserviert", "4000");
    save();
    close();
    EXPECT_EQ(projectNodes().currentItem()->text(0), "HF  - Status: reserviert");
    EXPECT_EQ(ui.text("txtProjGenehmigt"), "4.000,00");
    // While the plan is reserved, no further one can be started, so the button is gone. Once the
    // plan is approved it returns with another caption, as the last check shows.
    EXPECT_FALSE(ui.isVisible("CbFiNeu"));

    ui.click("cbAktFi");
    ui.choose("Frmog1", "Genehmigung");
    ui.expectBox("genehmigt werden?", Answer::Yes).toolbar("cmd_save");
    close();
    EXPECT_EQ(projectNodes().currentItem()->text(0), "HF  - Status: genehmigt");
    EXPECT_EQ(ui.text("CbFiNeu"), "Nachfinanzierung erstellen");
}

TEST_P(ProjectCommands, ANewSectionWithoutCostIsOfferedNoPlan)
{
    openDetails();
    click(Bauabschnitt, sample.sectionId);
    ui.toolbar("cmd_new");
    // The section has its id as soon as New has opened the form, before anything is saved.
    const int created = ui.app().nBaId;
    ui.choose("cbMNA", "Dach");
    ui.choose("cbDK", "Dringend");
    save();
    close(); // the driver fails on any question that comes up now
    EXPECT_EQ(ui.formName(), "frmProjVerw");
    EXPECT_EQ(projectNodes().cKey(), projectKey(Bauabschnitt, created));
    EXPECT_FALSE(store->any(fiplakopf));
}

TEST_P(ProjectCommands, TheProjectFormRenamesTheRowAndTheNode)
{
    openList();
    ui.doubleClickCell("grdprojekte", 0, "Projekt");
    ui.fill("txtProjekt", "Dach");
    save();
    close();
    // The same form is reached from the list and from the details, and each place has to show the
    // change at once: here the row, below the node.
    EXPECT_EQ(listed(), QStringList{"Dach"});

    ui.turnTo("Page2");
    ui.click("cbProjekt");
    ui.choose("Frmog1", "in Bearbeitung");
    save();
    close();
    EXPECT_EQ(nodeText(Projekt, sample.projectId), "Dach - in Bearbeitung");
}

TEST_P(ProjectStory, BookingsGoToTheCurrentPositionAndAreCancelledOnTheirOwn)
{
    const int plan = sample.addPlan(Planstatus::Genehmigt,
                                    {{sample.baufonds, 6'000_eur}, {sample.denkmal, 4'000_eur}});
    const int second = sample.position(plan, sample.denkmal);
    openDetails();
    // Row 1 is the second position, with the 4,000. Making it the current one decides where the
    // booking goes.
    ui.clickCell("grdvfiplapos", 1);
    ui.click("cbBuNeu");
    ui.fill("txtBetrag", "250");
    save();
    close();
    EXPECT_EQ(ui.cells("grdvfiplapos", "gebucht"), (QStringList{"0,00", "250,00"}));
    // The section's list shows the booking with its sign turned: 250 booked on the position appear
    // as -250.
    EXPECT_EQ(ui.cells("grdbpabschnitt", "Betrag"), QStringList{"-250,00"});
    EXPECT_EQ(ui.text("txtProjGebucht"), "250,00");

    click(Buchungsprotokoll, sample.sectionId);
    ui.press("F4");
    ui.expectBox("Wollen Sie die Buchung stornieren?", Answer::Yes).toolbar("cmd_delete");
    close();
    EXPECT_EQ(stored(fiplapos.gebucht, second), 0_eur);
    // There is still a single row: cancelling marks the booking with an X and takes the 250 back
    // from the position and the project, but does not delete the entry.
    EXPECT_EQ(ui.cells("grdbpabschnitt", "Sto"), QStringList{"X"});
    EXPECT_EQ(ui.text("txtProjGebucht"), "0,00");
}

} // namespace
} // namespace fondara
