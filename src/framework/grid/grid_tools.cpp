#include "framework/grid/grid_tools.h"

#include "framework/controls/decoration.h"

#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace fondara {

namespace {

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

/// Signed: downwards is positive.
int lengthOfRun(Qt::Key key, int steps, int all)
{
    const std::map<Qt::Key, int> lengths{{Qt::Key_End, all},        {Qt::Key_Home, -all},
                                         {Qt::Key_Down, 1},         {Qt::Key_Up, -1},
                                         {Qt::Key_PageDown, steps}, {Qt::Key_PageUp, -steps}};
    return lengths.contains(key) ? lengths.at(key) : 0;
}

} // namespace

void selectMarker(Cursor& rows, Qt::Key key, int steps,
                  const std::function<void(bool mark)>& countMarks)
{
    const Field* marker = rows.relation().findField("marker");
    if (!marker || !rows.hasRow())
        return;
    const bool mark = !rows.row().value(*marker).as<bool>();
    const int length = lengthOfRun(key, steps, rows.count());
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
    grid.setItemDelegateForColumn(column, new RowImage(grid, std::move(pictureOf)));
}

} // namespace fondara
