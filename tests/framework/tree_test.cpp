#include "framework/forms.h"
#include "shell/tables/protocols.h"
#include "support/window_test.h"

#include <QHeaderView>

namespace fondara {
namespace {

class TreeForm : public BaseForm
{
public:
    explicit TreeForm(Desk& desk) : BaseForm(desk, "trees", "Baum")
    {
        designedSize = {400, 400};
        MyTree& nodes = tree("tree").mayLeaveNode([this] { return !isLocked; });
        nodes.onNodeClick([&] { clicked << nodes.cKey(); });
        Item(nodes).attachTo(this);

        Cursor& table = app().openView(db::objtree);
        const auto& row = db::objtree;
        app().workspace().store(Place::Local).remove(row, Predicate());
        table.requery();
        for (const TreeNode& node : std::vector<TreeNode>{{"0", treeKey(1, 0), "Wurzel"},
                                                          {treeKey(1, 0), treeKey(2, 1), "Nord"},
                                                          {treeKey(1, 0), treeKey(2, 2), "Süd"},
                                                          {treeKey(2, 2), treeKey(3, 1), "Au"},
                                                          {treeKey(3, 1), treeKey(55, 7), "Haus"}})
            table.append({{row.parent, node.parent}, {row.key, node.key}, {row.text, node.text}});
        nodes.fillTree(table);
    }

    bool isLocked = false;
    QStringList clicked;
};

class TreeTest : public WindowTest
{
protected:
    void SetUp() override
    {
        start();
        ui.run([&] { ui.desk().doForm<TreeForm>(); });
    }
    TreeForm& form() { return dynamic_cast<TreeForm&>(ui.form()); }
    MyTree& nodes() { return ui.control<MyTree>("tree"); }
    QStringList storedNodes()
    {
        QStringList all;
        for (const Row& row : ui.app().workspace().store(Place::Local).rows(db::objtree))
            all << row[db::objtree.parent].left(1) + row[db::objtree.text];
        return all;
    }
};
ON_SQLITE(TreeTest);

TEST_P(TreeTest, AWindowThatLosesAndRegainsTheTurnPaintsOnlyItsCurrentNodeAgain)
{
    const Painted painted(*nodes().viewport());
    ui.act([&] {
        for (const QEvent::Type turn : {QEvent::WindowDeactivate, QEvent::WindowActivate}) {
            QEvent event(turn);
            QCoreApplication::sendEvent(nodes().window(), &event);
        }
    });
    EXPECT_FALSE(painted.region.isEmpty());
    EXPECT_TRUE(painted.region.subtracted(nodes().visualRect(nodes().currentIndex())).isEmpty())
        << "only the node that has the focus can look otherwise";
}

TEST_P(TreeTest, LevelsAreBuiltWhenTheyAreOpenedOrSought)
{
    EXPECT_EQ(nodes().cKey(), "2_00000001");
    EXPECT_FALSE(nodes().itemOf(treeKey(3, 1)));
    ui.expandNode("tree", "Süd");
    EXPECT_TRUE(nodes().itemOf(treeKey(3, 1)) && !nodes().itemOf(treeKey(55, 7)));

    EXPECT_FALSE(nodes().positioniereNode(treeKey(4, 9)));
    EXPECT_TRUE(nodes().positioniereNode("5500000007"));
    EXPECT_EQ(std::tuple(nodes().nEbene(), nodes().nKeyId(), nodes().nParentId()),
              std::tuple(55, 7, 1));
    EXPECT_TRUE(form().clicked.isEmpty());
}

TEST_P(TreeTest, ClicksAndKeysChooseANodeUnlessTheFormRefuses)
{
    ui.clickNode("tree", "Au");
    ui.press("Up");
    form().isLocked = true;
    ui.clickNode("tree", "Nord");
    ui.press("Down");
    EXPECT_EQ(form().clicked, QStringList({"3_00000001", "2_00000002"}));
    EXPECT_EQ(nodes().currentItem()->text(0), "Süd");
}

TEST_P(TreeTest, TopNodesAreSortedAndAClickSortsTheChildren)
{
    const auto shownBelow = [](const QTreeWidgetItem* parent) {
        QStringList texts;
        for (int child = 0; child < parent->childCount(); ++child)
            texts << parent->child(child)->text(0);
        return texts.join(' ');
    };
    nodes().newNode({"0", treeKey(1, 1), "Anfang"}, false);
    nodes().newNode({treeKey(1, 0), treeKey(2, 3), "Östlich"}, false);
    EXPECT_EQ(shownBelow(nodes().invisibleRootItem()), "Anfang Wurzel");
    EXPECT_EQ(shownBelow(nodes().itemOf(treeKey(1, 0))), "Nord Süd Östlich");

    ui.clickNode("tree", "Wurzel");
    EXPECT_EQ(shownBelow(nodes().itemOf(treeKey(1, 0))), "Nord Östlich Süd");
    nodes().delNode(treeKey(2, 2));
    EXPECT_EQ(nodes().cKey(), treeKey(2, 3)) << "the one shown before it";
}

TEST_P(TreeTest, AMovedNodeShowsItsChildrenOnlyWhenItsLevelIsLoadedAgain)
{
    ui.clickNode("tree", "Haus");
    nodes().refreshNodeText(treeKey(2, 1), treeKey(3, 1), "Au");
    EXPECT_EQ(nodes().cKey(), treeKey(3, 1));
    EXPECT_FALSE(nodes().itemOf(treeKey(55, 7)));
    ui.expandNode("tree", "Au");
    EXPECT_TRUE(nodes().itemOf(treeKey(55, 7)));
}

TEST_P(TreeTest, TheColumnFollowsANodeWhoseTextGrowsAndShrinksAgain)
{
    const QHeaderView& header = *nodes().header();
    const int fitting = header.sectionSize(0);
    const auto rename = [&](const QString& text) {
        ui.run([&] { nodes().refreshNodeText(treeKey(1, 0), treeKey(2, 1), text); });
        return header.sectionSize(0);
    };
    const int wide = rename(QString("Nordwest ").repeated(20).trimmed());
    EXPECT_GT(wide, fitting + 500);
    const int half = rename(QString("Nordwest ").repeated(10).trimmed());
    EXPECT_TRUE(half > fitting && half < wide) << half;
    EXPECT_EQ(rename("Nord"), fitting);
    EXPECT_EQ(rename(QString("Nordwest ").repeated(20).trimmed()), wide);
}

TEST_P(TreeTest, ChangesReachTheTable)
{
    nodes().newNode({treeKey(2, 1), treeKey(3, 2), "Berg"}, true);
    nodes().newNode({treeKey(2, 1), treeKey(3, 2), "Bergen"}, false);
    nodes().refreshNodeText(treeKey(1, 0), treeKey(3, 1), "a move keeps the stored text");
    EXPECT_EQ(storedNodes(), QStringList({"0Wurzel", "1Nord", "1Süd", "1Au", "3Haus", "2Bergen"}));

    nodes().delNode(treeKey(3, 2));
    EXPECT_EQ(nodes().cKey(), treeKey(2, 1)) << "of an only child, the parent";
    nodes().delNode(treeKey(2, 1));
    EXPECT_EQ(nodes().cKey(), treeKey(2, 2)) << "of the first child, the next";
    nodes().delNode(treeKey(3, 1));
    EXPECT_EQ(storedNodes(), QStringList({"0Wurzel", "1Süd", "3Haus"}));
}

} // namespace
} // namespace fondara
