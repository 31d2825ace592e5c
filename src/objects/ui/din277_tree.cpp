/*
 * Builds the tree of an object with its building bodies, storeys and rooms. makeTreeTab has
 * openTabs open the views, collects the nodes depth first through appendBelow, writes them to the
 * local table d277tree and fills the tree from that table. If the views do not open, it stops
 * before the table is touched.
 */
#include "objects/ui/din277_tree.h"

#include "framework/edit_form.h"
#include "framework/open_views.h"
#include "objects/logic/object_lookups.h"
#include "objects/tables/object_views.h"
#include "objects/tables/tree_tables.h"

namespace fondara {

using namespace db;

bool Din277Tree::openTabs()
{
    OpenViews views(app());
    Cursor& object = views.reopen(din277objv);
    // An object without area rows gets them here; the requery is needed only if some were made.
    if (views.failed().isEmpty() && object.unfilteredCount() == 0
        && ensureObjectAreas(app().data(), app().nObjId))
        object.requery();
    for (const AreaView* parts : {&din277bkv, &din277gsv, &din277rmv})
        views.reopen(*parts);
    views.open(d277tree);

    QString message = "OpenError: ";
    for (const QString& name : views.failed()) {
        if (name != din277objv.name())
            message += " - " + name;
    }
    return views.report(message);
}

QString Din277Tree::objectText() const
{
    const QString heading = app().getCaption("DIN277");
    if (const auto* editor = dynamic_cast<EditForm*>(&form()); editor && editor->lNeu)
        return heading + " Objektdaten";
    Cursor& objects = app().workspace().open(objektev);
    if (!positioniereObjekt(objects, app().nObjId) || objects.row().isNull(objektev.objart))
        return "Text war null";
    return heading + " von " + objects[objektev.objart].trimmed() + " in "
           + objects[objekte.wopla].trimmed();
}

// Adds each node ahead of its own children and calls itself one level deeper, ending at Raum.
void Din277Tree::appendBelow(const QString& parent, AreaLevel level,
                             std::vector<TreeNode>& nodes) const
{
    constexpr std::array prefixes{"", "BK", "GS", "RM"};
    const Cursor& rows = app().workspace().open(areaView(level));
    for (int position = 0; position < rows.count(); ++position) {
        if (rows.rowAt(position)[areaParentLink(level)] != idOfKey(parent))
            continue;
        TreeNode node = areaNode(level, rows.rowAt(position));
        // Level 2 takes the second prefix, "BK"; at() throws for a level beyond the list.
        node.text.prepend(app().getCaption(prefixes.at(int(level) - 1)) + '-');
        nodes.push_back(node);
        if (level != AreaLevel::Raum)
            appendBelow(node.key, AreaLevel(int(level) + 1), nodes);
    }
}

bool Din277Tree::makeTreeTab()
{
    if (!openTabs())
        return false;
    Workspace& workspace = app().workspace();
    // appendBelow goes by the cursor's count, so a leftover filter would drop nodes.
    for (const AreaLevel each : areaLevels)
        workspace.open(areaView(each)).setFilter({});

    const QString top = treeKey(int(AreaLevel::Objekt), app().nObjId);
    std::vector<TreeNode> nodes{{"0", top, objectText()}};
    appendBelow(top, AreaLevel::Baukoerper, nodes);

    Store& local = workspace.store(Place::Local);
    std::vector<Row> rows;
    for (const TreeNode& node : nodes) {
        rows.push_back(local.newRow(d277tree, {{d277tree.text, node.text},
                                               {d277tree.parent, node.parent},
                                               {d277tree.key, node.key}}));
    }
    // The empty predicate removes all rows. One transaction keeps the old nodes if inserting the
    // new ones fails.
    local.transaction([&] {
        local.remove(d277tree, Predicate());
        local.insertAll(d277tree, std::move(rows));
    });
    fillTree(workspace.reopen(d277tree));
    return true;
}

} // namespace fondara
