// How the clerk works in a MyTree.

#include "base/german.h"
#include "framework/base_form.h"
#include "framework/controls/input_box.h"
#include "framework/item_views.h"
#include "framework/style.h"
#include "framework/tree/my_tree.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace fondara {

namespace {

QString keyOf(const QTreeWidgetItem* item)
{
    // The key can be kept where an item cannot, since filling the tree anew deletes the items.
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

/// The size of a node as the style gives it, worked out once for each text, font and icon size:
/// the column fits its contents, and so every change of the tree asks each open node again.
class NodeSizes : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        // The height of wrapped text depends on the width as well, which the key does not hold.
        if (item.features & QStyleOptionViewItem::WrapText)
            return QStyledItemDelegate::sizeHint(option, index);
        const Key key{item.text, item.font, item.features.toInt(), item.decorationSize};
        if (const auto found = m_sizes.constFind(key); found != m_sizes.cend())
            return *found;
        // A tree that is filled anew again and again keeps only what it has shown lately.
        if (m_sizes.size() > 10'000)
            m_sizes.clear();
        return m_sizes[key] = QStyledItemDelegate::sizeHint(option, index);
    }

private:
    // Must hold whatever the size depends on; if something were left out, a node would get the
    // size of another.
    struct Key
    {
        QString text;
        QFont font;
        unsigned features;
        QSize decoration;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& key, size_t seed)
        {
            return qHashMulti(seed, key.text, key.font, key.features, key.decoration.width(),
                              key.decoration.height());
        }
    };
    mutable QHash<Key, QSize> m_sizes;
};

} // namespace

MyTree::MyTree(const QString& name) : ControlOf(name)
{
    setHeaderHidden(true);
    // Spares Qt from measuring the height of each row, but requires them to be equally high.
    setUniformRowHeights(true);
    setIndentation(16);
    setEditTriggers(NoEditTriggers);
    setItemDelegate(new NodeSizes(this));
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Never narrower than the tree, so that a node's highlight runs across it.
    connect(header(), &QHeaderView::geometriesChanged, this, [this] {
        // The comparison keeps the column from being measured again at a change that leaves the
        // width alone.
        if (header()->minimumSectionSize() != viewport()->width()) {
            header()->setMinimumSectionSize(viewport()->width());
            resizeColumnToContents(0);
        }
    });
    // Light, as in the grids: the dark icons and arrows would vanish on the accent colour.
    QPalette light;
    light.setColor(QPalette::Highlight, colours::otherCurrentRow.darker(106));
    light.setColor(QPalette::HighlightedText, colours::text);
    setPalette(light);

    // Also raised when code opens a node, hence the test of m_isSyncing in the handler.
    connect(this, &QTreeWidget::itemExpanded, this, &MyTree::expandedByClerk);
    // A closed node gets its closed icon back.
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* i) { decorate(*i); });
    connect(this, &QTreeWidget::itemChanged, this, [this](const QTreeWidgetItem* item) {
        if (m_isSyncing || !m_onToggled)
            return;
        // Later, since the handler may fill the tree anew while Qt is still busy with the item.
        QTimer::singleShot(0, this, [this, key = keyOf(item), on = item->checkState(0)] {
            // The base class is asked because the tree's own isUsable is true even in view mode.
            // When the tick is not accepted, showValue sets the boxes back to what the state rule
            // says.
            if (!Control::isUsable()
                || !form().command([&] { m_onToggled(key, on == Qt::Checked); }))
                showValue();
        });
    });
}

MyTree& MyTree::onNodeClick(std::function<void()> handler)
{
    return set(m_onNodeClick, std::move(handler));
}

MyTree& MyTree::onDoubleClick(std::function<void()> handler)
{
    return set(m_onDoubleClick, std::move(handler));
}

MyTree& MyTree::onRightClick(std::function<void()> handler)
{
    return set(m_onRightClick, std::move(handler));
}

MyTree& MyTree::onExpand(std::function<void(const QString&, bool)> handler)
{
    return set(m_onExpand, std::move(handler));
}

MyTree& MyTree::checkBoxes(std::function<std::optional<bool>(const QString&)> state,
                           std::function<void(const QString&, bool)> toggled)
{
    m_checkState = std::move(state);
    return set(m_onToggled, std::move(toggled));
}

MyTree& MyTree::colour(std::function<QColor(const QString&)> rule)
{
    return set(m_colour, std::move(rule));
}

void MyTree::expandedByClerk(QTreeWidgetItem* item)
{
    // Built also when code opens the node; only the handler is left out then. The answer has to be
    // taken now, as a second call would give false.
    const bool isFirst = buildLevel(keyOf(item));
    decorate(*item);
    if (m_isSyncing || !m_onExpand)
        return;
    // Carries the key and not the item, which may have been deleted by the time this runs.
    QTimer::singleShot(0, this, [this, key = keyOf(item), isFirst] {
        form().command([&] { m_onExpand(key, isFirst); });
    });
}

void MyTree::choose(const QString& key)
{
    form().command([&] {
        // focusInEvent sets the flag when the mouse brings the focus. It is cleared on reading, so
        // the handler runs once for each entry.
        if (std::exchange(m_isEntering, false) && m_onFocus)
            m_onFocus();
        // A click on the current node leaves nothing and is not questioned.
        if (key != m_key && m_mayLeaveNode && !m_mayLeaveNode())
            return;
        // The question may have led to a save that filled the tree anew.
        QTreeWidgetItem* item = reach(key);
        // Passing on the present state keeps the choice from opening or closing the node.
        if (!item || !positioniereNode(key, item->isExpanded()))
            return;
        // Choosing a node puts its children in German order: "Zebra, Apfel" becomes "Apfel,
        // Zebra". Keys and items are sorted alike, because insertItem takes an item's place from
        // the order of the keys.
        if (m_order == Siblings::AsGiven) {
            const QScopedValueRollback syncing(m_isSyncing, true);
            std::ranges::stable_sort(m_children[key], [this](const QString& a, const QString& b) {
                return german::compare(getTvText(a), getTvText(b)) < 0;
            });
            item->sortChildren(0, Qt::AscendingOrder);
        }
        if (m_onNodeClick)
            m_onNodeClick();
    });
    // Qt has already moved the highlight. After a refusal this brings it back to the node that is
    // still current, or to none.
    const QScopedValueRollback syncing(m_isSyncing, true);
    setCurrentItem(itemOf(m_key));
}

void MyTree::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeWidget::currentChanged(current, previous);
    // Changes made by code stop here, and so do mouse presses, for which mousePressEvent calls
    // `choose` itself.
    if (m_isSyncing || !isAttached() || !current.isValid())
        return;
    // Later, since the handlers may fill the tree anew while Qt is still busy with the key.
    QTimer::singleShot(0, this, [this, key = keyOf(itemFromIndex(current))] { choose(key); });
}

void MyTree::focusInEvent(QFocusEvent* event)
{
    {
        // Qt would make the first node current where there is none.
        const QScopedValueRollback syncing(m_isSyncing, true);
        repaintingCurrentItem(*this, [&] { QTreeWidget::focusInEvent(event); });
    }
    if (!isAttached() || !leavesControl(*event) || form().desk().isBusy())
        return;
    // Qt gives the focus before it delivers the press, so for the mouse onFocus waits until
    // `choose`.
    m_isEntering = event->reason() == Qt::MouseFocusReason;
    if (event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason)
        return;
    // The list holds copies, so a handler may replace either member while it runs. onTabIn comes
    // first.
    for (const auto& handler : {m_onTabIn, m_onFocus}) {
        if (handler)
            form().command(handler);
    }
}

void MyTree::focusOutEvent(QFocusEvent* event)
{
    repaintingCurrentItem(*this, [&] { QTreeWidget::focusOutEvent(event); });
}

bool MyTree::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::WindowActivate && event->type() != QEvent::WindowDeactivate)
        return QTreeWidget::viewportEvent(event);
    bool handled = false;
    repaintingCurrentItem(*this, [&] { handled = QTreeWidget::viewportEvent(event); });
    return handled;
}

void MyTree::keyPressEvent(QKeyEvent* event)
{
    const bool isEnter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Takes the place of opening and closing. Without a handler, setExpanded raises itemExpanded,
    // which builds the level and reports it as the clerk's. Arrow keys go to Qt and reach `choose`
    // through currentChanged.
    if (isEnter && m_onDoubleClick)
        form().command(m_onDoubleClick);
    else if (isEnter && currentItem())
        currentItem()->setExpanded(!currentItem()->isExpanded());
    else
        QTreeWidget::keyPressEvent(event);
}

void MyTree::mousePressEvent(QMouseEvent* event)
{
    const QTreeWidgetItem* item = itemAt(event->pos());
    // Left of the item's own rectangle lies the mark for opening. A press there is left to Qt and
    // does not call `choose` from here.
    const bool onBranchMark = item && event->pos().x() < visualItemRect(item).left();
    if (!item || onBranchMark)
        return QTreeWidget::mousePressEvent(event);
    const QString key = keyOf(item);
    {
        // Keeps currentChanged from starting a second choice. A check box is toggled on release,
        // outside this guard, and so still reaches its handler.
        const QScopedValueRollback syncing(m_isSyncing, true);
        QTreeWidget::mousePressEvent(event);
    }
    // Called for the current node too, for which Qt reports no change.
    choose(key);
}

void MyTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QTreeWidgetItem* item = itemAt(event->pos());
    if (!m_onDoubleClick || !item || event->pos().x() < visualItemRect(item).left())
        QTreeWidget::mouseDoubleClickEvent(event);
    else if (keyOf(item) == m_key)
        form().command(m_onDoubleClick);
}

void MyTree::contextMenuEvent(QContextMenuEvent*)
{
    // The press before it has gone through `choose`, so the handler finds the clicked node in
    // cKey() unless leaving was refused.
    if (m_onRightClick)
        form().command(m_onRightClick);
}

} // namespace fondara
