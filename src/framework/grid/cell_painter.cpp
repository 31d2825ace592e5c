#include "framework/grid/cell_painter.h"

#include "framework/grid/grid.h"
#include "framework/style.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace fondara {

namespace {

QColor darkened(const QColor& colour)
{
    constexpr int brightest = 58;
    const int grey = (30 * colour.red() + 59 * colour.green() + 11 * colour.blue()) / 100;
    return grey > brightest ? colour.darker(100 * grey / brightest) : colour;
}

} // namespace

void CellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const
{
    const auto& grid = static_cast<const Grid&>(*parent());
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const bool isCheckBox = cell.features.testFlag(QStyleOptionViewItem::HasCheckIndicator);
    cell.features.setFlag(QStyleOptionViewItem::HasCheckIndicator, false);
    cell.features.setFlag(QStyleOptionViewItem::WrapText,
                          grid.columnAt(index.column()).isMultiLine);
    cell.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    // Orange or light green would be lost on the highlight; a darker shade still tells the kind.
    if (cell.backgroundBrush.color() == colours::currentRow)
        cell.palette.setColor(QPalette::Text, darkened(cell.palette.color(QPalette::Text)));
    painter->fillRect(cell.rect, std::exchange(cell.backgroundBrush, {}));
    // In a row of several lines, every cell starts on the first.
    cell.rect.adjust(2, 2, -2, 0);
    grid.style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter, &grid);

    if (isCheckBox) {
        cell.rect.setHeight(cell.fontMetrics.height());
        cell.rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {14, 14}, cell.rect);
        cell.state |= cell.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        grid.style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &cell, painter, &grid);
    }
    if (option.state.testFlag(QStyle::State_HasFocus) && grid.hasEditableColumn()) {
        painter->save();
        painter->setPen(colours::accent);
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
}

bool CellPainter::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                            const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (sizeHint(option, index).width() + 4 > option.rect.width())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::hideText();
    return true;
}

} // namespace fondara
