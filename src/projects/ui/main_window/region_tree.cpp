/*
 * Shows the region table as a tree and keeps it current from a log of changes, so that a single
 * change needs no new filling. A reset of the table from elsewhere only marks the tree as stale;
 * the next replay or selection of an object then fills it again. Log entries reach the tree
 * through one method, whether they come from the regular replay or from the search for a missing
 * object.
 */
#include "projects/ui/main_window/region_tree.h"

#include <QScopedValueRollback>

namespace fondara {

using db::objtree, db::otvprot;

RegionTree::RegionTree(App& app) : m_app(app), m_tree(tree("objtree")), m_replay(app, otvprot)
{
    m_tree.sorted(MyTree::Siblings::ByBytes).onExpand([this](const QString& key, bool isFirst) {
        expanded(key, isFirst);
    });
}

void RegionTree::fill()
{
    // Reopening the table below may report a reset; the flag keeps this from marking the tree as
    // stale again.
    const QScopedValueRollback writing(m_isWriting, true);
    // Noted before the tree is emptied and filled. If the node is gone afterwards, the root
    // becomes current.
    const QString current = m_tree.cKey();
    ensureAppStruktur(m_app);
    Cursor& table = m_app.workspace().reopen(objtree);
    m_tableEvents = table.events().subscribe([this](Cursor::Event event, int) {
        m_isStale |= event == Cursor::Event::Reset && !m_isWriting;
    });
    m_tree.fillTree(table);
    for (int position = 0; position < table.count(); ++position)
        showIcon(table.rowAt(position)[objtree.key]);
    if (!m_tree.positioniereNode(current))
        m_tree.positioniereNode(regionKey(RegionLevel::Root, 0));
    m_isStale = false;
    m_app.lRefTree1 = false;
}

void RegionTree::followTable()
{
    if (m_isStale)
        fill();
}

void RegionTree::showIcon(const QString& key)
{
    const auto level = RegionLevel(levelOfKey(key));
    m_tree.setNodeIcon(key, level == RegionLevel::Root     ? QStringLiteral("globe")
                            : level == RegionLevel::Objekt ? QStringLiteral("go-home")
                                                           : QStringLiteral("bookclosed"));
}

/// Opening a level for the first time goes to its first node, and leaves the project list alone.
void RegionTree::expanded(const QString& key, bool isFirst)
{
    const QStringList children = m_tree.childKeys(key);
    // A node with a single child goes on to that child at every expansion, not just the first.
    if (children.isEmpty() || !(isFirst || children.size() == 1))
        return;
    const QTreeWidgetItem* first = m_tree.itemOf(children.front());
    m_tree.positioniereNode(children.front(), first && first->isExpanded());
}

bool RegionTree::startReplay()
{
    try {
        m_replay.lastRow();
        m_replay.getRefPos();
        m_isReplaying = true;
    } catch (const StoreError&) {
        // replayChanges then still refills a stale tree, but applies nothing and returns no
        // objects.
        m_isReplaying = false;
    }
    return m_isReplaying;
}

std::vector<int> RegionTree::replayChanges()
{
    followTable();
    if (!m_isReplaying)
        return {};
    std::vector<int> objects;
    const int applied = m_replay.replay([&](ChangeKind kind, const TreeNode& node) {
        apply(kind, node);
        // Changes to regions reach the tree as well, but only the ids of objects are handed back.
        // An object with several entries appears several times.
        if (RegionLevel(levelOfKey(node.key)) == RegionLevel::Objekt)
            objects.push_back(idOfKey(node.key));
    });
    if (applied > 0)
        m_app.notice("Aktualisierung der Regionalstruktur!!");
    return objects;
}

void RegionTree::apply(ChangeKind kind, const TreeNode& node)
{
    const QScopedValueRollback writing(m_isWriting, true);
    if (kind == ChangeKind::Deleted)
        return m_tree.delNode(node.key);
    // A node whose parent is not in the tree has no place to go and is passed over.
    if (!m_tree.hasNode(node.parent))
        return;
    // Cut to the width of the table's column, so that the comparison below does not see a
    // difference merely because the log holds a longer text.
    const TreeNode fitted{node.parent, node.key, cutText(node.text, objtree.text.width())};
    m_tree.newNode(fitted, false);
    if (m_tree.getTvText(node.key) != fitted.text) // a node that moves keeps its text
        m_tree.refreshNodeText(fitted.parent, fitted.key, fitted.text);
    showIcon(node.key);
}

void RegionTree::selectObject(int objnr)
{
    followTable();
    const QString key = regionKey(RegionLevel::Objekt, objnr);
    // Takes a new object from the log at once instead of waiting for the next tick.
    if (!m_tree.hasNode(key)) {
        // All of its rows, since an object is stored first and named afterwards.
        for (const Row& row : m_app.data().rows(otvprot, otvprot.key == key))
            apply(row[otvprot.art], {row[otvprot.parent], key, row[otvprot.text]});
    }
    m_tree.positioniereNode(key);
}

void RegionTree::removeCurrentNode()
{
    // Removes the node from the tree alone; the table is not written. A deletion needs just the
    // key, so parent and text stay empty.
    apply(ChangeKind::Deleted, {{}, m_tree.cKey(), {}});
}

} // namespace fondara
