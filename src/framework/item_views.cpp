/*
 * Saves repainting when the focus or the window's turn changes, provided the palette has the same
 * colours active and inactive. A view runs its handling with updates switched off and then gets a
 * few regions painted; a header has the two window events filtered out before its viewport sees
 * them.
 */
#include "framework/item_views.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QScopeGuard>

namespace fondara {

namespace {

bool looksTheSameInTurn(const QWidget& widget)
{
    return widget.palette().isEqual(QPalette::Active, QPalette::Inactive);
}

class SameInTurn : public QObject
{
public:
    explicit SameInTurn(QHeaderView& header) : QObject(&header), m_header(header)
    {
        header.viewport()->installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const bool isTurn =
            event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate;
        return isTurn && looksTheSameInTurn(m_header);
    }

    QHeaderView& m_header;
};

} // namespace

void repaintingCurrentItem(QAbstractItemView& view, const std::function<void()>& handling)
{
    QWidget& items = *view.viewport();
    // With updates already off the handling runs plainly, because the guard below sets the
    // attributes to false and would switch painting on too early.
    if (view.testAttribute(Qt::WA_UpdatesDisabled) || items.testAttribute(Qt::WA_UpdatesDisabled)
        || !looksTheSameInTurn(view))
        return handling();
    // Taken first, since the handling may move the current item; the old and the new one are then
    // both painted.
    const QModelIndex before = view.currentIndex();
    {
        // Qt would paint every item again for the colour of the frame, and all behind the view.
        view.setAttribute(Qt::WA_UpdatesDisabled, true);
        items.setAttribute(Qt::WA_UpdatesDisabled, true);
        // Runs also when the handling throws, so the view never stays frozen.
        const auto restore = qScopeGuard([&] {
            items.setAttribute(Qt::WA_UpdatesDisabled, false);
            view.setAttribute(Qt::WA_UpdatesDisabled, false);
        });
        handling();
    }
    view.QWidget::update(QRegion(view.rect()).subtracted(view.contentsRect()));
    view.update(before);
    if (view.currentIndex() != before)
        view.update(view.currentIndex());
}

void keepHeadingsWhenTurnChanges(QHeaderView& header)
{
    new SameInTurn(header);
}

} // namespace fondara
