/*
 * Answers Qt's questions about the rows of a Grid's cursor, fetching each value from the grid at
 * the moment of asking. The row and column counts alone are kept, as they stood at the last
 * reset(), so Qt sees one size until it is told of another. data() tests the row against the live
 * cursor and passes on to cell(), which answers role by role.
 */
#include "framework/grid/grid_model.h"

#include "framework/grid/grid.h"
#include "framework/style.h"
#include "shell/logic/app.h"

namespace fondara {

namespace {

// Used for cells and headings alike, so that both line up; the callers add the vertical part. A
// numeric column with choices goes left, as text does.
Qt::Alignment alignmentOf(const GridColumn::Settings& column)
{
    if (column.isCentred || column.isCheckBox())
        return Qt::AlignHCenter;
    return column.format.isNumber() && !column.choices ? Qt::AlignRight : Qt::AlignLeft;
}

QVariant valid(const QColor& colour)
{
    // An empty QVariant leaves the colour to Qt, whereas a QVariant holding an invalid colour
    // would still count as an answer.
    return colour.isValid() ? QVariant(colour) : QVariant();
}

} // namespace

GridModel::GridModel(Grid& grid) : QAbstractTableModel(&grid), m_grid(grid) {}

bool GridModel::reset(bool always)
{
    if (!always && m_rows == m_grid.rows().count() && m_columns == m_grid.columnCount())
        return false;
    beginResetModel();
    m_rows = m_grid.rows().count();
    m_columns = m_grid.columnCount();
    endResetModel();
    return true;
}

void GridModel::headingsChanged()
{
    if (m_columns > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // The live count is tested, not m_rows, because the cursor may have shrunk since the last
    // reset(). With m_rows at 10 and 7 rows left, rows 7 to 9 stay blank.
    if (!index.isValid() || index.row() >= m_grid.rows().count())
        return {};
    try {
        return cell(index, role);
    } catch (const std::exception& fault) {
        // No dialog can open while painting, and a cell must not show a wrong figure.
        if (role == Qt::ToolTipRole)
            return QString(fault.what());
        return role == Qt::DisplayRole ? QVariant("#FEHLER") : QVariant();
    }
}

QVariant GridModel::cell(const QModelIndex& index, int role) const
{
    const GridColumn::Settings& column = m_grid.columnAt(index.column());
    const Row& row = m_grid.rows().rowAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return column.isCheckBox() ? QVariant() : m_grid.cellText(index.row(), index.column());
    case Qt::ToolTipRole:
        if (!column.toolTip.isEmpty())
            return m_grid.app().getCaption(column.toolTip);
        // The conversion to rich text escapes characters such as < and lets Qt wrap a long text.
        return column.value.type == Type::Text
                   ? Qt::convertFromPlainText(column.value.of(row).toText(), Qt::WhiteSpaceNormal)
                   : QVariant();
    case Qt::CheckStateRole:
        // Unchecked would make Qt draw an empty box in this cell; no answer draws none.
        if (!column.isCheckBox())
            return {};
        return column.value.of(row).as<bool>() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return int(alignmentOf(column) | Qt::AlignTop);
    case Qt::ForegroundRole:
        // The column's own rule comes first; a negative value gets its colour only where that rule
        // is absent or gives an invalid colour.
        if (const QColor ruled = column.colour ? column.colour(row) : QColor(); ruled.isValid())
            return ruled;
        return isNegative(column.value.of(row)) ? QVariant(colours::negative) : QVariant();
    case Qt::BackgroundRole:
        if (const QColor ruled = column.background ? column.background(row) : QColor();
            ruled.isValid())
            return ruled;
        return valid(m_grid.highlightOf(index.row()));
    case Qt::FontRole:
        if (column.boldIf && column.boldIf(row)) {
            QFont font = m_grid.font();
            font.setBold(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section >= m_grid.columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_grid.heading(section);
    if (const QString& tip = m_grid.columnAt(section).toolTip;
        role == Qt::ToolTipRole && !tip.isEmpty())
        return m_grid.app().getCaption(tip);
    if (role == Qt::TextAlignmentRole)
        return int(alignmentOf(m_grid.columnAt(section)) | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex&) const
{
    // The grid decides for itself when to open an editor.
    return Qt::ItemIsEnabled;
}

} // namespace fondara
