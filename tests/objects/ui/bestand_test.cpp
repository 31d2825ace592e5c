/*
 * Tests the inventory window, in which a building's cost groups are estimated and its plant
 * classes recorded, together with the catalogue beside it, the chart and the printed reports. The
 * window's tree chooses the part of the building, and a click in the catalogue then adds or
 * removes a row for that part. Estimates go to bkkstsch, inventories to bestand_bk, bestand_gs or
 * bestand_rm according to the part. Tests store their rows first, open the window by way of the
 * object form or directly, and switch between the two windows with activate() before using a grid
 * or a toolbar.
 */
#include "base/clock.h"
#include "evaluations/logic/data_methods.h"
#include "framework/grid/grid.h"
#include "framework/tree/my_tree.h"
#include "objects/tables/din276.h"
#include "objects/tables/inventory.h"
#include "objects/ui/din276.h"
#include "objects/ui/grafik.h"
#include "objects_test.h"
#include "shell/tables/libraries.h"
#include "support/hostile_texts.h"

#include <QPrinter>

namespace fondara {
namespace {

using namespace db;

/// The catalogue with no inventory around it, so that it shows all six levels.
class CatalogueOnItsOwn : public FormLu, public CatalogueHost
{
public:
    explicit CatalogueOnItsOwn(Desk& desk) : FormLu(desk, "katalog", "Katalog") {}
    // With six levels the catalogue reaches down to the plant kinds, which the test of those kinds
    // clicks.
    int maxLevel() const override { return 6; }
    // The empty result is neither yes nor no, as this host keeps no choices; choose() accordingly
    // refuses.
    std::optional<bool> isChosen(int, int) const override { return {}; }
    bool choose(int, int, bool) override { return false; }
    void showRowOf(int, int) override {}
};

class BestandTest : public ObjectsTest
{
protected:
    int add(const AreaTable& table, const char* title, Assignments more = {})
    {
        more.insert(more.end(), {{table.obj_id, objnr}, {table.titel, title}});
        return store->insert(table, more);
    }
    // Rows refer to a cost group by its record's key and not by its number, so 334 has to be
    // translated first.
    int groupOf(int kgrp) const
    {
        return store->first(kgdin276, kgdin276.kgrp == kgrp).value().key();
    }
    // The title is given without the number that the tree puts in front: "Ziegeldeckung" for the
    // node "01 Ziegeldeckung".
    int plantClass(const QString& title) const
    {
        return store->first(kgdin276ak, kgdin276ak.titel == title).value().key();
    }
    /// From the object form's page of areas, as a clerk opens it.
    void openInventory(bool withCatalogue = true)
    {
        start();
        openObject(objnr);
        ui.turnTo("pgFlaechen");
        ui.click("cmdBestand");
        // The catalogue is a second window and comes to the front, so tests that need just the
        // chart or a print leave it closed.
        if (withCatalogue)
            ui.toolbar("cb_din276");
    }
    // Brings a window to the front by its name. It must be open already, because the result of the
    // search is used without a check.
    void activate(const char* window)
    {
        ui.run([&] { ui.desk().activate(*ui.desk().findForm(window)); });
    }
    void pick(const QString& node) { ui.clickNode("D276Tree", node); }
    // Quantity 1 and both factors at 100 % make the cost equal to the price unless `more` says
    // otherwise. A body of 0 puts the estimate on the object as a whole.
    int addEstimate(int body, int kgrp, Money price, Assignments more = {})
    {
        // What is given in `more` comes last, and so holds.
        more.insert(more.begin(), {{bkkstsch.obj_id, objnr},
                                   {bkkstsch.bk_id, body},
                                   {bkkstsch.kgrp_id, groupOf(kgrp)},
                                   {bkkstsch.ehpreis, price},
                                   {bkkstsch.menge, 1_dec},
                                   {bkkstsch.faktor, 100},
                                   {bkkstsch.mengedef, 100}});
        return store->insert(bkkstsch, more);
    }

    // The ids are needed from top to bottom: the object for the bodies, Schiff for Empore, Empore
    // for Orgel.
    const int objnr = addObject("Anger", lukas);
    const int schiff = add(din277bk, "Schiff");
    const int turm = add(din277bk, "Turm");
    const int empore = add(din277gs, "Empore", {{din277gs.din_id, schiff}});
    const int orgel = add(din277rm, "Orgel", {{din277rm.din_id, empore}});
    const int year = Clock::today().year();
};
ON_BOTH_ENGINES(BestandTest);

TEST_P(BestandTest, AnEstimateOfABodyIsEnteredAndTotalled)
{
    // One row on the other body and one on the whole object, so that the sums further down show
    // which rows a node takes in.
    addEstimate(turm, 363, 100_eur);
    addEstimate(0, 700, 50_eur);
    openInventory();
    EXPECT_EQ(ui.desk().findForm("frmBestand")->windowTitle(), "Bestandsdaten zu Kirche in Anger");
    // The first body is current, so a cost group chosen in the catalogue belongs to it.
    pick("334 Außenwandöffnungen");
    const Row added = store->first(bkkstsch, bkkstsch.bk_id == schiff).value();
    // The click alone stores a complete row: title and price come from the catalogue, the date is
    // today's and the initials are the user's.
    EXPECT_EQ(std::tuple(added[bkkstsch.obj_id], added[bkkstsch.bk_id], added[bkkstsch.titel],
                         added[bkkstsch.ehpreis], added[bkkstsch.datum], added[bkkstsch.gbnke]),
              std::tuple(objnr, schiff, QString("Außenwandöffnungen"), 700_eur, Clock::today(),
                         ui.app().cUserKurz));
    // Were the initials empty, the comparison above would hold without proving anything.
    ASSERT_FALSE(ui.app().cUserKurz.isEmpty());
    EXPECT_TRUE(ui.takeNotices().filter("gespeichert").isEmpty());

    activate("frmBestand");
    // 700,00 × 10 × 80 % × 50 % = 2.800,00. The two percentages land in faktor and mengedef.
    ui.fillCell("grdbestand", 0, "Menge", "10");
    ui.fillCell("grdbestand", 0, "Mengen faktor %", "80");
    ui.fillCell("grdbestand", 0, "Sanierungs faktor %", "50");
    ui.chooseInCell("grdbestand", 0, "Handlungszeitraum", "mittelfristig, 3 - 5 Jahre");
    ui.toolbar("cmd_save");
    EXPECT_EQ(ui.cell("grdbestand", 0, "Kosten"), "2.800,00");
    const Row saved = store->find(bkkstsch, added.key()).value();
    // The period is stored as years counted from today: 3 to 5 years become year + 3 and year + 5.
    EXPECT_EQ(std::tuple(saved[bkkstsch.faktor], saved[bkkstsch.mengedef], saved[bkkstsch.hzrmin],
                         saved[bkkstsch.hzrmax]),
              std::tuple(80, 50, year + 3, year + 5));

    ui.clickNode("Din277Tree", "BK-Turm");
    EXPECT_EQ(ui.text("txtSumme1"), "100,00");
    ui.clickNode("Din277Tree", "BK-Schiff");
    EXPECT_EQ(ui.text("txtSumme1"), "2.800,00");
    // The object as a whole lists the rows of every body.
    ui.clickNode("Din277Tree", "DIN277 von Kirche in Anger");
    // 2.800,00 for Schiff, 100,00 for Turm and 50,00 for the object itself.
    EXPECT_EQ(ui.text("txtSumme1"), "2.950,00");

    // A second click on the chosen group deletes its row without a question.
    ui.clickNode("Din277Tree", "BK-Schiff");
    pick("334 Außenwandöffnungen");
    EXPECT_FALSE(store->find(bkkstsch, added.key()));
    EXPECT_EQ(ui.text("txtSumme1"), "0,00");
}

TEST_P(BestandTest, AnObjectWithoutBodiesTakesTheEstimateOnTheObject)
{
    // Without bodies there is no part to be current, so the estimate is stored with body 0.
    const int bare = addObject("Heide", lukas);
    start();
    openObject(bare);
    ui.turnTo("pgFlaechen");
    ui.click("cmdBestand");
    ui.toolbar("cb_din276");
    pick("334 Außenwandöffnungen");
    const Row added = store->first(bkkstsch, bkkstsch.obj_id == bare).value();
    EXPECT_EQ(added[bkkstsch.bk_id], 0);
    activate("frmBestand");
    ui.toolbar("cmd_cancel");
}

TEST_P(BestandTest, AnInventoryIsTakenOfAStoreyAndARoom)
{
    openInventory();
    activate("frmBestand");
    // The page decides what a click in the catalogue records: here a plant class in the inventory,
    // and no cost group in the estimate.
    ui.turnTo("pgBestand");
    ui.clickNode("Din277Tree", "GS-Empore");
    pick("01 Fenster aus Holz");
    activate("frmBestand");
    ui.fillCell("grdbestand2", 0, "Menge 100% Bauteil", "4");
    ui.fillCell("grdbestand2", 0, "Faktor", "1,5");
    ui.fillCell("grdbestand2", 0, "Menge schadhaft %", "25");
    ui.toolbar("cmd_save");
    // 750,00 × 4 × 1,5; the damaged share does not count.
    EXPECT_EQ(ui.text("txtSumme2"), "4.500,00");
    // A storey's entry has its own table, with the storey's id in gs_id.
    const Row storey = store->first(bestand_gs).value();
    EXPECT_EQ(std::tuple(storey[bestand_gs.gs_id], storey[bestand_gs.ak_id],
                         storey[bestand_gs.obj_id], storey[bestand_gs.gbnke]),
              std::tuple(empore, plantClass("Fenster aus Holz"), objnr, ui.app().cUserKurz));

    ui.clickNode("Din277Tree", "RM-Orgel");
    // The room starts with a sum of its own and does not show the storey's 4.500,00.
    EXPECT_EQ(ui.text("txtSumme2"), "0,00");
    pick("01 Innenbeleuchtung");
    activate("frmBestand");
    ui.fillCell("grdbestand2", 0, "Menge 100% Bauteil", "12");
    ui.fillCell("grdbestand2", 0, "Faktor", "1");
    ui.toolbar("cmd_save");
    // 280,00 × 12 × 1.
    EXPECT_EQ(ui.text("txtSumme2"), "3.360,00");
    EXPECT_EQ(store->first(bestand_rm).value()[bestand_rm.rm_id], orgel);
    // Neither entry may also have been written for the body.
    EXPECT_FALSE(store->any(bestand_bk));
}

TEST_P(BestandTest, ACopyFillsTheNewRowAndLeavesTheFirstAlone)
{
    const int first = addEstimate(schiff, 331, 10_eur);
    // The condition and the foreign initials mark this row: the first must be copied with it, the
    // second must not.
    addEstimate(schiff, 334, 20_eur, {{bkkstsch.zustand, "Fäulnis"}, {bkkstsch.gbnke, "AB"}});
    openInventory();
    activate("frmBestand");
    // The clicked row, the second one, is the one that is copied.
    ui.clickCell("grdbestand", 1, "Menge");
    ui.toolbar("cmd_Copy");
    const std::vector<Row> rows = store->rows(bkkstsch, bkkstsch.zustand == "Fäulnis");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.back()[bkkstsch.ehpreis], 20_eur);
    // Who made the copy made the row.
    EXPECT_EQ(rows.back()[bkkstsch.gbnke], ui.app().cUserKurz);
    EXPECT_EQ(store->find(bkkstsch, first).value()[bkkstsch.ehpreis], 10_eur);
    // 10,00 + 20,00 and another 20,00 for the copy.
    EXPECT_EQ(ui.text("txtSumme1"), "50,00");
}

TEST_P(BestandTest, TheCatalogueIsBrowsedAndExtended)
{
    openInventory();
    // The mode is switched in the catalogue first; the page of the inventory then makes it show
    // plant classes.
    ui.choose("Frmog2", "Datenpflege/Ansicht");
    activate("frmBestand");
    ui.turnTo("pgBestand");
    activate("frmDIN276");
    pick("01 Ziegeldeckung");
    // A plant class is shown along with the title of its cost group, which is locked here.
    EXPECT_EQ(ui.text("kg_titel") + '|' + ui.text("ak_titel"), "Dachbeläge|Ziegeldeckung");
    EXPECT_FALSE(ui.isEnabled("kg_titel"));
    EXPECT_TRUE(ui.isVisible("ldauer"));
    // In this mode a click chooses nothing.
    EXPECT_FALSE(store->any(bestand_bk));

    // The new class goes to the group of the entry that was current, so Reetdeckung lands in 363
    // like Ziegeldeckung.
    ui.toolbar("cmd_new");
    ui.fill("ak_titel", "Reetdeckung");
    ui.fill("ak", "4");
    // The new plant class is finished before another entry is chosen.
    ui.expectBox("Achtung, Ihre Neuanlage ist noch nicht abgeschlossen!")
        .clickNode("D276Tree", "02 Schieferdeckung");
    EXPECT_EQ(ui.text("ak_titel"), "Reetdeckung");
    ui.toolbar("cmd_save");
    const Row reet = store->first(kgdin276ak, kgdin276ak.titel == "Reetdeckung").value();
    // The shown name is put together from the number, padded to two digits, and the title: 4 gives
    // "04 Reetdeckung".
    EXPECT_EQ(std::pair(reet[kgdin276ak.kg_id], reet[kgdin276ak.anlagenklasse]),
              std::pair(groupOf(363), QString("04 Reetdeckung")));
    // Nodes of plant classes have keys with the prefix 5 and the record's id, so the saved class
    // can be looked up without its text.
    EXPECT_TRUE(ui.control<MyTree>("D276Tree").hasNode(treeKey(5, reet.key())));

    // A group with groups below it stays, and so does its node.
    pick("360 Dächer");
    ui.expectBox("noch mit einer Tabelle verknüpft").toolbar("cmd_delete");
    EXPECT_TRUE(store->find(kgdin276, groupOf(360)));
    pick("04 Reetdeckung");
    ui.expectBox("Möchten Sie diesen Datensatz Löschen?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_FALSE(store->find(kgdin276ak, reet.key()));
    EXPECT_FALSE(ui.control<MyTree>("D276Tree").hasNode(treeKey(5, reet.key())));

    // Cost groups and plant kinds are not made here: the window only says so.
    const int groups = store->count(kgdin276);
    const int kinds = store->count(kgdin276aa);
    pick("363 Dachbeläge");
    // Empties the list, so that the next comparison sees the notice of cmd_new and nothing older.
    ui.takeNotices();
    ui.toolbar("cmd_new");
    EXPECT_EQ(ui.takeNotices(), QStringList{"Neue Kostengruppe"});
    ui.fill("info", "Schiefer und Ziegel");
    ui.toolbar("cmd_save");
    EXPECT_EQ(ui.takeNotices().last(), "Neue Kostengruppe");
    // No new record was begun, so the text is saved to group 363, which is still current. The
    // counts taken before must not change.
    EXPECT_EQ(store->find(kgdin276, groupOf(363)).value()[kgdin276.info], "Schiefer und Ziegel");
    EXPECT_EQ(std::pair(store->count(kgdin276), store->count(kgdin276aa)),
              std::pair(groups, kinds));

    ui.choose("Frmog2", "Auswahl");
    ui.toolbar("cmd_save");
    EXPECT_EQ(ui.takeNotices().last(), "Muss noch realisiert werden!");
    // The catalogue refuses to close by itself. Closing the inventory ends both, and the object
    // form is in front again.
    ui.expectBox("Schließen nur über das Hauptformular möglich!").toolbar("cmd_cancel");
    activate("frmBestand");
    ui.toolbar("cmd_cancel");
    EXPECT_EQ(ui.formName(), "efrmobjekt");
}

TEST_P(BestandTest, TheChartSpreadsTheEstimateOverTheYears)
{
    // 3.000 over the years 2027 to 2029, both ends included, makes 1.000 a year. Nothing falls
    // into 2030, so the chart has no row for it.
    addEstimate(schiff, 334, 3000_eur, {{bkkstsch.hzrmin, 2027}, {bkkstsch.hzrmax, 2029}});
    addEstimate(schiff, 410, 250.50_eur, {{bkkstsch.hzrmin, 2027}, {bkkstsch.hzrmax, 2027}});
    addEstimate(schiff, 700, 99.49_eur, {{bkkstsch.hzrmin, 2031}, {bkkstsch.hzrmax, 2031}});
    // Belongs to the other body and must not appear, since the chart covers the part that is
    // current, here the first body.
    addEstimate(turm, 331, 7_eur, {{bkkstsch.hzrmin, 2027}, {bkkstsch.hzrmax, 2027}});
    openInventory(false);
    ui.toolbar("cmd_graph");
    EXPECT_EQ(ui.formName(), "frmShowGrafik");
    EXPECT_EQ(ui.cells("Gridlu1", "Jahr"), (QStringList{"2027", "2028", "2029", "2031"}));
    EXPECT_EQ(ui.cells("Gridlu1", "KGRP 300"), (QStringList{"1.000", "1.000", "1.000", "0"}));
    // Amounts are rounded for display: 1.000 + 250,50 gives 1.251 and 99,49 gives 99. The total is
    // rounded from 3.349,99 to 3.350.
    EXPECT_EQ(ui.cells("Gridlu1", "Ges.-Kosten"), (QStringList{"1.251", "1.000", "1.000", "99"}));
    EXPECT_EQ(ui.text("sumkg3") + '|' + ui.text("sumkg4") + '|' + ui.text("sumges"),
              "3.000|251|3.350");

    const QString pdf = folder() + "/grafik.pdf";
    ui.run([&] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        dynamic_cast<Grafik&>(ui.form()).printOn(printer);
    });
    // The size just shows that something was drawn; the content of the page is not compared.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    ui.press("Escape");
    EXPECT_EQ(ui.formName(), "frmBestand");
    ui.toolbar("cmd_cancel");
    EXPECT_EQ(ui.formName(), "efrmobjekt");
}

TEST_P(BestandTest, TheInventorysChartTakesTheActionPeriodsAndItsOwnCost)
{
    const int period =
        store->first(lib_hzr, lib_hzr.titel == QString("mittelfristig, 3 - 5 Jahre"))->key();
    // The cost is 120,00 × 10 × 1,5 = 1.800, and mengedef plays no part in it. The period of 3 to
    // 5 years counts from the entry's own date in 2026, not from today, so it covers 2029 to 2031
    // with 600 a year.
    store->insert(bestand_bk, {{bestand_bk.obj_id, objnr},
                               {bestand_bk.bk_id, schiff},
                               {bestand_bk.ak_id, plantClass("Ziegeldeckung")},
                               {bestand_bk.ehpreis, 120_eur},
                               {bestand_bk.menge, 10_dec},
                               {bestand_bk.faktor, 1.5_dec},
                               {bestand_bk.mengedef, 40_dec},
                               {bestand_bk.datum, QDate(2026, 5, 4)},
                               {bestand_bk.hzr_id, period}});
    openInventory(false);
    // The chart takes its figures from the page that is open, so the inventory's page must be
    // turned to first.
    ui.turnTo("pgBestand");
    ui.clickNode("Din277Tree", "BK-Schiff");
    ui.toolbar("cmd_graph");
    ASSERT_EQ(ui.formName(), "frmShowGrafik");
    // 120,00 x 10 x 1,5, the damaged share left aside, over the years of the period.
    EXPECT_EQ(ui.cells("Gridlu1", "Jahr"), (QStringList{"2029", "2030", "2031"}));
    EXPECT_EQ(ui.cells("Gridlu1", "KGRP 300"), (QStringList{"600", "600", "600"}));
    EXPECT_EQ(ui.text("sumges"), "1.800");
    ui.press("Escape");
    EXPECT_EQ(ui.formName(), "frmBestand");
    ui.toolbar("cmd_cancel");
}

TEST_P(BestandTest, EstimateAndInventoryPrintAsReport30)
{
    addEstimate(schiff, 334, 700_eur,
                {{bkkstsch.menge, 10_dec},
                 {bkkstsch.faktor, 80},
                 {bkkstsch.mengedef, 50},
                 {bkkstsch.titel, "Fenster"}});
    addEstimate(schiff, 363, 0.35_eur, {{bkkstsch.menge, 3_dec}, {bkkstsch.titel, "Dach"}});
    store->insert(bestand_bk, {{bestand_bk.obj_id, objnr},
                               {bestand_bk.bk_id, schiff},
                               {bestand_bk.ak_id, plantClass("Ziegeldeckung")},
                               {bestand_bk.ehpreis, 120_eur},
                               {bestand_bk.menge, 10_dec},
                               {bestand_bk.faktor, 1.5_dec}});
    start();
    // The window is opened here without the object form, so the object has to be made current by
    // hand.
    ui.run([&] { ui.app().nObjId = objnr; });
    ui.open("bestand");
    ui.toolbar("cmd_print");
    // The object form's data sheet, the standard of the id, and the two of the inventory.
    EXPECT_EQ(ui.cells("lstBerichte", "Berichtslayout"),
              (QStringList{"Objektstammdaten", "Grobkostenschätzung", "Schnellerfassung Bestand"}));
    // Rows count from 0, so this is the second layout, Grobkostenschätzung.
    ui.clickCell("lstBerichte", 1);
    ui.click("Option1");
    ui.click("cmdAusfuehren");
    EXPECT_EQ(ui.formName(), "reportpreview");
    // The first Esc leaves the preview, the second the choice of reports behind it.
    ui.press("Esc");
    ui.press("Esc");

    // 700,00 × 10 × 80 % × 50 % and 0,35 × 3, each to the cent.
    const QString estimate = printedText("BESTAND", "bkkstschv");
    EXPECT_TRUE(estimate.contains("Bestandsdaten zu Kirche in Anger")) << estimate.toStdString();
    EXPECT_TRUE(estimate.contains("334 Fenster 700,00 10,00 80 50 2.800,00"))
        << estimate.toStdString();
    EXPECT_TRUE(estimate.contains("Summe 2.801,05")) << estimate.toStdString();

    // The data method of the inventory's layout finds the view of the part that is shown.
    ui.turnTo("pgBestand");
    // The detour by way of the storey makes another view current; after the return to the body,
    // the data method must select bestand_bkv again.
    ui.clickNode("Din277Tree", "GS-Empore");
    ui.clickNode("Din277Tree", "BK-Schiff");
    ui.run([&] { findDataMethod("Bestand")(ui.app()); });
    EXPECT_EQ(ui.app().workspace().selected()->alias(), "bestand_bkv");
    const QString inventory = printedText("BESTANDERF", "bestand_bkv");
    EXPECT_TRUE(inventory.contains("Ziegeldeckung")) << inventory.toStdString();
    EXPECT_TRUE(inventory.contains("Summe 1.800,00")) << inventory.toStdString();
}

/// The estimate of the whole object and that of one body print under headings that name each
/// part they cover.
TEST_P(BestandTest, TheEstimateNamesEachPartThatItCovers)
{
    // Zaun and Fenster share cost group 334, so the headings alone tell the object's row from the
    // body's.
    addEstimate(0, 334, 50_eur, {{bkkstsch.titel, "Zaun"}});
    addEstimate(schiff, 334, 700_eur, {{bkkstsch.titel, "Fenster"}});
    addEstimate(turm, 363, 100_eur, {{bkkstsch.titel, "Dach"}});
    openInventory(false);
    ui.clickNode("Din277Tree", "DIN277 von Kirche in Anger");
    const QString whole = printedText("BESTAND", "bkkstschv");
    for (const char* heading : {"Objekt als Ganzes 334 Zaun", "Gebäudeteil: Schiff 334 Fenster",
                                "Gebäudeteil: Turm 363 Dach"})
        EXPECT_TRUE(whole.contains(heading)) << heading << " in " << whole.toStdString();
    // 50,00 + 700,00 + 100,00; the body alone, further down, comes to 700,00.
    EXPECT_TRUE(whole.contains("Summe 850,00")) << whole.toStdString();

    ui.clickNode("Din277Tree", "BK-Schiff");
    const QString body = printedText("BESTAND", "bkkstschv");
    EXPECT_TRUE(body.contains("Gebäudeteil: Schiff 334 Fenster")) << body.toStdString();
    EXPECT_FALSE(body.contains("Turm"));
    EXPECT_FALSE(body.contains("Objekt als Ganzes"));
    EXPECT_TRUE(body.contains("Summe 700,00")) << body.toStdString();
}

TEST_P(BestandTest, PlantKindsAreShownButNotMadeHere)
{
    start();
    // The host must be open before the catalogue can be attached to it as a companion, hence the
    // two steps.
    ui.run([&] { ui.desk().doForm<CatalogueOnItsOwn>(); });
    ui.run([&] {
        auto& host = dynamic_cast<CatalogueOnItsOwn&>(*ui.desk().findForm("katalog"));
        auto& catalogue = dynamic_cast<Din276&>(
            ui.desk().openCompanion(host, std::make_unique<Din276>(ui.desk(), host)));
        // The tree is filled from here, since this host has no page or node whose change could
        // bring it about.
        catalogue.fillTree();
    });
    activate("frmDIN276");
    ui.choose("Frmog2", "Datenpflege/Ansicht");
    const int kinds = store->count(kgdin276aa);
    pick("Biberschwanz");
    EXPECT_EQ(ui.text("aa_titel"), "Biberschwanz");
    ui.takeNotices();
    ui.toolbar("cmd_new");
    EXPECT_EQ(ui.takeNotices(), QStringList{"Neue Anlagenart"});
    ui.fill("aa_titel", "Biberschwanz, Doppeldeckung");
    ui.toolbar("cmd_save");
    EXPECT_EQ(ui.takeNotices().last(), "Neue Anlagenart");
    EXPECT_EQ(store->count(kgdin276aa), kinds);
    // The typed title went to the kind that was chosen, Biberschwanz, as no new record had been
    // started.
    EXPECT_TRUE(store->any(kgdin276aa, kgdin276aa.titel == "Biberschwanz, Doppeldeckung"));
}

TEST_P(BestandTest, TheCatalogueKeepsWhatIsTypedAndTheEstimateRefusesImpossibleAmounts)
{
    const int estimate = addEstimate(schiff, 363, 100_eur);
    openInventory();
    ui.choose("Frmog2", "Datenpflege/Ansicht");
    activate("frmBestand");
    ui.turnTo("pgBestand"); // whose plant classes the catalogue then shows
    activate("frmDIN276");
    pick("01 Ziegeldeckung");
    // Counts upwards so that the classes made in the loop get different numbers.
    int number = 4;
    for (const auto& [what, text] : hostileTexts()) {
        ui.toolbar("cmd_new");
        enter(ui, "ak_titel", text);
        ui.fill("ak", QString::number(number));
        enter(ui, "info", text);
        ui.toolbar("cmd_save");
        // The highest number finds the record just made, even where the title was cut and no
        // longer equals the typed text.
        const Row stored =
            store->find(kgdin276ak, store->value(from(kgdin276ak), maximum(kgdin276ak.lfdnr)))
                .value();
        const QString title = keptOf(text, 100);
        EXPECT_EQ(stored[kgdin276ak.titel], title) << what;
        EXPECT_EQ(stored[kgdin276ak.info], text) << what;
        // The title is inserted last, so a percent sign in it is not taken for a placeholder. It
        // is trimmed in the shown name, while ak_titel keeps its blanks.
        EXPECT_EQ(stored[kgdin276ak.anlagenklasse],
                  QString("%1 %2").arg(number, 2, 10, QChar(u'0')).arg(title.trimmed()))
            << what;
        EXPECT_TRUE(ui.control<MyTree>("D276Tree").hasNode(treeKey(5, stored.key()))) << what;
        ++number;
    }

    activate("frmBestand");
    ui.turnTo("pgSchaetzung");
    // A refused amount stays in the cell, so Esc discards it before the next one is typed. The
    // stored quantity must still be 1 after the whole list.
    for (const auto& [typed, refusal] : impossibleAmounts()) {
        ui.fillCell("grdbestand", 0, "Menge", typed);
        ui.expectBox(refusal).toolbar("cmd_save");
        ui.press("Esc");
    }
    EXPECT_EQ(store->find(bkkstsch, estimate).value()[bkkstsch.menge], 1_dec);
    // After the refusals an ordinary amount must still get through, typed with a decimal comma.
    ui.fillCell("grdbestand", 0, "Menge", "2,5");
    ui.toolbar("cmd_save");
    EXPECT_EQ(store->find(bkkstsch, estimate).value()[bkkstsch.menge], 2.5_dec);
}

} // namespace
} // namespace fondara
