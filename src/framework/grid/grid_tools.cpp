/*
 * Adds behaviour to a Grid from outside its class, by way of a column delegate, an event filter
 * and a signal connection. The helper objects have the grid or its viewport as their Qt parent and
 * are deleted with it, so callers keep nothing. selectMarker() stands apart: it works on a cursor
 * alone.
 */
#include "framework/grid/grid_tools.h"

#include "framework/base_form.h"
#include "framework/controls/decoration.h"

#include <QChildEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>

namespace fondara {

namespace {

// Paints without calling the base class, so the cell shows no text or focus frame. The background
// comes from the model, which keeps a highlighted row in one colour across the picture.
class RowImage : public QStyledItemDelegate
{
public:
    RowImage(Grid& grid, std::function<QPixmap(const Row&)> pictureOf)
        : QStyledItemDelegate(&grid)
        , m_grid(grid)
        , m_pictureOf(std::move(pictureOf))
    {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        if (const QColor back = index.data(Qt::BackgroundRole).value<QColor>(); back.isValid())
            painter->fillRect(option.rect, back);
        if (index.row() < m_grid.rows().count())
            paintFitted(*painter, option.rect, m_pictureOf(m_grid.rows().rowAt(index.row())));
    }

private:
    Grid& m_grid;
    std::function<QPixmap(const Row&)> m_pictureOf;
};

// Watches the viewport, since that is the parent Qt gives to the editors of cells.
class TabsAsText : public QObject
{
public:
    explicit TabsAsText(QWidget& viewport) : QObject(&viewport)
    {
        viewport.installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            if (auto* editor =
                    qobject_cast<QPlainTextEdit*>(static_cast<QChildEvent*>(event)->child()))
                editor->setTabChangesFocus(false);
        }
        return false;
    }
};

/// Signed: downwards is positive.
int lengthOfRun(Qt::Key key, int steps, int all)
{
    const std::map<Qt::Key, int> lengths{{Qt::Key_End, all},        {Qt::Key_Home, -all},
                                         {Qt::Key_Down, 1},         {Qt::Key_Up, -1},
                                         {Qt::Key_PageDown, steps}, {Qt::Key_PageUp, -steps}};
    // Any other key gives 0, and selectMarker() then marks nothing and stays on its row.
    return lengths.contains(key) ? lengths.at(key) : 0;
}

} // namespace

void selectMarker(Cursor& rows, Qt::Key key, int steps,
                  const std::function<void(bool mark)>& countMarks)
{
    const Field* marker = rows.relation().findField("marker");
    if (!marker || !rows.hasRow())
        return;
    // Read once before the loop, so that the whole run gets one value; rows that already have it
    // are written and counted too.
    const bool mark = !rows.row().value(*marker).as<bool>();
    const int length = lengthOfRun(key, steps, rows.count());
    // The end is exclusive, hence the range from -1 to the count. In 10 rows, Page Down from 7
    // with 5 steps gives 12, cut to 10: rows 7, 8 and 9 are marked and the cursor moves to 9. Down
    // from 3 marks row 3 alone and moves to 4.
    const int end = std::clamp(rows.position() + length, -1, rows.count());
    for (int position = rows.position(); position != end; position += length < 0 ? -1 : 1) {
        rows.setValueAt(position, *marker, mark);
        if (countMarks)
            countMarks(mark);
    }
    rows.moveTo(std::clamp(end, 0, rows.count() - 1));
}

void showRowImages(Grid& grid, int column, std::function<QPixmap(const Row&)> pictureOf)
{
    // Qt does not take ownership of a delegate set here; the parent given in the constructor does.
    grid.setItemDelegateForColumn(column, new RowImage(grid, std::move(pictureOf)));
}

Grid& acceptingTabs(Grid& grid)
{
    new TabsAsText(*grid.viewport());
    return grid;
}

Grid& sortingByHeading(Grid& grid, const QStringList& columns)
{
    QHeaderView* headings = grid.horizontalHeader();
    headings->setSectionsClickable(true);
    headings->setSortIndicator(-1, Qt::AscendingOrder);
    headings->setSortIndicatorShown(true);
    // `sorted` lives in the connected lambda from click to click. It changes only after the new
    // order is set, so a click on a heading that does not sort puts the indicator back on the
    // former column.
    const auto sort = [&grid, headings, columns, sorted = -1](int column) mutable {
        const GridColumn::Settings& clicked = grid.columnAt(column);
        if (clicked.value.field && columns.contains(clicked.name)) {
            grid.form().command([&] {
                grid.rows().setOrder({SortKey(Term(*clicked.value.field))});
                grid.form().focus(grid);
                sorted = column;
            });
        }
        headings->setSortIndicator(sorted, Qt::AscendingOrder); // Qt marks any heading clicked
    };
    QObject::connect(headings, &QHeaderView::sectionClicked, &grid, sort);
    return grid;
}

} // namespace fondara
