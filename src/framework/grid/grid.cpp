#include "framework/grid/grid.h"

#include "framework/dbf_steuer.h"
#include "framework/grid/cell_painter.h"
#include "framework/grid/grid_model.h"
#include "framework/style.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>

namespace fondara {

namespace {

constexpr int cellPadding = 14;

bool sharesRoom(const GridColumn::Settings& column)
{
    return column.weight > 0
           || (column.chars == 0 && (column.value.type == Type::Text || column.choices));
}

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

} // namespace

Grid::Grid(const QString& name, Cursor& rows, std::vector<GridColumn> columns)
    : ControlOf(name)
    , m_rows(&rows)
    , m_model(new GridModel(*this))
{
    setModel(m_model);
    setItemDelegate(new CellPainter(this));
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(20);
    linesPerRow(1);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        m_isSizedByHand |=
            !m_isSizing && QApplication::mouseButtons() && horizontalHeader()->underMouse();
    });
    const auto runs = [this](std::function<void()> GridColumn::Settings::*handler) {
        return [this, handler](int column) {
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
    return onRightClick([this] { dynamic_cast<DbfSteuer&>(form()).procShortCut(); });
}

Grid& Grid::linesPerRow(int count)
{
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(count * fontMetrics().lineSpacing() + 6);
    return *this;
}

void Grid::bind(Cursor& rows, std::vector<GridColumn> columns)
{
    discardInput();
    m_rows = &rows;
    m_columns = std::move(columns);
    horizontalHeader()->setSectionsClickable(
        std::ranges::any_of(m_columns, [](const GridColumn& column) {
            return column.settings.onHeadingClick || column.settings.onHeadingDoubleClick;
        }));
    m_column = 0;
    m_isSizedByHand = false;
    m_headings.clear();
    m_following = rows.events().subscribe([this](Cursor::Event event, int) { follow(event); });
    follow(Cursor::Event::Reset);
    if (isAttached())
        showValue();
}

void Grid::attached()
{
    followBoldSetting();
    if (auto* controller = dynamic_cast<DbfSteuer*>(&form())) {
        m_toolbarMoves = controller->moved().subscribe([this](const Cursor& moved) {
            if (&moved == m_rows && m_onRowChanged && isVisibleTo(&form()))
                m_onRowChanged();
        });
    }
}

void Grid::follow(Cursor::Event event)
{
    if (event == Cursor::Event::Reset) {
        const QScopedValueRollback syncing(m_isSyncing, true);
        m_model->reset();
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
    if (current != currentIndex())
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    viewport()->update();
}

void Grid::showValue()
{
    QStringList headings;
    for (int column = 0; column < columnCount(); ++column) {
        const bool shown = !columnAt(column).visibleIf || columnAt(column).visibleIf();
        setColumnHidden(column, !shown);
        headings.append(shown ? '+' + heading(column) : QString());
    }
    if (std::exchange(m_headings, headings) != headings) {
        m_model->headingsChanged();
        sizeColumns();
        updateGeometry();
    }
    viewport()->update();
}

/// From the design alone: looking at the rows would take long with many of them.
int Grid::designedWidth(int column) const
{
    const GridColumn::Settings& settings = columnAt(column);
    QString sample = sharesRoom(settings) ? QString(10, u'0') : settings.format.sample();
    if (settings.chars > 0)
        sample = QString(settings.chars, u'0');
    const int headingWidth = horizontalHeader()->fontMetrics().size(0, heading(column)).width();
    return std::max(fontMetrics().horizontalAdvance(sample), headingWidth) + cellPadding;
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
    spare = std::max(0, spare);
    for (const int column : shown) {
        const int weight = evenly ? 1 : weightOf(column);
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
        if (!isColumnHidden(column))
            width += designedWidth(column) + (sharesRoom(columnAt(column)) ? 60 : 0);
    }
    return {width, horizontalHeader()->sizeHint().height() + 2 * frameWidth()
                       + m_lines * verticalHeader()->defaultSectionSize()};
}

QSize Grid::minimumSizeHint() const
{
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
        return column.settings.name == name || column.settings.heading() == name;
    });
    return found == m_columns.end() ? -1 : int(found - m_columns.begin());
}

QString Grid::heading(int column) const
{
    const QString designed = columnAt(column).heading();
    const QString shown = isAttached() ? app().getCaption(designed) : designed;
    return columnAt(column).isHeadingWrapped ? inTwoLines(shown) : shown;
}

QString Grid::cellText(int row, int column) const
{
    const GridColumn::Settings& settings = columnAt(column);
    const Value value = settings.value.of(m_rows->rowAt(row));
    if (settings.choices && !settings.idField)
        return isAttached() ? settings.choices->textOf(app(), value) : QString();
    const QString text = settings.format.text(value);
    return settings.isMultiLine ? text : text.simplified();
}

bool Grid::isControllersTable() const
{
    const auto* controller = isAttached() ? dynamic_cast<DbfSteuer*>(&form()) : nullptr;
    return !controller || m_isPassive || controller->tabelle() == m_rows;
}

QColor Grid::highlightOf(int row) const
{
    if (row != m_rows->position())
        return {};
    if (m_currentRowColour.isValid())
        return m_currentRowColour;
    return isControllersTable() && isEnabled() ? colours::currentRow : colours::otherCurrentRow;
}

void Grid::makeCurrent()
{
    if (auto* controller = dynamic_cast<DbfSteuer*>(&form()); controller && !m_isPassive)
        controller->setTabelle(*m_rows);
    if (m_onCurrent)
        m_onCurrent();
}

void Grid::focusColumn(const QString& name)
{
    if (!commit()) // the entry belongs to the cell that it was typed into
        return;
    m_column = std::max(0, findColumn(name));
    showPosition();
    form().focus(*this);
}

Grid& grid(const QString& name, Cursor& rows, std::vector<GridColumn> columns)
{
    return *new Grid(name, rows, std::move(columns));
}

} // namespace fondara
