/*
 * Answers whether nodes have been built in a tree, edits the current node's text in place, and
 * replays a change protocol into a tree. The editor is a line edit laid over the node; its ending
 * keys only move the focus back to the tree, and the text is stored in its focus handler. TvCont
 * notes the protocol's last row when attached, and its timer then calls replay for the rows after
 * it.
 */
#include "framework/tree/tree_tools.h"

#include "framework/base_form.h"
#include "framework/layout.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace fondara {

namespace {

class LabelEditor : public QLineEdit
{
public:
    LabelEditor(MyTree& tree, std::function<void(const QString&)> retitled)
        : QLineEdit(tree.getTvText(tree.cKey()), tree.viewport())
        , m_tree(tree)
        , m_key(tree.cKey())
        , m_retitled(std::move(retitled))
    {
        setObjectName("editor");
    }

private:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Clearing first is what makes Escape discard: the focus handler stores no empty text.
        if (event->key() == Qt::Key_Escape)
            clear();
        if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return
            || event->key() == Qt::Key_Enter)
            m_tree.setFocus();
        else
            QLineEdit::keyPressEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        // A pop-up, such as the context menu, takes the focus only for a while, so editing goes
        // on. The test for hidden keeps a further focus event from storing the text again.
        if (event->reason() == Qt::PopupFocusReason || isHidden())
            return;
        hide();
        // The editor is still inside its own event handler and reads its members below, so it must
        // not be deleted at once.
        deleteLater();
        if (const QString wanted = text().trimmed();
            !wanted.isEmpty() && wanted != m_tree.getTvText(m_key)) {
            m_tree.form().command([&] {
                m_tree.refreshNodeText(m_tree.getParentCode(m_key), m_key, wanted);
                if (m_retitled)
                    m_retitled(m_key);
            });
        }
    }

    MyTree& m_tree;
    // Fixed when editing starts, so the text goes to that node even if another is current by the
    // end.
    QString m_key;
    std::function<void(const QString&)> m_retitled;
};

} // namespace

bool isKeyInNode(const MyTree& tree, const QString& key)
{
    return tree.itemOf(key.trimmed()) != nullptr;
}

bool isParentInNode(const MyTree& tree, const QString& parent)
{
    const QTreeWidgetItem* item = tree.itemOf(parent.trimmed());
    return item && item->childCount() > 0;
}

void startLabelEdit(MyTree& tree, std::function<void(const QString&)> retitled)
{
    const QTreeWidgetItem* item = tree.itemOf(tree.cKey());
    if (!item)
        return;
    QRect place = tree.visualItemRect(item);
    // The right edge of a QRect is inclusive: in a viewport 200 pixels wide it is 199.
    place.setRight(tree.viewport()->width() - 1);
    auto* editor = new LabelEditor(tree, std::move(retitled));
    editor->setGeometry(place);
    editor->selectAll();
    editor->show();
    editor->setFocus();
}

TvCont::TvCont(const QString& name, const db::TreeProtocol& protocol)
    : ControlOf(name)
    , myTree(tree("MyTree"))
    , m_protocol(protocol)
{
    Item(myTree).fill(this);
}

int TvCont::lastRow() const
{
    return app().data().value(from(m_protocol), maximum(m_protocol.lfdnr));
}

void TvCont::attached()
{
    try {
        // Rows already there are skipped: if the highest number is 40, the first replay asks for
        // those above 40. A StoreError here leaves the timer null.
        m_position = lastRow();
        m_timer = new CommandTimer(form().desk(), std::chrono::seconds(1), [this] { replay(); });
        m_timer->setParent(this);
    } catch (const StoreError&) {
        app().msgBox("Timer konnte nicht gestartet werden");
    }
}

/// No running number is given out twice, so emptying the protocol needs no care.
void TvCont::replay()
{
    const auto& p = m_protocol;
    for (const Row& row : app().data().rows(p, p.lfdnr > m_position)) {
        app().notice(timerText);
        if (row[p.art] == ChangeKind::Deleted)
            myTree.delNode(row[p.key]);
        else
            myTree.newNode({row[p.parent], row[p.key], row[p.text]}, false);
        m_position = row.key();
    }
}

} // namespace fondara
