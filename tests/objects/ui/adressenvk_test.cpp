/*
 * Drives the address form through its tree, its grid and its toolbar, and checks in the database
 * which level an address was linked to. The fixture stores one church with a project, and below it
 * a statement, a section, a plan and a cost position, before a test body runs. A test calls
 * start(), puts these ids into the application's selection, opens the form for one level and then
 * adds, ticks, exports or prints addresses. Results are read back from vk_adressen, where a link
 * is a pair of level and record id, and from adressen and kf.
 */
#include "costs/tables/statements.h"
#include "financing/tables/plans.h"
#include "framework/tree/my_tree.h"
#include "objects/tables/addresses.h"
#include "objects_test.h"
#include "projects/tables/cost_positions.h"
#include "projects/tables/sections.h"
#include "support/hostile_texts.h"

namespace fondara {
namespace {

using namespace db;
using enum Strukturebene;

class AdressenVkTest : public ObjectsTest
{
protected:
    // The form is given the level and the record; the ids behind the levels are put into the
    // application's selection first, so they must be set before open(). A currentObject of 0
    // stands for kirche, while the project and all below it stay those of kirche whatever object
    // is passed.
    void openAddresses(Strukturebene level, int record = 0, int currentObject = 0)
    {
        ui.run([&] {
            Selection& current = ui.app();
            current.nObjId = currentObject > 0 ? currentObject : kirche;
            current.nProjektId = project;
            current.nKfId = statement;
            current.nBaId = section;
            current.nFpId = plan;
            current.nKstPosId = position;
        });
        ui.open("objektadressen", {int(level), "Adressen", record});
    }
    MyTree& tree() const { return ui.control<MyTree>("tvAdressen"); }
    // Reads the children of the root key and nothing deeper, so address nodes that hang below a
    // level are not in the list. The order is that of the tree, which the tests compare as well.
    QStringList nodeTexts()
    {
        QStringList texts;
        ui.run([&] {
            for (const QString& key : tree().childKeys("0_00000000"))
                texts << tree().getTvText(key);
        });
        return texts;
    }
    /// A new address for the node that is current.
    void addAddress(const QString& name)
    {
        ui.toolbar("cmd_new");
        ui.fill("adresse1", name);
        ui.fill("ort", "Marburg");
        // Typing into a memo keeps the address new, so that saving links it.
        ui.click("info");
        // type() names no control, so the click on the memo before it decides where the text goes.
        ui.type("Küster");
        ui.toolbar("cmd_save");
    }
    // Returns the complete set of links, so comparing it with a vector of one pair also fails when
    // an address was linked twice or to a second level.
    std::vector<std::pair<Strukturebene, int>> linksOf(int address) const
    {
        std::vector<std::pair<Strukturebene, int>> links;
        for (const Row& link : store->rows(vk_adressen, vk_adressen.adress_id == address))
            links.emplace_back(link[vk_adressen.vk_ebene], link[vk_adressen.vk_id]);
        return links;
    }
    // Takes the first match, so a name looked up here has to be unique within its test.
    int addressNamed(const QString& name) const
    {
        return store->first(adressen, adressen.adresse1 == name).value().key();
    }

    // The order of these fields matters: they are initialised from top to bottom and use the ids
    // above them. The project belongs to kirche, the statement and the section to the project, the
    // plan and the position to the section.
    const int kirche = addObject("Anger", lukas);
    const int abtei = addObject("Abtei", markus);
    const int project = store->insert(bgprojekte, {{bgprojekte.obj_id, kirche}});
    const int statement = store->insert(kf, {{kf.proj_id, project}});
    const int section = store->insert(bgabschnitte, {{bgabschnitte.proj_id, project}});
    const int plan = store->insert(fiplakopf, {{fiplakopf.ba_id, section}});
    const int position = store->insert(bagewerke, {{bagewerke.ba_id, section}});
};
ON_BOTH_ENGINES(AdressenVkTest);

TEST_P(AdressenVkTest, AddressesAreKeptOnEachOfTheTenLevels)
{
    start();
    openAddresses(Kostenposition);
    EXPECT_EQ(nodeTexts(),
              (QStringList{"Propstei: Nord", "Dekanat: Alsfeld", "Kirchengemeinde: Lukas",
                           "Zahlungsabwickler: Rentamt", "Objekt", "Projekt", "Kostenposition"}));
    // The form opens on the caller's own node. A position with id 1 gives the key 1000000001, ten
    // characters like the root's 0_00000000; the padding to three digits keeps that length up to
    // id 999.
    EXPECT_EQ(tree().cKey(), "1000000" + QString::number(position).rightJustified(3, u'0'));
    const std::pair<QString, std::pair<Strukturebene, int>> nodes[] = {
        {"Propstei: Nord", {Propstei, nord}},
        {"Dekanat: Alsfeld", {Dekanat, alsfeld}},
        {"Kirchengemeinde: Lukas", {Kirchengemeinde, lukas}},
        {"Zahlungsabwickler: Rentamt", {Zahlungsabwickler, rentamt}},
        {"Objekt", {Objekt, kirche}},
        {"Projekt", {Projekt, project}},
        {"Kostenposition", {Kostenposition, position}},
    };
    // The clicked node decides the link of the next new address. Its text serves as the address's
    // name too, so that the address can be found again by it.
    for (const auto& [node, link] : nodes) {
        ui.clickNode("tvAdressen", node);
        addAddress(node);
        EXPECT_EQ(linksOf(addressNamed(node)), (std::vector{link})) << node.toStdString();
    }
    ui.toolbar("cmd_cancel");

    // The first element spells out std::pair and so gives the list its type; the others can then
    // be plain braces.
    for (const auto& [level, id] : {std::pair{Kostenfeststellung, statement},
                                    {Bauabschnitt, section},
                                    {Finanzierungsplan, plan}}) {
        openAddresses(level);
        // The levels between the project and the caller's own are not shown.
        EXPECT_EQ(nodeTexts().size(), 7);
        // No node is clicked here, so the address goes to the node that is current on opening,
        // which is the caller's level.
        addAddress("Ebene " + QString::number(int(level)));
        EXPECT_EQ(linksOf(addressNamed("Ebene " + QString::number(int(level)))),
                  (std::vector{std::pair{level, id}}));
        ui.toolbar("cmd_cancel");
    }

    // Opened again, the tree shows what was linked, one line for each address.
    openAddresses(Objekt);
    ui.expandNode("tvAdressen", "Objekt");
    // An address node's key is made of the address's id and a prefix that depends on the level
    // above it: 55 below the object, 53 below the parish in the next test.
    EXPECT_EQ(tree().childKeys(treeKey(int(Objekt), kirche)),
              QStringList{treeKey(55, addressNamed("Objekt"))});
    EXPECT_EQ(tree().getTvText(treeKey(55, addressNamed("Objekt"))), "Objekt - Marburg");
    EXPECT_EQ(store->find(adressen, addressNamed("Objekt")).value()[adressen.info], "Küster");
}

TEST_P(AdressenVkTest, TheParishsAddressIsHandedToTheStatement)
{
    start();
    // The chain is that of the project's object, whichever object was current before.
    openAddresses(Kostenfeststellung, 0, abtei);
    // abtei belongs to the parish markus, so a chain built from the current object would show
    // another title and no node for Lukas.
    EXPECT_EQ(tree().getTvText("0_00000000"), "Adressübersicht zu Objekt: Kirche - Anger");
    ui.clickNode("tvAdressen", "Kirchengemeinde: Lukas");
    ui.toolbar("cmd_new");
    // With auto clicked before the fields are filled, the letter address is built from them; the
    // test expects it in the statement at the end.
    ui.click("auto");
    ui.fill("adresse1", "Kirchengemeinde Lukas");
    ui.fill("strasse", "Am Anger 1");
    ui.fill("plz", "35037");
    ui.fill("ort", "Marburg");
    ui.toolbar("cmd_save");
    const int lukasAddress = addressNamed("Kirchengemeinde Lukas");

    // At a level node there is no address to hand over.
    ui.clickNode("tvAdressen", "Kirchengemeinde: Lukas");
    // The box is announced before the toolbar call that raises it. The statement's address must
    // still be 0 afterwards.
    ui.expectBox("Bitte vorher Adresse auswählen!").toolbar("cmd_export");
    EXPECT_EQ(store->find(kf, statement).value()[kf.adrs_id], 0);

    ui.clickNode("tvAdressen", treeKey(53, lukasAddress));
    ui.toolbar("cmd_export");
    EXPECT_EQ(ui.takeNotices().last(), "Adresse wurde exportiert!");
    // The statement takes over both the address's id and its letter text, in which a carriage
    // return ends each line, the last one included.
    const Row handed = store->find(kf, statement).value();
    EXPECT_EQ(handed[kf.adrs_id], lukasAddress);
    EXPECT_EQ(handed[kf.anschrift], "Kirchengemeinde Lukas\rAm Anger 1\r35037 - Marburg\r");
}

TEST_P(AdressenVkTest, TheStructureEditorShowsTheChainOfItsCurrentRow)
{
    start();
    ui.run([this] { ui.app().nObjId = kirche; });
    ui.run([this] {
        ui.app().lRsPlanung = false;
        ui.desk().doForm("makestru");
    });
    ui.choose("cbEbene", "Objekte mit Kirchengemeinden");
    // kirche was made current before the editor opened, so the names that follow prove that the
    // clicked row decides the chain.
    ui.clickCell("grdobjektev", ui.rowOf("grdobjektev", "Ortsteil", "Abtei"), "Ortsteil");
    ui.toolbar("cb_adressen");
    // Skips the Propstei, which both objects share, and compares the two levels in which Abtei
    // differs from Anger.
    EXPECT_EQ(nodeTexts().mid(1, 2), (QStringList{"Dekanat: Wetterau", "Kirchengemeinde: Markus"}));
    EXPECT_EQ(tree().getTvText("0_00000000"), "Adressübersicht zu Objekt: Kirche - Abtei");
    addAddress("Abtei");
    EXPECT_EQ(linksOf(addressNamed("Abtei")), (std::vector{std::pair{Objekt, abtei}}));
    ui.toolbar("cmd_cancel");

    ui.choose("cbEbene", "KG's mit Dekanaten");
    ui.clickCell("grdeb4", ui.rowOf("grdeb4", "Kirchengemeinde", "Markus"), "Kirchengemeinde");
    ui.toolbar("cb_adressen");
    // A row of parishes has no object, so the chain ends at the parish, and that node is the
    // current one.
    EXPECT_EQ(nodeTexts(),
              (QStringList{"Propstei: Nord", "Dekanat: Wetterau", "Kirchengemeinde: Markus"}));
    EXPECT_EQ(tree().getTvText(tree().cKey()), "Kirchengemeinde: Markus");
}

TEST_P(AdressenVkTest, AnAddressHasOneLinkPerRecordAndNoneOnTheRoot)
{
    start();
    openAddresses(Objekt);
    addAddress("Küsterei");
    const int kuesterei = addressNamed("Küsterei");
    ui.turnTo("pgKomplett");
    const int row = ui.rowOf("grdKomplett", "Adresse1", "Küsterei");
    EXPECT_EQ(ui.cell("grdKomplett", row, "marker"), "x");
    // Unticking removes the link of the current level; ticking adds it once.
    ui.clickNode("tvAdressen", "Objekt");
    // The cell works as a switch: the address was linked when it was added, so the first click
    // removes the link and the second restores it.
    ui.clickCell("grdKomplett", row, "marker");
    EXPECT_TRUE(linksOf(kuesterei).empty());
    ui.clickCell("grdKomplett", row, "marker");
    ui.clickNode("tvAdressen", "Objekt");
    ui.expandNode("tvAdressen", "Objekt");
    EXPECT_EQ(linksOf(kuesterei), (std::vector{std::pair{Objekt, kirche}}));

    // Linked, it cannot be deleted.
    ui.expectBox("noch mit einer Tabelle verknüpft").toolbar("cmd_delete");
    EXPECT_TRUE(store->find(adressen, kuesterei));

    ui.turnTo("pgDetails");
    // With the root as current node a new address is saved but gets no link, and no row with level
    // 0 may appear in its place.
    ui.clickNode("tvAdressen", "0_00000000");
    addAddress("Ohne Ebene");
    EXPECT_TRUE(linksOf(addressNamed("Ohne Ebene")).empty());
    EXPECT_FALSE(store->any(vk_adressen, vk_adressen.vk_ebene == Strukturebene(0)));
}

TEST_P(AdressenVkTest, TheLetterAddressFollowsTheFields)
{
    start();
    openAddresses(Objekt);
    ui.toolbar("cmd_new");
    ui.click("auto");
    ui.fill("adresse1", "Pfarramt");
    ui.fill("postfach", "12 34");
    ui.fill("plzp", "35001");
    ui.fill("ort", "Marburg");
    ui.toolbar("cmd_save");
    // With a post box the second line comes from postfach and the postcode from plzp, where the
    // parish's address above took strasse and plz.
    EXPECT_EQ(store->find(adressen, addressNamed("Pfarramt")).value()[adressen.anschrift],
              "Pfarramt\rPostfach: 12 34\r35001 - Marburg\r");
}

TEST_P(AdressenVkTest, TheMarkedAddressesPrintAsReport31)
{
    // Stored directly and without a link, this address is unknown to the tree and may turn up only
    // in the print that covers all addresses.
    store->insert(adressen, {{adressen.adresse1, "Nicht im Baum"}});
    start();
    openAddresses(Objekt);
    addAddress("Küsterei Lukas");
    ui.toolbar("cmd_print");
    EXPECT_EQ(ui.cells("lstBerichte", "Berichtslayout"), QStringList{"Adressliste"});
    ui.click("Option1");
    ui.click("cmdAusfuehren");
    EXPECT_EQ(ui.formName(), "reportpreview");
    ui.press("Esc");
    ui.press("Esc");
    // Pages 1 and 2 print the addresses of the tree, page 3 all.
    const QString marked = printedText("ADRESSEN", "adressenvk");
    EXPECT_TRUE(marked.contains("Küsterei Lukas")) << marked.toStdString();
    EXPECT_FALSE(marked.contains("Nicht im Baum"));
    EXPECT_TRUE(marked.contains("1 Adressen"));

    ui.turnTo("pgKomplett");
    ui.toolbar("cmd_print");
    ui.press("Esc");
    EXPECT_TRUE(printedText("ADRESSEN", "adressenvk").contains("Nicht im Baum"));
}

TEST_P(AdressenVkTest, WhatIsTypedIsStoredAsItStands)
{
    start();
    openAddresses(Objekt);
    for (const auto& [what, text] : hostileTexts()) {
        ui.toolbar("cmd_new");
        enter(ui, "adresse1", text);
        enter(ui, "ort", text);
        enter(ui, "info", text);
        ui.toolbar("cmd_save");
        // The new record is found by its highest number and not by its name, because a text cut to
        // 50 characters no longer equals what was typed.
        const Row stored =
            store->find(adressen, store->value(from(adressen), maximum(adressen.lfdnr))).value();
        EXPECT_EQ(stored[adressen.adresse1], keptOf(text, 50)) << what;
        EXPECT_EQ(stored[adressen.ort], keptOf(text, 50)) << what;
        // The memo has no such limit: its text must come back whole.
        EXPECT_EQ(stored[adressen.info], text) << what;
        EXPECT_EQ(linksOf(stored.key()), (std::vector{std::pair{Objekt, kirche}})) << what;
    }
}

} // namespace
} // namespace fondara
