/*
 * Holds the data of all nodes in hashes and creates tree items from them level by level. load
 * fills the hashes and builds the first levels; buildLevel and reach add items later. Adding,
 * moving and deleting change the hashes and the items together through insertItem and detach, and
 * then the table through mirror. An item carries its node's key in its user data. While
 * m_isSyncing is set, the signal handlers do not take a change for the clerk's.
 */
#include "framework/tree/my_tree.h"

#include "base/german.h"
#include "framework/style.h"

#include <QScopedValueRollback>
#include <QTreeWidgetItem>

namespace fondara {

namespace {

// The parent key of the top nodes. Its level hangs from the invisible root item.
const QString top = "0";

/// A node's icon is a key of the tree tables, or else a name of the icon theme.
QIcon nodeIcon(const QString& key, bool isOpen)
{
    static const QHash<QString, QString> themed{
        {"books", "folder-documents"}, {"bookclosed", "folder"},        {"bookopen", "folder-open"},
        {"checked", "checkbox"},       {"unchecked", "draw-rectangle"}, {"nodocs", "document-new"},
    };
    // A name that is not in the list is passed on as it stands.
    return icon(key == "bookclosed" && isOpen ? "folder-open" : themed.value(key, key));
}

struct NodeItem : QTreeWidgetItem
{
    bool operator<(const QTreeWidgetItem& other) const override
    {
        // sortChildren in `choose` sorts by this, in the same order as the stored keys there.
        return german::compare(text(0), other.text(0)) < 0;
    }
};

const Column<QString>& textColumn(const Cursor& table, const char* name)
{
    const Field* field = table.relation().findField(name);
    // The check of the type is what makes the cast below valid.
    if (!field || field->type() != Type::Text)
        throw std::logic_error(table.alias().toStdString() + " is no tree table");
    return static_cast<const Column<QString>&>(*field);
}

} // namespace

void MyTree::fillTree(std::vector<TreeNode> nodes)
{
    m_table = nullptr;
    load(std::move(nodes));
}

void MyTree::fillTree(Cursor& table)
{
    // The columns are looked up before anything is cleared, so a table that lacks one throws and
    // leaves the old tree standing.
    const auto& parent = textColumn(table, "parent");
    const auto& key = textColumn(table, "key");
    const auto& text = textColumn(table, "text");
    const Field* icon = table.relation().findField("icon");
    std::vector<TreeNode> nodes;
    for (int position = 0; position < table.count(); ++position) {
        const Row& row = table.rowAt(position);
        nodes.push_back({row[parent].trimmed(), row[key].trimmed(), row[text].trimmed(),
                         icon ? row.value(*icon).toText() : QString()});
    }
    // Only the address is kept: the cursor must live until the tree is filled again or is gone.
    m_table = &table;
    load(std::move(nodes));
}

void MyTree::load(std::vector<TreeNode> nodes)
{
    // The rollback restores the former value, so nested guards, as in decorate, do not lift this
    // one early.
    const QScopedValueRollback syncing(m_isSyncing, true);
    clear();
    m_nodes.clear();
    m_children.clear();
    m_items.clear();
    m_builtLevels.clear();
    m_key.clear();
    for (TreeNode& node : nodes) {
        // Of several rows with one key the first counts.
        if (node.parent.isEmpty() || node.key.isEmpty() || m_nodes.contains(node.key))
            continue;
        m_children[node.parent].append(node.key);
        m_nodes.insert(node.key, node);
    }

    buildLevel(top);
    for (const QString& root : childKeys(top)) {
        buildLevel(root);
        m_items[root]->setExpanded(true);
        for (const QString& key : childKeys(root)) {
            // m_key was cleared above, so the first node that fits is taken and the later ones are
            // passed over.
            if (m_key.isEmpty() && levelOfKey(key) >= 2)
                positioniereNode(key, false);
        }
    }
}

QStringList MyTree::childKeys(const QString& key) const
{
    QStringList keys = m_children.value(key);
    // The top nodes are sorted even when the rest stays as given, and then in German order.
    if (m_order == Siblings::AsGiven && key != top)
        return keys;
    std::ranges::stable_sort(keys, [this](const QString& a, const QString& b) {
        // Looked up without a test: a key must be out of m_children before its node leaves
        // m_nodes, as delNode sees to.
        const QString& left = m_nodes.constFind(a)->text;
        const QString& right = m_nodes.constFind(b)->text;
        return m_order == Siblings::ByBytes ? left < right : german::compare(left, right) < 0;
    });
    return keys;
}

/// False when it had been built before.
bool MyTree::buildLevel(const QString& key)
{
    if (m_builtLevels.contains(key))
        return false;
    // Marked even when there are no children, so that insertItem knows it may show a first child
    // at once.
    m_builtLevels.insert(key);
    QList<QTreeWidgetItem*> children;
    for (const QString& child : childKeys(key))
        children.append(createItem(child));
    (key == top ? invisibleRootItem() : m_items[key])->addChildren(children);
    return true;
}

QTreeWidgetItem* MyTree::createItem(const QString& key)
{
    auto* item = m_items[key] = new NodeItem;
    item->setData(0, Qt::UserRole, key);
    decorate(*item);
    return item;
}

void MyTree::decorate(QTreeWidgetItem& item)
{
    // Setting text, icon or check state raises itemChanged, which would otherwise pass for a tick
    // by the clerk.
    const QScopedValueRollback syncing(m_isSyncing, true);
    const QString key = item.data(0, Qt::UserRole).toString();
    const TreeNode& node = *m_nodes.constFind(key);
    item.setText(0, node.text);
    if (!node.icon.isEmpty())
        item.setIcon(0, nodeIcon(node.icon, item.isExpanded()));
    // Judged by the stored children, since the items may not exist yet; without the mark the clerk
    // could not open an unbuilt level.
    item.setChildIndicatorPolicy(m_children.value(key).isEmpty()
                                     ? QTreeWidgetItem::DontShowIndicatorWhenChildless
                                     : QTreeWidgetItem::ShowIndicator);
    if (const auto checked = m_checkState ? m_checkState(key) : std::nullopt)
        item.setCheckState(0, *checked ? Qt::Checked : Qt::Unchecked);
    // The empty variant takes away a colour set earlier.
    if (m_colour)
        item.setData(0, Qt::ForegroundRole, m_colour(key).isValid() ? m_colour(key) : QVariant());
}

void MyTree::showValue()
{
    if (m_checkState || m_colour) {
        for (QTreeWidgetItem* item : std::as_const(m_items))
            decorate(*item);
    }
}

/// Builds the levels above the node. Null for one that does not hang from a top node.
QTreeWidgetItem* MyTree::reach(const QString& key)
{
    QStringList way;
    // Climbs until a node has an item. If only the grandparent has one, the way is parent,
    // grandparent, and it is built in reverse, because buildLevel needs the item that the level
    // hangs from. A parent that is already on the way means a circle, which would never end.
    for (QString step = key; !m_items.contains(step); step = way.back()) {
        if (!m_nodes.contains(step) || way.contains(getParentCode(step)))
            return nullptr;
        way.append(getParentCode(step));
    }
    std::for_each(way.rbegin(), way.rend(), [this](const QString& level) { buildLevel(level); });
    return m_items.value(key);
}

bool MyTree::positioniereNode(const QString& wanted, bool expand)
{
    const QString key = wanted.trimmed(); // a copy: `wanted` may be one of the members below
    QTreeWidgetItem* item = reach(key);
    if (!item)
        return false;
    const QScopedValueRollback syncing(m_isSyncing, true);
    if (expand)
        buildLevel(key);
    item->setExpanded(expand);
    for (QTreeWidgetItem* above = item->parent(); above; above = above->parent())
        above->setExpanded(true);
    setCurrentItem(item);
    scrollToItem(item);
    // Seeking the current node again leaves the old key alone: after A, B, B the old key is still
    // A.
    if (key != m_key)
        m_oldKey = std::exchange(m_key, key);
    return true;
}

void MyTree::clearCurrent()
{
    const QScopedValueRollback syncing(m_isSyncing, true);
    setCurrentItem(nullptr);
    m_key.clear();
}

/// Shows a node that has just been put under its parent, as far as that is built.
void MyTree::insertItem(const QString& key)
{
    const QString parent = getParentCode(key);
    // An unbuilt level needs nothing now, since buildLevel will find the node in m_children. The
    // key must already be listed there, because its index gives the place among the siblings.
    if (m_builtLevels.contains(parent)) {
        (parent == top ? invisibleRootItem() : m_items[parent])
            ->insertChild(int(childKeys(parent).indexOf(key)), createItem(key));
    }
    // A first child gives its parent the mark for opening.
    if (QTreeWidgetItem* item = itemOf(parent))
        decorate(*item);
}

void MyTree::forgetItems(QTreeWidgetItem* item)
{
    // Must run before the item is deleted, or m_items would keep dangling pointers. The nodes
    // below stay in m_nodes, and their levels can be built again elsewhere.
    const QString key = item->data(0, Qt::UserRole).toString();
    m_items.remove(key);
    m_builtLevels.remove(key);
    for (int child = 0; child < item->childCount(); ++child)
        forgetItems(item->child(child));
}

/// Takes a node from under its parent.
void MyTree::detach(const QString& key)
{
    // Deleting the current item makes Qt choose another one, which must not count as a click.
    const QScopedValueRollback syncing(m_isSyncing, true);
    // Needs the old parent, so a caller changes the node only after this. The parent's mark below
    // also depends on the shortened list.
    m_children[getParentCode(key)].removeOne(key);
    if (QTreeWidgetItem* item = itemOf(key)) {
        forgetItems(item);
        delete item;
    }
    if (QTreeWidgetItem* parent = itemOf(getParentCode(key)))
        decorate(*parent);
}

/// Writes the node, or that it is gone, to the tree table.
void MyTree::mirror(const QString& key)
{
    if (!m_table)
        return;
    const bool hasRow = m_table->locate(textColumn(*m_table, "key") == key);
    // Whether the node is still stored decides between writing and removing the row.
    if (hasNode(key)) {
        const TreeNode node = m_nodes[key];
        Assignments values{{textColumn(*m_table, "parent"), node.parent},
                           {textColumn(*m_table, "key"), node.key},
                           {textColumn(*m_table, "text"), node.text}};
        if (m_table->relation().findField("icon"))
            values.push_back({textColumn(*m_table, "icon"), node.icon});
        hasRow ? m_table->set(values) : m_table->append(values);
    } else if (hasRow) {
        m_table->remove();
    }
    if (const Outcome stored = m_table->store(Cursor::Overwrite::Yes); !stored)
        m_table->revert(); // another workstation has deleted the row
}

void MyTree::newNode(const TreeNode& node, bool expand)
{
    if (hasNode(node.key))
        return refreshNodeText(node.parent, node.key, node.text);
    // Nothing has built the top level of a tree that was never filled; without this, insertItem
    // would show no top node.
    if (m_builtLevels.isEmpty())
        m_builtLevels.insert(top);
    m_nodes.insert(node.key, node);
    m_children[node.parent].append(node.key);
    insertItem(node.key);
    mirror(node.key);
    if (expand)
        positioniereNode(node.key);
}

void MyTree::refreshNodeText(const QString& parent, const QString& wanted, const QString& text)
{
    // A copy, since the caller may pass cKey(), which refers to a member that changes below.
    const QString key = wanted;
    if (!hasNode(key))
        return;
    if (const QString newParent = parent; getParentCode(key) != newParent) {
        const bool wasShown = itemOf(key) != nullptr;
        detach(key);
        m_nodes[key].parent = newParent;
        m_children[newParent].append(key);
        insertItem(key);
        // The new parent may not hang from a top node. Then the moved node cannot be shown, and if
        // the current one went with it, none is current.
        if (wasShown && !positioniereNode(key, false) && !itemOf(m_key))
            m_key.clear();
    } else {
        m_nodes[key].text = text.trimmed();
        if (QTreeWidgetItem* item = itemOf(key))
            decorate(*item);
    }
    mirror(key);
}

void MyTree::delNode(const QString& doomed)
{
    const QString key = doomed;
    if (!hasNode(key))
        return;
    const QString parent = getParentCode(key);
    const QStringList siblings = childKeys(parent);
    const qsizetype index = siblings.indexOf(key);
    // Of A, B, C, deleting B gives A and deleting A gives B; an only child gives the parent. It
    // has to be found before detach takes the key off the list.
    const QString successor = siblings.value(index > 0 ? index - 1 : 1, parent);
    const bool wasShown = itemOf(key) != nullptr;

    detach(key);
    // Before mirror, which removes the row only when the node is gone.
    m_nodes.remove(key);
    mirror(key);
    // For the last top node the parent is no node, and so the first top node is tried, and after
    // that none is current.
    if (wasShown && !positioniereNode(successor, false)
        && !positioniereNode(childKeys(top).value(0), false))
        m_key.clear();
}

void MyTree::setNodeIcon(const QString& key, const QString& icon)
{
    if (!hasNode(key))
        return;
    // The table is not written here; the icon goes along when mirror next writes this node.
    m_nodes[key].icon = icon;
    if (QTreeWidgetItem* item = itemOf(key))
        decorate(*item);
}

MyTree& tree(const QString& name)
{
    return *new MyTree(name);
}

} // namespace fondara
