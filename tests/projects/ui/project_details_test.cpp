/*
 * Checks the details page of the main project window: which grids, amounts, colours, hints and
 * refusals belong to a tree node, and how the window keeps its current records in step with the
 * store. A test fills the sample project, opens the page, clicks a node and compares the visible
 * controls; clicks also move the shared keys in ui.app(), such as nBaId and nFpId. The options for
 * recording costs are set before the window starts, so tests that vary them stop it and open it
 * again. Some tests run on both database engines, the rest on SQLite.
 */
#include "base/clock.h"
#include "financing/logic/cancellation.h"
#include "framework/grid/grid.h"
#include "main_window_test.h"

namespace fondara {
namespace {

using namespace db;
using enum ProjectLevel;

class ProjectDetails : public MainWindowTest
{
protected:
    // Joins the names of the visible grids in the fixed order of the list, not in their order on
    // screen, and adds "!" where the heading is red. "vfiplan! vfiplapos" thus means two visible
    // grids, the first with a red heading. A visible grid needs a label of the same name after
    // "lbl".
    QString shownGrids()
    {
        QStringList shown;
        for (const char* name : {"vbgbma", "bgprojbtlgv", "vbagewerke", "bpbakstv", "vfiplan",
                                 "vfiplapos", "bpabschnitt", "kf"}) {
            if (!ui.isVisible(QString("grd") + name))
                continue;
            const QPalette& heading = ui.widget(QString("lbl") + name).palette();
            shown.append(name + QString(heading.color(QPalette::WindowText) == red ? "!" : ""));
        }
        return shown.join(u' ');
    }

    // Leaves out hidden fields, so a missing amount shortens the line instead of leaving an empty
    // place in it.
    QString headerLine(const QString& prefix)
    {
        QStringList amounts;
        for (const char* name : {"Genehmigt", "Korrigiert", "Finanziert", "Gebucht", "Offen"}) {
            if (ui.isVisible("txt" + prefix + name))
                amounts.append(ui.text("txt" + prefix + name));
        }
        return amounts.join(u'|');
    }
};
ON_BOTH_ENGINES(ProjectDetails);

using ProjectDetailsWindow = ProjectDetails;
// GoogleTest registers parameterised tests under the name given to TEST_P, so the alias forms a
// suite of its own on the same fixture, which is then run on SQLite alone.
ON_SQLITE(ProjectDetailsWindow);

TEST_P(ProjectDetails, EveryLevelShowsItsGridsUnderEachSettingOfTheOptions)
{
    const int section = sample.sectionId;
    const int cost = sample.addCostPosition(10'000_eur);
    const int plan = sample.addPlan(Planstatus::Genehmigt, {{sample.baufonds, 6'000_eur}});

    // What one node must show. An empty string in grids means that the node is absent under that
    // option.
    struct Level
    {
        ProjectLevel level;
        int id;
        int reports;
        std::array<QString, 3> grids; ///< without options, with cost positions, with invoices
    };
    const auto always = [](const QString& grids) { return std::array{grids, grids, grids}; };
    const Level levels[] = {
        {Projekt,
         sample.projectId,
         22,
         {"vbgbma vfiplan vfiplapos", "vbgbma vbagewerke vfiplan", "vbgbma vbagewerke vfiplan"}},
        {Bauabschnitt,
         section,
         23,
         {"vfiplan vfiplapos", "vbagewerke vfiplan", "vbagewerke vfiplan"}},
        {Beteiligte, section, 27, always("bgprojbtlgv!")},
        {Buchungsprotokoll, section, 24, always("bpabschnitt!")},
        {Kostenuebersicht, section, 26, {"", "vbagewerke!", "vbagewerke! bpbakstv"}},
        {Kostenposition, cost, 26, {"", "vbagewerke", "vbagewerke bpbakstv"}},
        {Finanzierungsuebersicht, section, 25, always("vfiplan! vfiplapos")},
        {Finanzierungsplan, plan, 25, always("vfiplapos! bpabschnitt")},
        {Kostenfeststellung, 0, 25, always("kf!")},
    };
    // Round 0 records no costs, round 1 cost positions, round 2 invoices as well; the number is
    // also the index into grids.
    for (int options = 0; options < 3; ++options) {
        sample.recordCosts(options > 0, options > 1);
        openDetails();
        EXPECT_EQ(projectNodes().cKey(), projectKey(Finanzierungsplan, plan));
        for (const auto& [level, id, reports, grids] : levels) {
            SCOPED_TRACE(testing::Message() << "options " << options << ", level " << int(level));
            ASSERT_EQ(projectNodes().hasNode(projectKey(level, id)), !grids[options].isEmpty());
            if (grids[options].isEmpty())
                continue;
            click(level, id);
            EXPECT_EQ(shownGrids(), grids[options]);
            EXPECT_EQ(ui.form().irepid, reports);
            EXPECT_EQ(ui.isVisible("CbBa"), level != Projekt && level != Kostenfeststellung);
            EXPECT_EQ(ui.isVisible("cbBuNeu"), level == Finanzierungsplan);
            EXPECT_EQ(ui.isVisible("Txtbox1"), level != Beteiligte);
        }
        // Rests on the order of levels: the last node clicked was Kostenfeststellung, which puts
        // finalCostNodeId where a section's key otherwise stands.
        EXPECT_EQ(ui.app().nBaId, finalCostNodeId);
        ui.stop();
    }
}

TEST_P(ProjectDetails, AmountsAndColoursOfPlansPositionsAndBookings)
{
    const int plan = sample.addPlan(
        Planstatus::Genehmigt, {{sample.baufonds, 6'000_eur}, {sample.eigenmittel, 1'000_eur}});
    const int position = sample.position(plan, sample.baufonds);
    // The position ends with 2,000.40 paid less 100 paid back, so 1,900.40 booked. Corrections are
    // 400 plus the 100 that the repayment brings along, so -500. The cancelled 7 counts in
    // neither.
    sample.book(position, Buchungsart::Auszahlung, 2'000.40_eur);
    sample.book(position, Buchungsart::Korrektur, 400_eur);
    *stornoBuchung(*store, bpba, sample.book(position, Buchungsart::Auszahlung, 7_eur));
    sample.book(position, Buchungsart::Rueckzahlung, 100_eur); // with a correction of its own
    const int followUp = sample.addPlan(Planstatus::Planung, {{sample.denkmal, 800_eur}});
    openDetails();

    EXPECT_EQ(ui.text("cbAktFi"), "HF  - Status: genehmigt");
    // Project: 7,000 + 800 = 7,800, less 500 is 7,300 financed. The booked 2,900.40 are 1,900.40
    // from the position above and the 1,000 of sample.eigenmittel. Open are 4,399.60, expected
    // here in whole euros, while the plan's line keeps the cents: 6,500 - 2,900.40 = 3,599.60.
    EXPECT_EQ(headerLine("Proj"), "7.800,00|-500,00|7.300,00|2.900,40|4.400,00");
    EXPECT_EQ(headerLine("Ba"), headerLine("Proj"));
    EXPECT_EQ(headerLine("Fp"), "7.000,00|-500,00|6.500,00|2.900,40|3.599,60");
    // Costs of 10,000 less the 7,300 financed.
    EXPECT_EQ(ui.text("lblFinBedarf") + ui.text("txtFinBedarf"), "Unterdeckung:2.700,00");
    EXPECT_FALSE(ui.isVisible("CbFiNeu")); // the last plan is not approved yet

    ui.clickCell("grdvfiplapos", 1);
    EXPECT_EQ(line("grdvfiplapos", 1),
              "2026|Landeskirche|Baufonds|6.000,00|-500,00|5.500,00|1.900,40|3.599,60");
    EXPECT_EQ(ui.cellColour("grdvfiplapos", 1, "Gruppenkonto"), QColor(0, 0, 255));
    EXPECT_EQ(ui.cellColour("grdvfiplapos", 0, "Gruppenkonto"), colours::text);
    EXPECT_EQ(ui.text("lblbpabschnitt"), "Buchungsprotokoll: Landeskirche - Baufonds");
    // Payouts and corrections appear negative, the repayment positive. The last two lines belong
    // together: 100 comes back, and its correction lowers the financed amount by the same sum.
    EXPECT_EQ(ui.cells("grdbpabschnitt", "Betrag"),
              (QStringList{"-2.000,40", "-400,00", "-7,00", "100,00", "-100,00"}));
    EXPECT_EQ(ui.cells("grdbpabschnitt", "Sto"), (QStringList{"", "", "X", "", ""}));
    EXPECT_EQ(ui.cell("grdbpabschnitt", 3, "Gegenkonto"), "2026-Landeskirche - Baufonds");
    EXPECT_EQ(ui.cellColour("grdbpabschnitt", 0, "Art"), QColor(255, 128, 0));

    click(Buchungsprotokoll, sample.sectionId);
    // The journal of the whole section has one line more than the five of the position above.
    EXPECT_EQ(ui.cells("grdbpabschnitt", "Sto").size(), 6);

    click(Projekt, sample.projectId);
    // The grid of sections rounds to whole euros: 2,900.40 becomes 2.900 and 4,399.60 becomes
    // 4.400.
    EXPECT_EQ(line("grdvbgbma", 0), "2026|2027|Turm|10.000|0|7.800|-500|7.300|2.900|4.400");
    EXPECT_EQ(ui.cellColour("grdvbgbma", 0, "gebucht"), red);
    EXPECT_EQ(line("grdvfiplan", 1),
              "2026|2026|NF1 - Status: reserviert|15.06.2026|0|800|0|800|0|800");
    EXPECT_EQ(ui.cellColour("grdvfiplan", 1, "colBetrag"), QColor(0, 128, 0));
    ui.clickCell("grdvfiplan", 1);
    EXPECT_EQ(ui.cells("grdvfiplapos", "reserviert"), QStringList{"800,00"});

    // Without the reservation the 800 are merely planned: they stand in the last amount alone, and
    // the grid's column is headed geplant instead of reserviert.
    store->update(fiplakopf, followUp, {{fiplakopf.reserviert, false}});
    click(Finanzierungsplan, followUp);
    EXPECT_EQ(headerLine("Fp"), "0,00|0,00|0,00|0,00|800,00");
    EXPECT_EQ(ui.cells("grdvfiplapos", "geplant"), QStringList{"800,00"});
}

TEST_P(ProjectDetailsWindow, NodesSortByBytesAndLeadToTheirOwnSection)
{
    sample.recordCosts(true, true);
    const int first = sample.sectionId;
    store->update(bgabschnitte, first, {{bgabschnitte.banr, 2}});
    // From here on sample.sectionId means section 10, so both cost positions are created there.
    const int tenth = sample.sectionId = sample.addSection("", 0_eur);
    store->update(bgabschnitte, tenth, {{bgabschnitte.banr, 10}});
    sample.addCostPosition(100_eur);
    const int cost = sample.addCostPosition(200_eur, 250_eur, 1);
    addInvoice(cost, 250_eur);
    openDetails();

    // There is no plan, so the page opens on the financing overview of the first section and
    // offers to create the main one.
    EXPECT_EQ(projectNodes().cKey(), projectKey(Finanzierungsuebersicht, first));
    EXPECT_EQ(ui.app().nFpId, 0);
    EXPECT_EQ(ui.text("CbFiNeu"), "Hauptfinanzierung erstellen");
    // Compared character by character, 10 comes before 2, so section 10 stands first.
    EXPECT_EQ(projectNodes().childKeys(projectKey(Projekt, sample.projectId)),
              (QStringList{projectKey(Bauabschnitt, tenth), projectKey(Bauabschnitt, first),
                           "2_99999999"}));
    EXPECT_EQ(nodeText(Projekt, sample.projectId), "Dachsanierung - geplant");
    EXPECT_EQ(nodeText(Bauabschnitt, tenth), "BA 10: " + stored(lib_mna.titel, 1) + " - geplant");
    EXPECT_EQ(nodeText(Kostenposition, cost), "NF1 - " + stored(lib_gew.titel, 1) + " - geplant");

    // The section follows the clicked position. Its actual 250 exceed the planned 200, which turns
    // the cell red; choosing the position without invoices empties the invoice grid.
    click(Kostenposition, cost);
    EXPECT_EQ(ui.text("CbBa"), "Bauabschnitt BA 10");
    EXPECT_EQ(ui.app().nKstPosId, cost);
    EXPECT_EQ(ui.cells("grdvbagewerke", "Istkosten"), (QStringList{"", "250,00"}));
    EXPECT_EQ(ui.cellColour("grdvbagewerke", 1, "Istkosten"), red);
    EXPECT_EQ(ui.cells("grdbpbakstv", "Betrag"), QStringList{"250,00"});
    ui.clickCell("grdvbagewerke", 0);
    EXPECT_EQ(ui.cells("grdbpbakstv", "Betrag"), QStringList());

    // The same project keeps its node; its own node makes the first section current.
    ui.turnTo("Page1");
    ui.turnTo("Page2");
    EXPECT_EQ(projectNodes().cKey(), projectKey(Kostenposition, cost));
    click(Projekt, sample.projectId);
    EXPECT_EQ(ui.app().nBaId, first);
    ui.clickCell("grdvbgbma", 1);
    EXPECT_EQ(ui.cells("grdvbagewerke", "FP"), (QStringList{"HF", "NF1"}));

    // The step forward goes by number, from 2 to 10, against the order in the tree.
    click(Bauabschnitt, first);
    ui.toolbar("cmd_next");
    EXPECT_EQ(projectNodes().cKey(), projectKey(Bauabschnitt, tenth));
    EXPECT_EQ(ui.app().nBaId, tenth);
}

TEST_P(ProjectDetailsWindow, TheHintLineAndThePlansHeadingFollowTheNodeAndTheGrid)
{
    const int cost = sample.addCostPosition(100_eur);
    const int plan = sample.addPlan(Planstatus::Genehmigt, {{sample.baufonds, 6'000_eur}});
    sample.book(sample.position(plan, sample.baufonds), Buchungsart::Auszahlung, 10_eur);
    const QString section = "Bauabschnitt:        Neuanlage (STRG+N)             ";
    const QString costPosition =
        "Kostenposition:         Neuanlage (STRG+N)                    Bearbeiten (F4)";

    // One node and the hint expected there. enteredGrid is clicked after the node, because the
    // hint also depends on the grid the user is in; recordsInvoices picks the round of the loop
    // below in which the case is run.
    struct Case
    {
        ProjectLevel level;
        int id;
        const char* enteredGrid; ///< or none
        bool recordsInvoices;
        QString hint;
    };
    const Case cases[] = {
        {Projekt, sample.projectId, nullptr, false, "Projektdetails bearbeiten (F4)"},
        {Bauabschnitt, sample.sectionId, nullptr, false,
         "Bauabschnitt:           Neuanlage (STRG+N)                    Bearbeiten (F4)"},
        {Bauabschnitt, sample.sectionId, "grdvbagewerke", false,
         section + "Kostenposition:          Bearbeiten (F4)"},
        {Bauabschnitt, sample.sectionId, "grdvfiplan", false,
         section + "Finanzierungsplan:       Bearbeiten (F4)"},
        {Kostenfeststellung, 0, nullptr, false,
         "Kostenfeststellung:     Neuanlage (STRG+N)                    Bearbeiten (F4)"},
        {Buchungsprotokoll, sample.sectionId, nullptr, false,
         "Ansicht der aktuellen Buchungsposition (F4)"},
        {Kostenuebersicht, sample.sectionId, nullptr, false, costPosition},
        {Kostenposition, cost, nullptr, false, costPosition},
        {Kostenposition, cost, nullptr, true,
         "Rechnung zur akt. Kostenposition:      Neuanlage (STRG+N)           Bearbeiten (F4)"},
        {Finanzierungsuebersicht, sample.sectionId, nullptr, false,
         "Finanzierung:           Neuanlage (STRG+N)                    Bearbeiten (F4)"},
        {Finanzierungsplan, plan, nullptr, false,
         "Buchungsposition:       Neuanlage (STRG+N)                    Finanzierungsplan:       "
         "Bearbeiten (F4)"},
        {Finanzierungsplan, plan, "grdbpabschnitt", false,
         "Buchung:                Neuanlage (STRG+N)                    Bearbeiten (F4)"},
    };
    // Cost positions are recorded in both rounds; the node of a cost position gives a different
    // hint once invoices are recorded too.
    for (const bool recordsInvoices : {false, true}) {
        sample.recordCosts(true, recordsInvoices);
        openDetails();
        for (const Case& c : cases) {
            if (c.recordsInvoices != recordsInvoices)
                continue;
            SCOPED_TRACE(&c - cases);
            click(c.level, c.id);
            if (c.enteredGrid)
                ui.clickCell(c.enteredGrid, 0);
            EXPECT_EQ(ui.text("Txtbox1"), c.hint);
        }
        ui.stop();
    }

    // The plans' binding amount is headed by the current plan only where its positions are shown.
    const auto bindingHeading = [this] {
        const Grid& plans = ui.control<Grid>("grdvfiplan");
        return plans.heading(plans.findColumn("colBetrag"));
    };
    // A section shows the plan's positions while no costs are recorded and cost positions in their
    // place afterwards, so its heading changes from genehmigt to res./genehm. The financing
    // overview shows the plan's positions even with costs recorded and keeps genehmigt.
    const std::tuple<bool, ProjectLevel, const char*> headings[] = {
        {false, Projekt, "res./genehm."},
        {false, Bauabschnitt, "genehmigt"},
        {true, Bauabschnitt, "res./genehm."},
        {true, Finanzierungsuebersicht, "genehmigt"},
    };
    for (const auto& [recordsCosts, level, heading] : headings) {
        sample.recordCosts(recordsCosts);
        openDetails();
        click(level, level == Projekt ? sample.projectId : sample.sectionId);
        EXPECT_EQ(bindingHeading(), heading) << int(level);
        ui.stop();
    }
}

TEST_P(ProjectDetailsWindow, StatementsListTheirSectionsAndBalances)
{
    const int second = sample.addSection("Schiff", 1_eur);
    const int third = sample.addSection("Chor", 1_eur);
    const int valid = addStatement(true, {sample.sectionId, third});
    store->update(kf, valid,
                  {{kf.fi, 1'000_eur}, {kf.ta, 1'200_eur}, {kf.en, 1'000_eur}, {kf.te, 950_eur}});
    const int draft = addStatement(false, {second});
    openDetails();
    click(Kostenfeststellung);

    // The draft is current on entering, although the valid statement is the first row.
    EXPECT_EQ(ui.app().nKfId, draft);
    EXPECT_EQ(ui.text("cbAktFi"), "KF - Entwurf");
    EXPECT_EQ(ui.widget("cbAktFi").palette().color(QPalette::Base), QColor(255, 153, 51));
    for (const char* hidden : {"txtFinBedarf", "txtBaSoll", "txtFpGenehmigt", "CbBa", "CbFiNeu"})
        EXPECT_FALSE(ui.isVisible(hidden)) << hidden;
    // Sections 1 and 3 are joined as 1+3. The balances are 1,000 - 1,200 = -200 and 1,000 - 950 =
    // 50, and the last column is -200 - 50 = -250.
    EXPECT_EQ(line("grdkf", 0), "1+3|04.03.2026|gültig|1.000|1.200|-200|1.000|950|50|-250");
    ui.clickCell("grdkf", 0);
    EXPECT_EQ(ui.text("cbAktFi"), "KF vom 04.03.2026");
    // Sections 1 and 3 are in the valid statement and 2 is in the draft, so none is free.
    ui.expectBox("Es sind bereits alle Baumassnahmen").toolbar("cmd_new");
}

TEST_P(ProjectDetailsWindow, NewIsRefusedWhereNothingCanBeCreated)
{
    // An approved plan without positions and a proposal with one lead to different refusals,
    // though both nodes are on the same level.
    const int empty = sample.addPlan(Planstatus::Genehmigt, {});
    const int plan = sample.addPlan(Planstatus::Vorschlag, {{sample.baufonds, 1_eur}});
    addUser("Leser", {Right::Save});
    openDetails("Leser");
    const std::tuple<ProjectLevel, int, const char*> refusals[] = {
        {Projekt, sample.projectId, "Projektneuanlage ist nur von der ersten Seite möglich!"},
        {Beteiligte, sample.sectionId, "Die Liste der Beteiligten wird automatisch erstellt!"},
        {Buchungsprotokoll, sample.sectionId,
         "Buchung nur in Verbindung mit Finanzierungsposition!"},
        {Finanzierungsuebersicht, sample.sectionId, "Finanzierungsneuanlage ist nicht möglich!"},
        {Finanzierungsplan, plan, "Buchungsneuanlage ist nicht möglich!"},
        {Finanzierungsplan, empty,
         "Buchung ist nicht möglich, da keine Finanzierungspositionen vorhanden sind!"},
    };
    for (const auto& [level, id, message] : refusals) {
        click(level, id);
        ui.expectBox(message).press("Ctrl+N");
    }
    click(Kostenfeststellung);
    // Comes as a notice rather than a box, so it is collected after the click.
    ui.click("cbAktFi");
    EXPECT_EQ(ui.takeNotices(), QStringList{"Es sind noch keine Kostenfestellungen vorhanden!"});
}

TEST_P(ProjectDetails, ACostGroupIsStoredAtOnceAndRenamesItsNode)
{
    sample.recordCosts(true);
    const int cost = sample.addCostPosition(100_eur);
    const int roofs = store->insert(lib_gew, {{lib_gew.kennung, "999"}, {lib_gew.titel, "Dächer"}});
    openDetails();
    click(Kostenuebersicht, sample.sectionId);
    // The choice combines kennung and titel. After Return the group's key is in the record without
    // a separate save, and the node takes over the titel alone.
    ui.chooseInCell("grdvbagewerke", 0, "Kostengruppe", "999 Dächer");
    ui.press("Return");
    EXPECT_EQ(stored(bagewerke.gw_id, cost), roofs);
    EXPECT_EQ(nodeText(Kostenposition, cost), "HF  - Dächer - geplant");
}

TEST_P(ProjectDetailsWindow, ACostGroupThatCannotBeChosenOpensNothing)
{
    sample.recordCosts(true);
    sample.addCostPosition(100_eur);
    // The right named here is withheld from the user, so a double click on the cost group opens
    // nothing, while one on the planned cost still opens the form.
    addUser("Planer", {Right::Delete});
    openDetails("Planer");
    click(Kostenuebersicht, sample.sectionId);
    ui.doubleClickCell("grdvbagewerke", 0, "Kostengruppe");
    EXPECT_EQ(ui.formName(), "frmProjVerw");
    ui.doubleClickCell("grdvbagewerke", 0, "Sollkosten");
    EXPECT_EQ(ui.formName(), "efrmbakst");
}

TEST_P(ProjectDetails, EnteringRecomputesAndAProjectThatIsGoneIsRefused)
{
    // Changes the section alone; that the project shows 12,345 proves that its total is formed
    // anew from the sections when the page is entered.
    store->update(bgabschnitte, sample.sectionId, {{bgabschnitte.sollkosten, 12'345_eur}});
    openDetails();
    EXPECT_EQ(ui.text("txtProjSoll"), "12.345,00");

    ui.turnTo("Page1");
    // The record disappears while the list is still showing it. Turning the page must then be
    // refused, leave the list visible and switch the details tab off.
    store->remove(bgprojekte, sample.projectId);
    ui.expectBox("Projektdetails können nicht geöffnet werden!!").turnTo("Page2");
    EXPECT_TRUE(ui.isVisible("grdprojekte"));
    EXPECT_FALSE(ui.form().viewModus);
    EXPECT_FALSE(offersDetails());
}

TEST_P(ProjectDetailsWindow, WhatAnotherWindowLeavesInTheSharedCursorsIsUndone)
{
    const int other = addProject(sample.objnr, "Orgel");
    const int foreign = store->insert(bgabschnitte, {{bgabschnitte.proj_id, other}});
    openDetails();
    click(Bauabschnitt, sample.sectionId);
    ui.open("bibliothek", {"lib_oav", "Bibliothek"});
    // Imitates what a window on top could leave behind: keys of the other project and a view read
    // for it. After that window closes, the selection has to be restored, or the deletion below
    // would hit the foreign section.
    ui.run([&] {
        ui.app().nProjektId = other;
        ui.app().nBaId = foreign;
        ui.app().reopenView(vbgbma);
    });
    ui.toolbar("cmd_cancel");

    ui.expectBox(deleteQuestion, Answer::Yes).toolbar("cmd_delete");
    EXPECT_TRUE(store->find(bgabschnitte, foreign));
    EXPECT_FALSE(store->find(bgabschnitte, sample.sectionId));
}

/// The statement form leaves the reading of the project, its sections and its statements to the
/// window, which must take up what the booking has stored when the form closes.
TEST_P(ProjectDetails, AStatementBookedFromTheWindowShowsThereWhenItsFormCloses)
{
    sample.addPlan(Planstatus::Genehmigt, {{sample.baufonds, 6'000_eur}});
    openDetails();
    click(Kostenfeststellung);
    EXPECT_EQ(ui.cells("grdkf", "Status"), QStringList());
    ui.press("Ctrl+N");
    ASSERT_EQ(ui.formName(), "frmKF");
    // Ticks the section for the statement and enters what was spent; Tab ends the entry before
    // Ctrl+S books it.
    ui.clickCell("grdvbgbma", 0, "marker");
    ui.fillCell("grdvbgbma", 0, "tatsächliche  Ausgaben", "6000");
    ui.press("Tab");
    ui.expectBox("Soll die Kostenfeststellung gültig gebucht werden?", Answer::Yes).press("Ctrl+S");
    ui.toolbar("cmd_cancel");

    ASSERT_EQ(ui.formName(), "frmProjVerw");
    EXPECT_EQ(ui.cells("grdkf", "Status"), QStringList{"gültig"});
    EXPECT_EQ(ui.text("txtProjIst"), "6.000,00");
    // The statement bears the current day, so the expected text is built from the clock instead of
    // a fixed date.
    EXPECT_EQ(ui.text("cbAktFi"), "KF vom " + Clock::today().toString("dd.MM.yyyy"));
    EXPECT_EQ(stored(bgabschnitte.kf_id, sample.sectionId), ui.app().nKfId);
}

} // namespace
} // namespace fondara
