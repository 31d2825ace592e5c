#include "archive/tables/archive.h"
#include "archive/tables/keywords.h"
#include "framework/host_form.h"
#include "framework/tree/tree_tools.h"
#include "framework/tree/tv_sw_cont.h"
#include "projects/tables/filter_sets.h"
#include "shell/logic/keywords.h"

namespace fondara {
namespace {

using db::images;
using db::sysfilter;

class KeywordsTest : public HostFormTest
{
protected:
    void open()
    {
        host([&](HostForm& form) {
            keywords = new TvSwCont("keywords", form.app().openView(db::imagesv));
            return Item(*keywords);
        });
    }
    QString held(int image) const
    {
        const Row row = *store->find(images, image);
        return row[images.sw] + row[images.swliste];
    }

    const TreeNode group = addKeyword(*store, readKeywords(*store).front().key, "Bauteile");
    const TreeNode dach = addKeyword(*store, group.key, "Dach");
    const int shown = store->insert(images);
    const int other = store->insert(images, {{images.sw, dach.key}, {images.swliste, "<Dach>"}});
    TvSwCont* keywords = nullptr;
};
ON_BOTH_ENGINES(KeywordsTest);

TEST_P(KeywordsTest, AClickChoosesAKeywordForTheCurrentImage)
{
    open();
    ui.clickNode("swtree", "Dach");
    EXPECT_EQ(held(shown), dach.key + "<Dach>");
    EXPECT_EQ(ui.text("EbSWListe"), "<Dach>");
    ui.press("Up");
    ui.press("Down");
    EXPECT_EQ(held(shown), dach.key + "<Dach>");
    ui.press("Space");
    EXPECT_EQ(held(shown), "");

    const int third = store->insert(images);
    keywords->lEinzel = false;
    keywords->selectedImages = [&] { return std::vector{other, third}; };
    ui.clickNode("swtree", "Dach");
    ui.expectBox("bei allen selektierten Bildern", Answer::Yes).clickNode("swtree", "Dach");
    ui.click("Cbbase1");
    EXPECT_EQ(held(shown), "");
    EXPECT_EQ(held(other), dach.key + "<Dach>");
    EXPECT_EQ(held(third), dach.key + "<Dach>");
}

TEST_P(KeywordsTest, RetitlingAndDeletingReachEveryImageAndFilter)
{
    store->update(sysfilter, Predicate(),
                  {{sysfilter.sw1, dach.key}, {sysfilter.swliste1, "<Dach>"}});
    const auto inFilter = [&] {
        return store->value(from(sysfilter), concat({sysfilter.sw1, sysfilter.swliste1}));
    };
    open();
    ui.choose("Frmog1", "Pflege Stichwortverzeichnis");
    ui.expectBox("darf nicht gelöscht werden").click("cbDelete");
    ui.clickNode("swtree", "Bauteile");
    ui.expectBox("Untegruppen").click("cbDelete");

    ui.clickNode("swtree", "Dach");
    ui.fill("tb_swtext", "Dachstuhl");
    ui.expectBox("Aktuelle Änderung bitte vorher abschließen!").click("cbNew");
    ui.click("cbSave");
    EXPECT_EQ(held(other), dach.key + "<Dachstuhl>");
    EXPECT_EQ(inFilter(), dach.key + "<Dachstuhl>");

    ui.click("cbNew");
    ui.expectBox("darf nicht leer sein").click("cbSave");
    EXPECT_EQ(readKeywords(*store).back(),
              (TreeNode{group.key, treeKey(2, idOfKey(dach.key) + 1), "SW??"}));

    // Only one image has it, and that is not the current one.
    ui.clickNode("swtree", "Dachstuhl");
    ui.expectBox("Möchten Sie diesen Datensatz Löschen?", Answer::Yes).click("cbDelete");
    EXPECT_EQ(held(other), "");
    EXPECT_EQ(inFilter(), "");
    EXPECT_EQ(store->count(db::imgsw), 3);
}

TEST_P(KeywordsTest, RetitlingAKeywordOfSeveralImagesWaitsForAKeyFirst)
{
    const int second = store->insert(images, {{images.sw, dach.key}, {images.swliste, "<Dach>"}});
    open();
    ui.choose("Frmog1", "Pflege Stichwortverzeichnis");
    ui.clickNode("swtree", "Dach");
    ui.fill("tb_swtext", "Dachstuhl");
    ui.expectBox("Anpassung der Stichwortänderung. Weiter mit bel. Taste...").click("cbSave");
    EXPECT_EQ(held(other), dach.key + "<Dachstuhl>");
    EXPECT_EQ(held(second), dach.key + "<Dachstuhl>");
}

using TreeContainerTest = HostFormTest;
ON_SQLITE(TreeContainerTest);

TEST_P(TreeContainerTest, OnlyLaterChangesAreReplayedAndEachOnce)
{
    const auto& p = db::ptvprot;
    const QString root = treeKey(1, 0);
    const auto note = [&](ChangeKind kind, int id, const char* text) {
        store->insert(p,
                      {{p.art, kind}, {p.parent, root}, {p.key, treeKey(2, id)}, {p.text, text}});
    };
    note(ChangeKind::Inserted, 1, "Früher");
    TvCont* container = nullptr;
    host([&](HostForm&) {
        container = new TvCont("container", p);
        container->myTree.fillTree({{"0", root, "Themen"}});
        return Item(*container);
    });
    MyTree& tree = container->myTree;
    note(ChangeKind::Inserted, 2, "Fort");
    note(ChangeKind::Inserted, 3, "Alt");
    note(ChangeKind::Changed, 3, "Neu");
    note(ChangeKind::Deleted, 2, "");
    ui.takeNotices();
    ui.act([&] { container->timer()->start(0); });
    ui.wait(std::chrono::milliseconds(50));
    ui.act([&] { container->timer()->stop(); });
    EXPECT_EQ(ui.takeNotices().size(), 4);
    EXPECT_EQ(tree.childKeys(root), QStringList{treeKey(2, 3)});
    EXPECT_TRUE(isKeyInNode(tree, treeKey(2, 3) + ' ') && isParentInNode(tree, root));

    ui.clickNode("MyTree", "Neu");
    for (const auto& [key, expected] : {std::pair{"Esc", "Neu"}, {"Return", "Getippt"}}) {
        ui.run([&] { startLabelEdit(tree); });
        ui.type("Getippt");
        ui.press(key);
        EXPECT_EQ(tree.getTvText(tree.cKey()), expected);
    }
}

} // namespace
} // namespace fondara
