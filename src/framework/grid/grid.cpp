/*
 * Shows the rows of a cursor in a table and keeps the two in step. bind connects a cursor and its
 * columns; from then on cursor events go through follow to showPosition, and form refreshes go
 * through showValue. Both end in updateChangedCells, which repaints just the cells whose look
 * differs from what notePainted recorded. Widths come from the column design and the viewport,
 * until the user drags a column. Captions and choice texts need the application, so they are
 * available only once the grid is attached.
 */
#include "framework/grid/grid.h"

#include "framework/dbf_steuer.h"
#include "framework/grid/cell_painter.h"
#include "framework/grid/grid_model.h"
#include "framework/item_views.h"
#include "framework/style.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>

namespace fondara {

namespace {

constexpr int cellPadding = 14;

// A column asks for spare room by its weight, or by holding text or choices without a fixed number
// of characters.
bool sharesRoom(const GridColumn::Settings& column)
{
    return column.weight > 0
           || (column.chars == 0 && (column.value.type == Type::Text || column.choices));
}

// Replaces the blank nearest to the middle, the left one on a tie. In "Betrag in Euro" the middle
// is 7, with blanks at 6 and 9, so it becomes "Betrag" over "in Euro". A text without blanks stays
// as it is.
QString inTwoLines(QString text)
{
    const qsizetype middle = text.size() / 2;
    const qsizetype before = text.lastIndexOf(u' ', middle);
    const qsizetype after = text.indexOf(u' ', middle);
    const bool takesBefore = after < 0 || (before >= 0 && middle - before <= after - middle);
    if (const qsizetype blank = takesBefore ? before : after; blank >= 0)
        text[blank] = u'\n';
    return text;
}

/// Measuring a text lays it out anew each time, and the grids measure the same headings and
/// samples whenever they are refreshed. A heading may have two lines.
int measured(const QFont& font, const QString& text, bool isHeading)
{
    // Kept apart because the same text is measured differently: a heading by its widest line, a
    // sample as one line. The font is part of the key, so a changed font is measured anew.
    static QHash<std::pair<QFont, QString>, int> headings;
    static QHash<std::pair<QFont, QString>, int> samples;
    QHash<std::pair<QFont, QString>, int>& known = isHeading ? headings : samples;
    const std::pair key{font, text};
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    const QFontMetrics metrics(font);
    const int width = isHeading ? metrics.size(0, text).width() : metrics.horizontalAdvance(text);
    known.insert(key, width);
    return width;
}

} // namespace

Grid::Grid(const QString& name, Cursor& rows, std::vector<GridColumn> columns)
    : ControlOf(name)
    , m_rows(&rows)
    , m_model(new GridModel(*this))
{
    setModel(m_model);
    setItemDelegate(new CellPainter(this));
    // The grid opens its own editor and marks the current row by colour, so Qt's selection and
    // edit triggers are off.
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    keepHeadingsWhenTurnChanges(*horizontalHeader());
    horizontalHeader()->setMinimumSectionSize(20);
    linesPerRow(1);
    // Only a drag counts: a mouse button is down over the header and sizeColumns is not at work.
    // After that sizeColumns leaves the widths alone until the next bind.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        m_isSizedByHand |=
            !m_isSizing && QApplication::mouseButtons() && horizontalHeader()->underMouse();
    });
    const auto runs = [this](std::function<void()> GridColumn::Settings::*handler) {
        return [this, handler](int column) {
            // The handler is copied, so it may bind other columns while it runs. Without a column
            // or a handler nothing happens.
            if (const auto work = column < 0 ? nullptr : columnAt(column).*handler)
                form().command(work);
        };
    };
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            runs(&GridColumn::Settings::onHeadingClick));
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            runs(&GridColumn::Settings::onHeadingDoubleClick));
    // Qt would select the column, and so move to its first row.
    disconnect(horizontalHeader(), SIGNAL(sectionPressed(int)), this, nullptr);
    disconnect(horizontalHeader(), SIGNAL(sectionEntered(int)), this, nullptr);
    bind(rows, std::move(columns));
}

Grid::~Grid()
{
    delete m_editor; // while this can still be its event filter
}

Grid& Grid::onRowChanged(std::function<void()> handler)
{
    return set(m_onRowChanged, std::move(handler));
}

Grid& Grid::onDoubleClick(std::function<void()> handler)
{
    return set(m_onDoubleClick, std::move(handler));
}

Grid& Grid::onRightClick(std::function<void()> handler)
{
    return set(m_onRightClick, std::move(handler));
}

Grid& Grid::shortCutMen()
{
    // The form must be a DbfSteuer; for another one the cast throws.
    return onRightClick([this] { dynamic_cast<DbfSteuer&>(form()).procShortCut(); });
}

Grid& Grid::linesPerRow(int count)
{
    // The style's minimum could otherwise exceed the height wanted. Two lines with a spacing of 15
    // give 2 * 15 + 6 = 36.
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(count * fontMetrics().lineSpacing() + 6);
    return *this;
}

void Grid::bind(Cursor& rows, std::vector<GridColumn> columns)
{
    // An open entry belongs to the old cursor and columns, so it goes before they are replaced.
    discardInput();
    m_rows = &rows;
    m_columns = std::move(columns);
    horizontalHeader()->setSectionsClickable(
        std::ranges::any_of(m_columns, [](const GridColumn& column) {
            return column.settings.onHeadingClick || column.settings.onHeadingDoubleClick;
        }));
    m_column = 0;
    m_isSizedByHand = false;
    // Emptied so that the next showValue sees a change and sizes the new columns.
    m_headings.clear();
    {
        const QScopedValueRollback syncing(m_isSyncing, true);
        m_model->reset();
    }
    m_painted.clear();
    m_following = rows.events().subscribe([this](Cursor::Event event, int) { follow(event); });
    // Brings the position in line at once, without waiting for the cursor's first event.
    follow(Cursor::Event::Reset);
    if (isAttached())
        showValue();
}

void Grid::attached()
{
    followBoldSetting();
    if (auto* controller = dynamic_cast<DbfSteuer*>(&form())) {
        m_toolbarMoves = controller->moved().subscribe([this](const Cursor& moved) {
            // Moves of other cursors, and moves while the grid is hidden, do not concern the
            // handler.
            if (&moved == m_rows && m_onRowChanged && isVisibleTo(&form()))
                m_onRowChanged();
        });
    }
}

void Grid::follow(Cursor::Event event)
{
    if (event == Cursor::Event::Reset) {
        const QScopedValueRollback syncing(m_isSyncing, true);
        if (m_model->reset(false))
            m_painted.clear();
    }
    // An entry must never land in another row than the one that it was typed for.
    if (m_editor && (!m_rows->hasRow() || m_rows->key() != m_editedKey))
        discardInput();
    showPosition();
}

void Grid::showPosition()
{
    const QScopedValueRollback syncing(m_isSyncing, true);
    const QModelIndex current = m_model->index(m_rows->position(), m_column);
    // NoUpdate moves the current cell without selecting anything.
    if (current != currentIndex())
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    updateChangedCells();
}

void Grid::showValue()
{
    QStringList headings;
    for (int column = 0; column < columnCount(); ++column) {
        const bool shown = !columnAt(column).visibleIf || columnAt(column).visibleIf();
        setColumnHidden(column, !shown);
        // The plus sign tells a shown column with an empty heading from a hidden one, which adds
        // an empty text.
        headings.append(shown ? '+' + heading(column) : QString());
    }
    // Columns are sized again only when a heading or the visibility of a column has changed, so an
    // ordinary refresh leaves the widths alone.
    if (std::exchange(m_headings, headings) != headings) {
        m_model->headingsChanged();
        sizeColumns();
        updateGeometry();
    }
    updateChangedCells();
}

// Gathers what decides how a cell is painted. Anything else that paint comes to depend on must be
// added here, or a change in it would not lead to a repaint. A font given by the model counts as
// bold.
Grid::Look Grid::lookOf(const QModelIndex& index, bool isFramed, bool hasFocusFrame) const
{
    return {.text = index.data(Qt::DisplayRole).toString(),
            .check = index.data(Qt::CheckStateRole),
            .foreground = index.data(Qt::ForegroundRole),
            .background = index.data(Qt::BackgroundRole),
            .isBold = index.data(Qt::FontRole).isValid(),
            .isFramed = isFramed,
            .hasFocusFrame = hasFocusFrame};
}

void Grid::notePainted(const QModelIndex& index, bool isFramed, bool hasFocusFrame) const
{
    const std::pair cell{index.row(), index.column()};
    // A cell painted in part still shows something older in the rest.
    if (QRegion(visualRect(index) & viewport()->rect()).subtracted(m_paintedRegion).isEmpty())
        m_painted.insert(cell, lookOf(index, isFramed, hasFocusFrame));
    else
        m_painted.remove(cell);
}

void Grid::updateChangedCells()
{
    // A refresh tells the grid several times; the cells are compared once, before the next paint.
    if (std::exchange(m_isComparing, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the comparison, so that a change arising during it can queue another
            // one.
            m_isComparing = false;
            compareCells();
        },
        Qt::QueuedConnection);
}

void Grid::compareCells()
{
    QWidget& cells = *viewport();
    if (!cells.isVisible())
        return; // it is painted whole when it shows
    const int first = rowAt(0);
    if (first < 0)
        return;
    // rowAt gives -1 below the last row. Ten rows of height 20 in a viewport of 300 end at 200, so
    // the last row is 9.
    const int last =
        rowAt(cells.height() - 1) < 0 ? m_model->rowCount() - 1 : rowAt(cells.height() - 1);
    std::vector<int> shown;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const int left = columnViewportPosition(column);
        if (!isColumnHidden(column) && left + columnWidth(column) > 0 && left < cells.width())
            shown.push_back(column);
    }
    const QModelIndex current = currentIndex();
    // Must follow the same rule as the focus frame in CellPainter::paint; otherwise the current
    // cell would look changed at each comparison.
    const bool showsFocus = (hasFocus() || cells.hasFocus()) && hasEditableColumn();
    for (int row = first; row <= last; ++row) {
        const bool framed = isFramed(row);
        for (const int column : shown) {
            const QModelIndex index = m_model->index(row, column);
            const auto painted = m_painted.constFind({row, column});
            if (painted == m_painted.cend()
                || *painted != lookOf(index, framed, showsFocus && index == current))
                cells.update(visualRect(index));
        }
    }
}

/// From the design alone: looking at the rows would take long with many of them.
int Grid::designedWidth(int column) const
{
    const GridColumn::Settings& settings = columnAt(column);
    // Ten digits stand for a text whose length is open, and a given number of characters overrides
    // either sample. With chars 6 the width is that of "000000" or of the heading, whichever is
    // greater, plus the padding.
    QString sample = sharesRoom(settings) ? QString(10, u'0') : settings.format.sample();
    if (settings.chars > 0)
        sample = QString(settings.chars, u'0');
    const int headingWidth = measured(horizontalHeader()->font(), heading(column), true);
    return std::max(measured(font(), sample, false), headingWidth) + cellPadding;
}

void Grid::sizeColumns()
{
    if (m_isSizedByHand || m_isSizing || !isAttached())
        return;
    const QScopedValueRollback sizing(m_isSizing, true);
    std::vector<int> shown;
    int spare = viewport()->width();
    int weights = 0;
    const auto weightOf = [this](int column) {
        // A column that shares the room without a weight of its own counts as 1.
        return sharesRoom(columnAt(column)) ? std::max(1, columnAt(column).weight) : 0;
    };
    for (int column = 0; column < columnCount(); ++column) {
        if (!isColumnHidden(column)) {
            shown.push_back(column);
            spare -= designedWidth(column);
            weights += weightOf(column);
        }
    }
    // Where no column asks for the spare room, all share it.
    const bool evenly = weights == 0;
    weights = evenly ? int(shown.size()) : weights;
    // When the designed widths exceed the viewport, there is nothing to share and the columns keep
    // them.
    spare = std::max(0, spare);
    for (const int column : shown) {
        const int weight = evenly ? 1 : weightOf(column);
        // Each share is taken from what is left, so rounding loses no pixel. With 100 spare and
        // weights 1 and 2, the first gets 100 * 1 / 3 = 33 and the second 67 * 2 / 2 = 67. A
        // weight of 0 is caught first, since weights may already have run down to 0.
        const int share = weight == 0 ? 0 : spare * weight / weights;
        spare -= share;
        weights -= weight;
        setColumnWidth(column, designedWidth(column) + share);
    }
}

QSize Grid::sizeHint() const
{
    int width = verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    for (int column = 0; isAttached() && column < columnCount(); ++column) {
        // Columns that share the room ask for 60 more than their designed width.
        if (!isColumnHidden(column))
            width += designedWidth(column) + (sharesRoom(columnAt(column)) ? 60 : 0);
    }
    return {width, horizontalHeader()->sizeHint().height() + 2 * frameWidth()
                       + m_lines * verticalHeader()->defaultSectionSize()};
}

QSize Grid::minimumSizeHint() const
{
    // Room for at most two rows and one more row height. With five lines and rows of 21 that is 3
    // * 21 + 6 = 69.
    return {120, (std::min(m_lines, 2) + 1) * verticalHeader()->defaultSectionSize() + 6};
}

void Grid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    sizeColumns();
}

int Grid::findColumn(const QString& name) const
{
    const auto found = std::ranges::find_if(m_columns, [&](const GridColumn& column) {
        // Compares the heading as designed, not its translated caption. The first match wins, and
        // -1 means none.
        return column.settings.name == name || column.settings.heading() == name;
    });
    return found == m_columns.end() ? -1 : int(found - m_columns.begin());
}

QString Grid::heading(int column) const
{
    const QString designed = columnAt(column).heading();
    const QString shown = isAttached() ? app().getCaption(designed) : designed;
    // Broken after the translation, whose blanks may lie elsewhere.
    return columnAt(column).isHeadingWrapped ? inTwoLines(shown) : shown;
}

QString Grid::cellText(int row, int column) const
{
    const GridColumn::Settings& settings = columnAt(column);
    const Value value = settings.value.of(m_rows->rowAt(row));
    // Choices without an idField are shown by the text from their list; other values go through
    // the column's format.
    if (settings.choices && !settings.idField)
        return isAttached() ? settings.choices->textOf(app(), value) : QString();
    const QString text = settings.format.text(value);
    // Line breaks and runs of blanks become single blanks, so "a", a line break and "b" show as "a
    // b" in one line.
    return settings.isMultiLine ? text : text.simplified();
}

bool Grid::isControllersTable() const
{
    const auto* controller = isAttached() ? dynamic_cast<DbfSteuer*>(&form()) : nullptr;
    // Without a controller there is no other table to compete with, so the grid counts as the
    // active one, as a passive grid does.
    return !controller || m_isPassive || controller->tabelle() == m_rows;
}

bool Grid::isFramed(int row) const
{
    // Only the current row has a highlight. It is framed when a visible cell has another
    // background, since the colour alone would then not mark the whole row.
    const QColor highlight = highlightOf(row);
    if (!highlight.isValid())
        return false;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const QVariant colour = m_model->index(row, column).data(Qt::BackgroundRole);
        if (!isColumnHidden(column) && colour.value<QColor>() != highlight)
            return true;
    }
    return false;
}

QColor Grid::highlightOf(int row) const
{
    if (row != m_rows->position())
        return {};
    // A colour set for this grid takes precedence over the distinction between the controller's
    // table and others.
    if (m_currentRowColour.isValid())
        return m_currentRowColour;
    return isControllersTable() && isEnabled() ? colours::currentRow : colours::otherCurrentRow;
}

void Grid::makeCurrent()
{
    // A passive grid leaves the controller's table as it is, but its own handler below still runs.
    if (auto* controller = dynamic_cast<DbfSteuer*>(&form()); controller && !m_isPassive)
        controller->setTabelle(*m_rows);
    if (m_onCurrent)
        m_onCurrent();
}

void Grid::focusColumn(const QString& name)
{
    if (!commit()) // the entry belongs to the cell that it was typed into
        return;
    // An unknown name leads to the first column.
    m_column = std::max(0, findColumn(name));
    showPosition();
    form().focus(*this);
}

Grid& grid(const QString& name, Cursor& rows, std::vector<GridColumn> columns)
{
    return *new Grid(name, rows, std::move(columns));
}

} // namespace fondara
