/*
 * Tests the object form's page of areas, where a tree of bodies, storeys and rooms decides which
 * boxes are shown and what is summed, and then the cost group tree on a form of its own. The
 * fixture stores the parts first; openPage() starts the program, opens the object and turns to the
 * page, and click() makes a node current. Edits go through the boxes and the toolbar, and the
 * tests compare the texts shown with the rows stored in the din277 tables.
 */
#include "framework/forms.h"
#include "objects/tables/tree_tables.h"
#include "objects/ui/din276_tree.h"
#include "objects_test.h"

namespace fondara {
namespace {

using namespace db;

class AreaPageTest : public ObjectsTest
{
protected:
    // The object and the title are appended to the caller's further assignments, so a call has to
    // name just what is special to the part, such as its parent and storey number.
    int add(const AreaTable& table, const char* title, Assignments more = {})
    {
        more.insert(more.end(), {{table.obj_id, objnr}, {table.titel, title}});
        return store->insert(table, more);
    }
    void openPage()
    {
        start();
        openObject(objnr);
        ui.turnTo("pgFlaechen");
    }
    void click(const QString& node) { ui.clickNode("din277tree", node); }
    MyTree& parts() const { return ui.control<MyTree>("din277tree"); }
    QString current() const { return parts().getTvText(parts().cKey()); }

    // Parents come before their parts, since each part needs its parent's id. Schiff has a storey
    // below ground (-1) and one above (1), Empore holds the one room, and Turm stays empty.
    const int objnr = addObject("Anger", lukas);
    const int schiff = add(din277bk, "Schiff");
    const int turm = add(din277bk, "Turm");
    const int keller = add(din277gs, "Keller", {{din277gs.din_id, schiff}, {din277gs.ebene, -1}});
    const int empore = add(din277gs, "Empore", {{din277gs.din_id, schiff}, {din277gs.ebene, 1}});
    const int orgel = add(din277rm, "Orgel", {{din277rm.din_id, empore}});
    const QString top = "DIN277 von Kirche in Anger";
};
ON_SQLITE(AreaPageTest);

TEST_P(AreaPageTest, EachLevelShowsItsOwnBoxes)
{
    openPage();
    std::vector<QString> texts;
    ui.run([&] {
        // The tree's rows are read from the workspace's local store. They run depth first: a body,
        // its storeys with their rooms, then the next body.
        texts = ui.app().workspace().store(Place::Local).values(from(d277tree), d277tree.text);
    });
    EXPECT_EQ(texts, (std::vector<QString>{top, "BK-Schiff", "GS-Keller", "GS-Empore", "RM-Orgel",
                                           "BK-Turm"}));
    EXPECT_EQ(current(), top);
    EXPECT_FALSE(ui.isEnabled("titel"));

    const std::pair<QString, QString> levels[] = {
        {top, "autosum anzahl anzahlugs grubufl versfl whngeh"},
        {"BK-Schiff", "kuerzel autosum anzahl anzahlugs akl_id hoehe1 versfl whngeh"},
        {"GS-Empore", "kuerzel autosum anzahl ebene hoehe1 dlmax whngeh"},
        {"RM-Orgel", "kuerzel hoehe1 dlmax"},
    };
    for (const auto& [node, expected] : levels) {
        click(node);
        // Starts with the full list and strikes out what is hidden, so the expected strings must
        // name the boxes in the order of this list.
        QStringList shown{"kuerzel", "autosum", "anzahl",  "anzahlugs", "ebene", "akl_id",
                          "hoehe1",  "dlmax",   "grubufl", "versfl",    "whngeh"};
        shown.removeIf([&](const QString& box) { return !ui.isVisible(box); });
        EXPECT_EQ(shown.join(' '), expected);
    }
    // The loop ends on RM-Orgel, so these are the labels and the title of a room.
    EXPECT_EQ(ui.text("lblDach") + ui.text("lblInfo") + ui.text("titel"),
              "DeckenflächeRauminfoOrgel");

    // Coming back to the page starts at the top node again and must not store a second row for the
    // object.
    ui.turnTo("Objektstamm");
    ui.turnTo("pgFlaechen");
    EXPECT_EQ(current(), top);
    EXPECT_EQ(store->count(din277obj), 1);
}

TEST_P(AreaPageTest, TheFloorAreasAddUp)
{
    openPage();
    click("RM-Orgel");
    // The sums build on one another: 80 + 20 = 100 (nf), + 10 + 15 = 125 (ngf), + 25 = 150 (bgf).
    // The double click fills bgfc with the rest, 150 - 120 - 20 = 10. One figure is typed with its
    // unit, which must be accepted.
    for (const auto& [box, figure] : {std::pair{"hnf", "80"},
                                      {"nnf", "20 m2"},
                                      {"ff", "10"},
                                      {"vf", "15"},
                                      {"kgf", "25"},
                                      {"bgfa", "120"},
                                      {"bgfb", "20"}})
        ui.fill(box, figure);
    ui.doubleClick("bgfc");
    EXPECT_EQ((QStringList{ui.text("nf"), ui.text("ngf"), ui.text("bgf"), ui.text("bgfc")}),
              (QStringList{"100,00 m2", "125,00 m2", "150,00 m2", "10,00 m2"}));
}

TEST_P(AreaPageTest, SumsAreAnEditOfTheNodeThatIsShown)
{
    // The empty predicate matches both storeys, so Schiff sums to 50 + 50 = 100. The body's own
    // figures are still empty in the database.
    store->update(din277gs, Predicate(), {{din277gs.hnf, 50_dec}, {din277gs.nf, 50_dec}});
    store->update(din277bk, schiff, {{din277bk.autosum, true}});
    openPage();
    click("BK-Schiff");
    // Two storeys, of which one counts as anzahlogs, because Keller lies at -1.
    EXPECT_EQ(ui.text("anzahl") + '|' + ui.text("anzahlogs") + '|' + ui.text("ngf"),
              "2|1|100,00 m2");
    EXPECT_FALSE(ui.isEnabled("hnf"));
    EXPECT_TRUE(ui.isEnabled("versfl"));
    // Nothing was typed, yet leaving the node asks, since the computed sums differ from what is
    // stored. After No the body keeps no figures, so the top node then sums to 0,00.
    ui.expectBox("Änderungen speichern?", Answer::No).clickNode("din277tree", top);
    ui.click("autosum");
    EXPECT_EQ(ui.text("hnf"), "0,00 m2");
    EXPECT_FALSE(ui.isEnabled("versfl"));
    // Takes back the tick, so that the next click on a node raises no question.
    ui.toolbar("cmd_undo");

    click("BK-Schiff");
    // Without the tick the boxes can be edited again, but the summed figures stay in them and are
    // saved.
    ui.click("autosum");
    EXPECT_TRUE(ui.isEnabled("hnf"));
    ui.toolbar("cmd_save");
    EXPECT_EQ(store->find(din277bk, schiff).value()[din277bk.hnf], 100_dec);
}

TEST_P(AreaPageTest, PartsAreAddedDiscardedAndDeleted)
{
    openPage();
    ui.expectBox("Löschen in dieser Ebene nicht möglich!").toolbar("cmd_delete");
    click("GS-Keller");
    ui.toolbar("cmd_new");
    // A new part made at a storey is a room.
    EXPECT_EQ(ui.text("lblTitel"), "Raum");
    ui.toolbar("cmd_undo");
    EXPECT_EQ(ui.text("titel"), "Keller");
    ui.toolbar("cmd_new");
    ui.expectBox("Neuanlage speichern?", Answer::No).clickNode("din277tree", "GS-Keller");
    EXPECT_EQ(store->count(din277rm), 1);

    ui.toolbar("cmd_next");
    EXPECT_EQ(current(), "GS-Empore");
    click("RM-Orgel");
    // At a room, the new part becomes another room of the same storey. The saved node shows the
    // bare title, without the RM- of the nodes built on opening.
    ui.toolbar("cmd_new");
    ui.type("Chor");
    ui.toolbar("cmd_save");
    EXPECT_EQ(current(), "Chor");
    EXPECT_EQ(store->count(din277rm, din277rm.din_id == empore), 2);

    ui.expectBox("Löschen?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_EQ(ui.text("titel"), "Orgel");
    click("BK-Schiff");
    // Deleting a body takes its storeys and rooms along. Turm has none, so both tables are empty
    // afterwards.
    ui.expectBox("Löschen?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_EQ(ui.text("titel"), "Turm");
    EXPECT_FALSE(store->any(din277gs) || store->any(din277rm));
}

// A bare form around the cost group tree. The tree is created by its member initialiser, so it
// exists when the constructor attaches it, and init() fills it from the rows that are already in
// the view.
struct CostGroupForm : BaseForm
{
    explicit CostGroupForm(Desk& desk) : BaseForm(desk, "frmGruppen", "Gruppen")
    {
        Item(*groups).attachTo(this);
    }
    bool init() override { return groups->makeTreeTab(), true; }

    Din276Tree* groups = new Din276Tree("gruppen");
};

TEST_P(AreaPageTest, TheCostGroupTreeOpensItsUpperTwoLevels)
{
    start();
    ui.run([&] {
        // The rows must be there before the form opens. They are appended children first, and the
        // two top nodes name their parent in two ways, 0 and 0_00000000, yet both must end up
        // below the root.
        Cursor& table = ui.app().openView(din276tree);
        for (const TreeNode& node : {TreeNode{"3_00000001", "4_00000001", "331"},
                                     {"2_00000001", "3_00000001", "330"},
                                     {"1_00000001", "2_00000001", "300"},
                                     {"0", "1_00000001", "Kosten"},
                                     {"0_00000000", "1_00000002", "Bestand"}}) {
            table.append({{din276tree.parent, node.parent},
                          {din276tree.key, node.key},
                          {din276tree.text, node.text}});
        }
        ui.desk().doForm<CostGroupForm>();
    });
    const MyTree& groups = ui.control<MyTree>("gruppen");
    EXPECT_EQ(groups.childKeys("0"), (QStringList{"1_00000002", "1_00000001"}));
    EXPECT_TRUE(groups.itemOf("2_00000001")->isExpanded());
    EXPECT_FALSE(groups.itemOf("3_00000001")->isExpanded());
    EXPECT_EQ(groups.cKey(), "");
}

} // namespace
} // namespace fondara
