/*
 * Drives the whole path of a new installation through the windows: region levels and their links,
 * an object with its cadastre, usage and area pages, the search, and finally a changed plan
 * carried over to the live structure. The helpers of the fixture click through the library lists
 * and link grids, while the test checks the results in the windows and in the store. The steps
 * build on each other: library entries must exist before they can be linked, and the parish must
 * be linked before the object shows its regional texts.
 */
#include "objects/tables/din277.h"
#include "shell/logic/regional_tree.h"
#include "shell/tables/protocols.h"
#include "support/window_test.h"

namespace fondara {
namespace {

using namespace db;

/// What a new user does on an empty installation, through the windows alone.
class ObjectFirstStepsTest : public WindowTest
{
protected:
    void openStructure(bool isPlan)
    {
        ui.menu({"Extras", "Regionalstruktur",
                 isPlan ? "Strukturpflege-Vorbereitung" : "aktuelle Struktur bearbeiten"});
    }
    void addToLibrary(const QString& list, const QString& title, const QString& tick = {})
    {
        ui.rightClick(list);
        ui.toolbar("cmd_new");
        // The new row is found by its placeholder title, so the row number must be taken before
        // the title is overwritten.
        const int row = ui.rowOf("libgrid", "Bezeichnung", "- neuer Eintrag -");
        if (!tick.isEmpty())
            ui.clickCell("libgrid", row, tick);
        ui.fillCell("libgrid", row, "Bezeichnung", title);
        ui.toolbar("cmd_save");
        ui.toolbar("cmd_cancel");
    }
    // Sets the parent in row 0 of the grid, so it suits a level only while the row to be linked
    // comes first.
    void link(const char* level, const char* grid, const char* column, const char* parent)
    {
        ui.choose("cbEbene", level);
        ui.chooseInCell(grid, 0, column, parent);
        ui.toolbar("cmd_save");
    }
    // Without a main area the part is summed from its children by autosum. The title is typed into
    // whatever control has the focus after cmd_new.
    void addPart(const char* title, const char* mainArea = nullptr)
    {
        ui.toolbar("cmd_new");
        ui.type(title);
        mainArea ? ui.fill("hnf", mainArea) : ui.click("autosum");
        ui.toolbar("cmd_save");
    }
};
ON_BOTH_ENGINES(ObjectFirstStepsTest);

TEST_P(ObjectFirstStepsTest, FromTheFirstParishToATransferredPlan)
{
    start();
    openStructure(false);
    addToLibrary("cbEb", "Oberhessen");
    for (const auto& [level, title] : {std::pair{"KG's mit Dekanaten", "Gießen"},
                                       {"KG's mit Zahlungsabwickler", "Rentamt"},
                                       {"Objekte mit Kirchengemeinden", "Petrus"}}) {
        ui.choose("cbEbene", level);
        addToLibrary("cbEb", title);
    }
    ui.choose("cbEbene", "Objekte mit facht. SB");
    addToLibrary("cbEb", "Albers", "Fa-SB");
    link("Dekanate mit Propsteien", "grdeb3", "Propstei", "Oberhessen");
    link("KG's mit Dekanaten", "grdeb4", "Dekanat", "Gießen");
    link("KG's mit Zahlungsabwickler", "grdkassev", "Zahlungsabwickler", "Rentamt");
    ui.toolbar("cmd_cancel");

    ui.open("objekt", {true, 1});
    ui.choose("strue_id", "Petrus");
    // The three texts are joined, so one comparison covers provostship, deanery and cash office.
    EXPECT_EQ(ui.text("cTextE2") + ui.text("cTextE3") + ui.text("cTextKasse"),
              "OberhessenGießenRentamt");
    ui.choose("oa_id", "Kirche");
    ui.choose("sb_id", "Albers");
    ui.fill("wopla", "Ölberg");
    ui.toolbar("cmd_save");
    const int objnr = ui.app().nObjId;

    ui.turnTo("Kataster");
    ui.toolbar("cmd_new");
    ui.type("XII");
    ui.fillCell("grdKataster", 0, "Grösse m2", "1234,5");
    ui.toolbar("cmd_save");
    ui.turnTo("Nutzungsstruktur");
    ui.toolbar("cmd_new");
    ui.chooseInCell("grdNutzung", 0, "Nutzung", "Gottesdienst");
    ui.toolbar("cmd_save");
    EXPECT_TRUE(store->any(kataster, kataster.obj_id == objnr && kataster.gbband == "XII"
                                         && kataster.groesse == 1234.5_dec));
    // No share was entered; the first usage of an object takes the full 100 percent.
    EXPECT_TRUE(store->any(nutzung, nutzung.obj_id == objnr && nutzung.nua_id == 1
                                        && nutzung.anteilobj == 100_dec));

    ui.turnTo("pgFlaechen");
    addPart("Schiff");
    addPart("Erdgeschoss");
    addPart("Saal", "200");
    addPart("Sakristei", "12,5");
    // The nodes are visited from the inside out, since the sums saved earlier predate the rooms.
    // Leaving a node stores its new sum for the next one up: 200 + 12.5 = 212.5 for the floor,
    // then the nave, then the object.
    ui.clickNode("din277tree", "Erdgeschoss");
    ui.expectBox("Änderungen speichern?", Answer::Yes).clickNode("din277tree", "Schiff");
    ui.expectBox("Änderungen speichern?", Answer::Yes).clickNode("din277tree", treeKey(1, objnr));
    ui.click("autosum");
    ui.toolbar("cmd_save");
    EXPECT_EQ(store->values(from(din277obj), din277obj.ngf), std::vector{212.5_dec});
    ui.toolbar("cmd_cancel");

    // Either case of the umlaut must match "Ölberg", and the field shows the prefix in capitals.
    for (const char* prefix : {"öl", "ÖL"}) {
        ui.open("suchobj", {0});
        ui.fill("wopla", prefix);
        ui.press("Tab");
        EXPECT_EQ(ui.text("wopla"), "ÖL");
        EXPECT_EQ(ui.cells("grdObjekte", "Standort"), QStringList{"Ölberg"});
        ui.click("cmdCancel");
    }

    openStructure(true);
    ui.expectBox("RS in Planung übernehmen?", Answer::Yes)
        .expectBox("Übertragung beendet. Weiter mit bel. Taste...")
        .toolbar("cmd_import");
    ui.choose("cbEbene", "KG's mit Dekanaten");
    addToLibrary("cbEb", "Lahn");
    ui.choose("cbEbene", "Dekanate mit Propsteien");
    // The new deanery stands in row 1, below "Gießen", so link(), which writes row 0, cannot be
    // used here.
    ui.chooseInCell("grdeb3", 1, "Propstei", "Oberhessen");
    ui.toolbar("cmd_save");
    // The plan now says Lahn while the live link is still Gießen, hence the red cell until the
    // transfer makes both equal.
    link("KG's mit Dekanaten", "grdeb4", "Dekanat", "Lahn");
    EXPECT_EQ(ui.cellColour("grdeb4", 0, "Dekanat"), QColor(255, 0, 0));
    ui.expectBox("RS-Planung übertragen?", Answer::Yes).toolbar("cmd_export");
    EXPECT_NE(ui.cellColour("grdeb4", 0, "Dekanat"), QColor(255, 0, 0));
    ui.toolbar("cmd_cancel");

    ui.open("objekt", {false, 1});
    EXPECT_EQ(ui.text("cTextE2") + ui.text("cTextE3") + ui.text("cTextKasse"),
              "OberhessenLahnRentamt");
}

} // namespace
} // namespace fondara
