#pragma once

#include "base/tree_key.h"
#include "framework/controls/control.h"

#include <QTreeWidget>

namespace fondara {

/// The one tree of the system. It knows all of its nodes, and builds the items of a level only
/// when that is first opened or a node in it is sought. It can be used also in view mode.
class MyTree : public ControlOf<MyTree, QTreeWidget>
{
public:
    explicit MyTree(const QString& name);

    /// After the clerk has made another node current, by mouse or by key; also for a click on the
    /// current one.
    MyTree& onNodeClick(std::function<void()> handler);
    /// Before that, while the former node is still the current one; false refuses the click.
    MyTree& mayLeaveNode(Rule rule) { return set(m_mayLeaveNode, std::move(rule)); }
    /// Double click or Enter, in place of opening and closing the node.
    MyTree& onDoubleClick(std::function<void()> handler);
    MyTree& onRightClick(std::function<void()> handler);
    /// When the clerk comes into the tree by key, or before onNodeClick by mouse.
    MyTree& onFocus(std::function<void()> handler) { return set(m_onFocus, std::move(handler)); }
    /// Only when the clerk comes into it by key.
    MyTree& onTabIn(std::function<void()> handler) { return set(m_onTabIn, std::move(handler)); }
    /// After the clerk has opened a node; `isFirst` when its level was built for that.
    MyTree& onExpand(std::function<void(const QString& key, bool isFirst)> handler);
    /// Gives check boxes to the nodes for which `state` has a value.
    MyTree& checkBoxes(std::function<std::optional<bool>(const QString& key)> state,
                       std::function<void(const QString& key, bool checked)> toggled);
    /// An invalid colour leaves the usual one.
    MyTree& colour(std::function<QColor(const QString& key)> rule);

    enum class Siblings { AsGiven, ByBytes, ByGermanOrder };
    MyTree& sorted(Siblings order) { return set(m_order, order); }

    // Filling. The top nodes are opened, and the first node of level 2 or deeper below them becomes
    // current. No handler runs.

    void fillTree(std::vector<TreeNode> nodes);
    /// From a tree table (`text`, `parent`, `key`, perhaps `icon`), which from now on also
    /// receives what newNode, refreshNodeText and delNode change.
    void fillTree(Cursor& table);

    // The current node.

    const QString& cKey() const { return m_key; }
    int nEbene() const { return levelOfKey(m_key); }
    int nKeyId() const { return idOfKey(m_key); }
    QString cParent() const { return getParentCode(m_key); }
    int nParentId() const { return idOfKey(cParent()); }
    /// The node that was current before it.
    const QString& cOldKey() const { return m_oldKey; }

    /// Opens the way to the node, selects it and makes it current, and runs no handler. False,
    /// changing nothing, when there is no such node.
    bool positioniereNode(const QString& key, bool expand = true);
    /// Leaves no node current.
    void clearCurrent();

    // Any node, whether its level has been built or not.

    bool hasNode(const QString& key) const { return m_nodes.contains(key); }
    QString getParentCode(const QString& key) const { return m_nodes.value(key).parent; }
    QString getTvText(const QString& key) const { return m_nodes.value(key).text; }
    /// In the order in which they are shown.
    QStringList childKeys(const QString& key) const;
    /// Null while its level has not been built.
    QTreeWidgetItem* itemOf(const QString& key) const { return m_items.value(key); }

    /// Adds a node, or retitles or moves the one that has the key. With `expand` it becomes
    /// current.
    void newNode(const TreeNode& node, bool expand);
    /// Under another parent the node moves, keeps its stored text and becomes current.
    void refreshNodeText(const QString& parent, const QString& key, const QString& text);
    /// The sibling before it, else the one after, else its parent becomes current.
    void delNode(const QString& key);
    void setNodeIcon(const QString& key, const QString& icon);

private:
    bool isUsable() const override { return true; }
    void attached() override { followBoldSetting(); }
    void showValue() override;

    void load(std::vector<TreeNode> nodes);
    QTreeWidgetItem* reach(const QString& key);
    bool buildLevel(const QString& key);
    QTreeWidgetItem* createItem(const QString& key);
    void decorate(QTreeWidgetItem& item);
    void insertItem(const QString& key);
    void detach(const QString& key);
    void forgetItems(QTreeWidgetItem* item);
    void mirror(const QString& key);

    void choose(const QString& key);
    void expandedByClerk(QTreeWidgetItem* item);
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent*) override;

    QHash<QString, TreeNode> m_nodes;
    QHash<QString, QStringList> m_children;
    QHash<QString, QTreeWidgetItem*> m_items;
    QSet<QString> m_builtLevels;
    Cursor* m_table = nullptr;
    Siblings m_order = Siblings::AsGiven;

    QString m_key;
    QString m_oldKey;
    bool m_isSyncing = false;
    bool m_isEntering = false;

    std::function<void()> m_onNodeClick;
    Rule m_mayLeaveNode;
    std::function<void()> m_onDoubleClick;
    std::function<void()> m_onRightClick;
    std::function<void()> m_onFocus;
    std::function<void()> m_onTabIn;
    std::function<void(const QString&, bool)> m_onExpand;
    std::function<std::optional<bool>(const QString&)> m_checkState;
    std::function<void(const QString&, bool)> m_onToggled;
    std::function<QColor(const QString&)> m_colour;
};

MyTree& tree(const QString& name);

} // namespace fondara
