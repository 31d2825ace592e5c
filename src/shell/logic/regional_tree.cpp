/*
 * Reads the region levels and the objects from the data store and turns them into one flat list of
 * nodes, each carrying its own key and that of its parent. The nodes are grouped by parent key and
 * then walked from the root, so the list comes out depth first. The rebuild stores that list in
 * the local table `objtree` and then moves the replay of `otvprot` to the position it noted before
 * reading. A failure in the store on the way leaves that position alone.
 */
#include "shell/logic/regional_tree.h"

#include "objects/tables/object_views.h"
#include "shell/logic/error_log.h"
#include "shell/logic/protocol_replay.h"

namespace fondara {

namespace {

using namespace db;

// Levels count from Root = 1, so Dekanat (3) gives Propstei (2). Root has nothing above it and
// must not be passed; `regionNodes` writes the root by hand instead.
RegionLevel above(RegionLevel level)
{
    return RegionLevel(int(level) - 1);
}

// The parent's key is built from the level above and the foreign id, exactly as the parent's own
// row builds its key, and this match is what links the tree. A Dekanat with id 7 and `e2_id` 4
// gets the key of (Dekanat, 7) and the parent key of (Propstei, 4).
TreeNode node(RegionLevel level, int id, int parentId, const QString& text)
{
    return {regionKey(above(level), parentId), regionKey(level, id),
            cutText(text.trimmed(), objtree.text.width())};
}

// Without a `parent` column the parent id is 0, which matches the root's key of (Root, 0). The
// order by title made here is the order of siblings in the finished tree.
std::vector<TreeNode> levelNodes(Store& data, RegionLevel level, const RegionTable& table,
                                 const Column<int>* parent, const Predicate& where)
{
    std::vector<Row> rows = data.rows(table, where);
    sortRows(rows, {table.titel});
    std::vector<TreeNode> nodes;
    for (const Row& row : rows) {
        const QString title = row[table.titel].trimmed(); // "??" keeps an untitled level clickable
        nodes.push_back(node(level, row.key(), parent ? row[*parent] : 0,
                             title.isEmpty() ? QStringLiteral("??") : title));
    }
    return nodes;
}

// Three parts are joined, the first two with a fallback for a blank column. With a blank `wopla`,
// `ort` "Au", `objsb` "12" and `strasse` "Weg 1" the text is "Au - 12 - Weg 1".
QString objectText(const Row& object)
{
    const auto either = [](const QString& first, const QString& second) {
        return first.trimmed().isEmpty() ? second.trimmed() : first.trimmed();
    };
    return either(object[objekte.wopla], object[objekte.ort]) + " - "
           + either(object[objekte.objsb], object[objstruv.objart]) + " - "
           + object[objekte.strasse].trimmed();
}

std::vector<TreeNode> objectNodes(Store& data, const Predicate& where)
{
    std::vector<Row> rows = data.rows(objstruv, data.selection(), where);
    // The order follows `wopla` even for objects whose text shows `ort` in its place.
    sortRows(rows, {objekte.wopla});
    std::vector<TreeNode> nodes;
    for (const Row& row : rows)
        nodes.push_back(
            node(RegionLevel::Objekt, row.key(), row[objekte.strue_id], objectText(row)));
    return nodes;
}

using Children = QHash<QString, std::vector<TreeNode>>;

// Children keep the order in which they were collected. A node whose parent key belongs to no node
// is never reached and so drops out of the tree. The recursion ends because a child always lies
// one level below its parent.
void appendBranch(std::vector<TreeNode>& tree, const TreeNode& top, const Children& children)
{
    tree.push_back(top);
    if (const auto below = children.find(top.key); below != children.end()) {
        for (const TreeNode& child : *below)
            appendBranch(tree, child, children);
    }
}

void storeTree(Store& local, const std::vector<TreeNode>& nodes)
{
    std::vector<Row> rows;
    for (const TreeNode& each : nodes) {
        rows.push_back(local.newRow(
            objtree,
            {{objtree.text, each.text}, {objtree.parent, each.parent}, {objtree.key, each.key}}));
    }
    // Clearing and filling share one transaction, so a failed insert does not leave the table
    // empty in place of the former tree.
    local.transaction([&] {
        local.remove(objtree, Predicate());
        local.insertAll(objtree, std::move(rows));
    });
}

} // namespace

std::vector<TreeNode> regionNodes(Store& data, RegionLevel level, const Predicate& where)
{
    switch (level) {
    case RegionLevel::Root:
        // The root is fixed and ignores `where`; its parent is the plain text "0", as there is no
        // level above to form a key from.
        return {{"0", regionKey(level, 0), "Regionalstruktur MAWR"}};
    case RegionLevel::Propstei:
        return levelNodes(data, level, ebene2, nullptr, where);
    case RegionLevel::Dekanat:
        return levelNodes(data, level, ebene3, &ebene3.e2_id, where);
    case RegionLevel::Kirchengemeinde:
        return levelNodes(data, level, ebene4, &ebene4.e3_id, where);
    case RegionLevel::Objekt:
        return objectNodes(data, where);
    }
    return {};
}

std::vector<TreeNode> regionalTree(Store& data)
{
    Children children;
    // The order of the levels does not shape the tree, since nodes are looked up by parent key.
    // Only the order within a level counts, because siblings all come from the same one.
    for (const RegionLevel level : {RegionLevel::Propstei, RegionLevel::Dekanat,
                                    RegionLevel::Kirchengemeinde, RegionLevel::Objekt}) {
        for (const TreeNode& child : regionNodes(data, level))
            children[child.parent].push_back(child);
    }
    std::vector<TreeNode> tree;
    appendBranch(tree, regionNodes(data, RegionLevel::Root).front(), children);
    return tree;
}

void makeAppStruktur(App& app)
{
    app.refreshApplProt("Aktualisierung Regionalstruktur");
    app.progress("Aktualisierung Regionalstruktur");

    // The position is read first: replaying a change twice does no harm, missing one does.
    ProtocolReplay replay(app, otvprot);
    int position = 0;
    // Holds the message for the stage now running and is replaced before the next stage begins, so
    // the handler below shows the one that fits. A new stage needs its text set before its first
    // call.
    const char* failure =
        "Aktualisierung nicht möglich, da nicht alle Dateien geöffnet werden konnten!";
    try {
        position = replay.lastRow();
        const std::vector<TreeNode> nodes = regionalTree(app.data());
        failure = "Die Regionalstruktur konnte nicht erstellt werden!";
        Store& local = app.workspace().store(Place::Local);
        local.createTable(objtree);
        failure = "Die Tabelle der Regionalstruktur konnte nicht geöffnet werden!";
        storeTree(local, nodes);
    } catch (const StoreError& error) {
        logError(app, describe(error), {.command = "MakeAppStruktur"});
        app.msgBox(failure, box::exclamation);
        return;
    }
    // Reached only when the new tree is stored. Moving the position earlier would skip changes
    // that the old tree does not yet show.
    replay.setRefPos(position);
    if (Cursor* open = app.workspace().find(objtree))
        open->requery();
    app.progress({});
}

void ensureAppStruktur(App& app)
{
    Store& local = app.workspace().store(Place::Local);
    // The table is looked for first, so that `any` is not asked of a missing one.
    if (!local.hasTable(objtree) || !local.any(objtree))
        makeAppStruktur(app);
}

} // namespace fondara
