// How the clerk moves through a Grid, by key and by mouse.

#include "framework/controls/input_box.h"
#include "framework/dbf_steuer.h"
#include "framework/grid/grid.h"
#include "framework/grid/grid_model.h"
#include "framework/item_views.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTableView>

namespace fondara {

/// Makes this grid and that cell the current ones; false when the form refuses.
bool Grid::goTo(int row, int column)
{
    bool arrived = false;
    form().command([&] {
        const bool changesRow = row != m_rows->position() && row >= 0 && row < m_rows->count();
        if (changesRow && m_mayLeaveRow && !m_mayLeaveRow())
            return;
        const bool leavesCell = changesRow || column != m_column;
        if (leavesCell && m_mayLeaveCell && !m_mayLeaveCell())
            return;
        if (leavesCell && m_column < columnCount() && columnAt(m_column).onLeave)
            columnAt(m_column).onLeave();
        m_column = std::max(0, column);
        if (changesRow)
            m_rows->moveTo(row);
        if (!isControllersTable() || !hasFocus() || std::exchange(m_isEntering, false))
            makeCurrent();
        if (changesRow && m_onRowChanged)
            m_onRowChanged();
        arrived = m_rows->hasRow() && m_rows->position() == row;
    });
    showPosition();
    return arrived;
}

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_isSyncing || !isAttached())
        return;
    if (current.isValid())
        goTo(current.row(), current.column());
}

void Grid::focusInEvent(QFocusEvent* event)
{
    {
        // Qt would make the first row current where the cursor has none.
        const QScopedValueRollback syncing(m_isSyncing, true);
        repaintingCurrentItem(*this, [&] { QTableView::focusInEvent(event); });
    }
    showPosition();
    if (!isAttached() || !leavesControl(*event) || form().desk().isBusy())
        return;
    // A click goes on to choose its row, and makes the grid current then.
    m_isEntering = event->reason() == Qt::MouseFocusReason;
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        form().command([this] { makeCurrent(); });
}

void Grid::focusOutEvent(QFocusEvent* event)
{
    repaintingCurrentItem(*this, [&] { QTableView::focusOutEvent(event); });
}

bool Grid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Paint)
        m_paintedRegion = static_cast<QPaintEvent*>(event)->region();
    if (event->type() != QEvent::WindowActivate && event->type() != QEvent::WindowDeactivate)
        return QTableView::viewportEvent(event);
    bool handled = false;
    repaintingCurrentItem(*this, [&] { handled = QTableView::viewportEvent(event); });
    return handled;
}

/// Tab goes through the cells that can be edited, and then on to the next control.
bool Grid::focusNextPrevChild(bool next)
{
    if (m_editor && !commit())
        return true;
    return (hasFocus() && stepToEditable(next ? 1 : -1)) || QWidget::focusNextPrevChild(next);
}

bool Grid::stepToEditable(int direction)
{
    if (!hasEditableColumn() || !m_rows->hasRow())
        return false;
    const int cells = m_rows->count() * columnCount();
    for (int cell = m_rows->position() * columnCount() + m_column + direction;
         cell >= 0 && cell < cells; cell += direction) {
        const int row = cell / columnCount();
        const int column = cell % columnCount();
        // A list of marks is gone through with the arrows; Tab must not take a key per row.
        if (row != m_rows->position() && columnAt(column).isCheckBox())
            continue;
        if (isEditable(row, column)) {
            goTo(row, column);
            return true;
        }
    }
    return false;
}

/// A double click, or Enter on a cell that cannot be edited.
void Grid::activateCell()
{
    form().guardedCommand(
        [this] {
            auto* controller = dynamic_cast<DbfSteuer*>(&form());
            if (!isControllersTable())
                makeCurrent();
            const GridColumn::Settings& column = columnAt(m_column);
            if (column.runsNoCommand)
                return;
            if (column.onDoubleClick)
                column.onDoubleClick();
            else if (m_onDoubleClick)
                m_onDoubleClick();
            else if (controller && !m_isPassive)
                controller->edit();
        },
        this);
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool isEnter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool isTyping = !event->text().isEmpty() && event->text().front().isPrint();
    const bool editable = m_rows->hasRow() && isEditable(m_rows->position(), m_column);

    // An entry that was refused keeps its editor open while the focus is back on the grid.
    if (key == Qt::Key_Escape && m_editor)
        form().desk().run([this] { discardInput(); });
    else if (editable && columnAt(m_column).isCheckBox() && (isEnter || key == Qt::Key_Space))
        open();
    else if (editable && !columnAt(m_column).isCheckBox() && (isEnter || isTyping))
        open(isTyping && key != Qt::Key_Space ? event->text() : QString());
    else if (isEnter && m_rows->hasRow())
        activateCell();
    else if ((key == Qt::Key_Home || key == Qt::Key_End) && !hasEditableColumn())
        goTo(key == Qt::Key_Home ? 0 : m_rows->count() - 1, m_column);
    else if (isEnter || isTyping || key == Qt::Key_Escape)
        event->ignore();
    else
        QTableView::keyPressEvent(event);
}

void Grid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex hit = indexAt(event->pos());
    const int row = hit.row();
    const int column = hit.isValid() ? hit.column() : m_column;
    if (goTo(row, column) && event->button() == Qt::LeftButton && isEditable(row, column)
        && !columnAt(column).onDoubleClick)
        open();
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex hit = indexAt(event->pos());
    if (!hit.isValid() || hit.row() != m_rows->position() || event->button() != Qt::LeftButton)
        return;
    // An entry that its cell has refused stays there, and must not be taken for this cell's.
    if (hasInput() && hit.column() != m_column)
        return;
    m_column = hit.column();
    if (!isEditable(hit.row(), m_column) || columnAt(m_column).onDoubleClick)
        activateCell();
}

void Grid::contextMenuEvent(QContextMenuEvent*)
{
    form().command([this] {
        if (!isControllersTable())
            makeCurrent();
        const GridColumn::Settings* column = m_columns.empty() ? nullptr : &columnAt(m_column);
        if (column && column->choices && column->choices->hasLibrary() && !form().viewModus)
            Choices(*column->choices)
                .openLibrary(form().desk(), column->editedValue(m_rows->row()));
        else if (m_onRightClick)
            m_onRightClick();
    });
}

} // namespace fondara
