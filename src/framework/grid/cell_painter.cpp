/*
 * Draws a grid cell in layers: background, content, check box, row frame and focus frame. paint
 * works on a copy of the style option and takes out of it what it draws itself, so that the style
 * adds just the rest. Plain text of one line goes to drawLine; wrapped text and icons stay with
 * the style. The delegate's parent must be the Grid, since it is cast to one.
 */
#include "framework/grid/cell_painter.h"

#include "framework/grid/grid.h"
#include "framework/laid_out_text.h"
#include "framework/style.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace fondara {

namespace {

/// Around the cell, on the sides where the row begins and ends, so that the whole row is framed.
void frameRow(QPainter& painter, const QRect& cell, const QHeaderView& header, int column)
{
    // A visible section before the cell clears isFirst, and one after it clears isLast. With
    // sections 0, 2 and 3 visible and the cell at 2, both end false and no side line is drawn.
    // Visual places are compared, so the frame still closes at the ends after columns are moved or
    // hidden.
    bool isFirst = true;
    bool isLast = true;
    const int place = header.visualIndex(column);
    for (int visual = 0; visual < header.count(); ++visual) {
        if (!header.isSectionHidden(header.logicalIndex(visual))) {
            isFirst &= visual >= place;
            isLast &= visual <= place;
        }
    }
    constexpr int width = 2;
    painter.fillRect(cell.x(), cell.y(), cell.width(), width, colours::accent);
    // bottom() is the last pixel row inside the cell: with y 10 and height 20 it is 29, so the
    // line fills 28 and 29.
    painter.fillRect(cell.x(), cell.bottom() - width + 1, cell.width(), width, colours::accent);
    if (isFirst)
        painter.fillRect(cell.x(), cell.y(), width, cell.height(), colours::accent);
    if (isLast)
        painter.fillRect(cell.right() - width + 1, cell.y(), width, cell.height(), colours::accent);
}

// Divides the brightness by how far the weighted grey exceeds the limit, and leaves darker colours
// as they are. Red 200, green 100, blue 0 has grey 119, which gives the factor 205, a division by
// 2.05.
QColor darkened(const QColor& colour)
{
    constexpr int brightest = 58;
    const int grey = (30 * colour.red() + 59 * colour.green() + 11 * colour.blue()) / 100;
    return grey > brightest ? colour.darker(100 * grey / brightest) : colour;
}

/// Neither several lines nor an icon, which the style lays out itself.
bool isOneLine(const QStyleOptionViewItem& cell)
{
    using enum QStyleOptionViewItem::ViewItemFeature;
    return !cell.features.testFlag(WrapText) && !cell.features.testFlag(HasDecoration)
           && isPlainLine(cell.text);
}

} // namespace

void CellPainter::drawLine(QPainter& painter, const QStyleOptionViewItem& cell,
                           const QString& text) const
{
    // As the common style draws the text of an item.
    QPalette::ColorGroup group =
        cell.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !cell.state.testFlag(QStyle::State_Active))
        group = QPalette::Inactive;
    const auto* grid = static_cast<const QWidget*>(parent());
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const QRect box = cell.rect.adjusted(margin, 0, -margin, 0);
    const QStaticText& shown = laidOut(text, cell.font, box.width(), cell.textElideMode).text;
    const QRect place = QStyle::alignedRect(
        cell.direction, QStyle::visualAlignment(cell.direction, cell.displayAlignment),
        shown.size().toSize(), box);

    painter.save();
    painter.setPen(cell.palette.color(group, cell.state.testFlag(QStyle::State_Selected)
                                                 ? QPalette::HighlightedText
                                                 : QPalette::Text));
    painter.setFont(cell.font);
    painter.drawStaticText(place.topLeft(), shown);
    painter.restore();
}

void CellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const
{
    const auto& grid = static_cast<const Grid&>(*parent());
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const bool isCheckBox = cell.features.testFlag(QStyleOptionViewItem::HasCheckIndicator);
    // The style would place the indicator beside the text, so it is withheld here and drawn
    // centred further down.
    cell.features.setFlag(QStyleOptionViewItem::HasCheckIndicator, false);
    cell.features.setFlag(QStyleOptionViewItem::WrapText,
                          grid.columnAt(index.column()).isMultiLine);
    cell.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    // Orange or light green would be lost on the highlight; a darker shade still tells the kind.
    if (cell.backgroundBrush.color() == colours::currentRow)
        cell.palette.setColor(QPalette::Text, darkened(cell.palette.color(QPalette::Text)));
    const bool isFramed = grid.isFramed(index.row());
    // Asks the original option, because the focus flag has just been removed from the copy.
    const bool hasFocusFrame =
        option.state.testFlag(QStyle::State_HasFocus) && grid.hasEditableColumn();
    grid.notePainted(index, isFramed, hasFocusFrame);
    // Fills the whole cell before the rectangle shrinks, and empties the brush so that the style
    // does not fill it again.
    painter->fillRect(cell.rect, std::exchange(cell.backgroundBrush, {}));
    // In a row of several lines, every cell starts on the first.
    cell.rect.adjust(2, 2, -2, 0);
    const QString line = isOneLine(cell) ? std::exchange(cell.text, {}) : QString();
    grid.style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter, &grid);
    if (!line.isEmpty())
        drawLine(*painter, cell, line);

    if (isCheckBox) {
        // Cut to the height of one text line, so that the box stays at the top of a tall row. In a
        // rectangle 96 wide it starts 41 from the left.
        cell.rect.setHeight(cell.fontMetrics.height());
        cell.rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, {14, 14}, cell.rect);
        cell.state |= cell.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        grid.style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &cell, painter, &grid);
    }
    if (isFramed)
        frameRow(*painter, option.rect, *grid.horizontalHeader(), index.column());
    if (hasFocusFrame) {
        painter->save();
        painter->setPen(colours::accent);
        // A thin pen draws the right and bottom edges one pixel beyond the rectangle's size, hence
        // the -1.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
}

bool CellPainter::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                            const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // The 4 is what paint takes off the sides, 2 on each. A hint of 97 in a cell of 100 makes 101,
    // so the tip shows; with 96 it does not.
    if (sizeHint(option, index).width() + 4 > option.rect.width())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QToolTip::hideText();
    return true;
}

} // namespace fondara
