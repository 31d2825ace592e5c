/*
 * Keeps a strip of boxes aligned with the columns of a grid. Whatever moves a column or the strip,
 * be it a header signal, scrolling or an event of either widget, ends in place, which computes the
 * geometry of the boxes afresh. The grid is held by reference and must outlive the strip's use of
 * it.
 */
#include "framework/grid/column_totals.h"

#include "framework/grid/grid.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

namespace fondara {

ColumnTotals::ColumnTotals(const QString& name, Grid& grid, std::vector<Box> boxes)
    : ControlOf(name)
    , m_grid(grid)
    , m_boxes(std::move(boxes))
{
    for (const Box& box : m_boxes)
        box.box->setParent(this);
    QHeaderView* header = grid.horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this] { place(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { place(); });
    connect(grid.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
    grid.installEventFilter(this);
    installEventFilter(this);
}

namespace {

constexpr int lineSpacing = 3;

} // namespace

int ColumnTotals::lineHeight() const
{
    int height = 0;
    for (const Box& box : m_boxes)
        height = std::max(height, box.box->sizeHint().height());
    return height;
}

// At least 1, even without boxes, because place divides by it.
int ColumnTotals::lineCount() const
{
    int lines = 1;
    for (const Box& box : m_boxes)
        lines = std::max(lines, box.line + 1);
    return lines;
}

QSize ColumnTotals::sizeHint() const
{
    // Two lines of 24 need 2 * 24 + 3 = 51; place reverses this sum when it divides the actual
    // height.
    return {m_grid.sizeHint().width(),
            lineCount() * lineHeight() + (lineCount() - 1) * lineSpacing};
}

bool ColumnTotals::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move
        || event->type() == QEvent::Show)
        place();
    // The event is only observed, so it still reaches the grid or the strip.
    return QWidget::eventFilter(watched, event);
}

void ColumnTotals::place()
{
    const QHeaderView* header = m_grid.horizontalHeader();
    // From the grid's cells to this strip, which need not start where the grid does.
    const int offset =
        m_grid.viewport()->mapTo(window(), QPoint()).x() - mapTo(window(), QPoint()).x();
    const int lines = lineCount();
    const int each = (height() - (lines - 1) * lineSpacing) / lines;
    for (const Box& box : m_boxes) {
        const int column = m_grid.findColumn(box.column);
        // An unknown column gives -1, and its box is hidden just as for a hidden column or grid.
        const bool isShown = column >= 0 && !header->isSectionHidden(column) && m_grid.isVisible();
        if (isShown) {
            box.box->setGeometry(offset + header->sectionViewportPosition(column),
                                 box.line * (each + lineSpacing), header->sectionSize(column),
                                 each);
        }
        box.box->setVisible(isShown);
    }
}

ColumnTotals& columnTotals(const QString& name, Grid& grid, std::vector<ColumnTotals::Box> boxes)
{
    return *new ColumnTotals(name, grid, std::move(boxes));
}

} // namespace fondara
