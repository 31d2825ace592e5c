#pragma once

#include "framework/controls/control.h"
#include "framework/grid/grid_column.h"

#include <QHash>
#include <QPointer>
#include <QRegion>
#include <QTableView>

namespace fondara {

class GridModel;

/// The rows of a cursor as a table, whose current row is the cursor's. When the clerk comes into
/// it, its cursor becomes the table of the form's controller. In view mode it can be read and
/// scrolled but not edited.
class Grid : public ControlOf<Grid, QTableView>
{
public:
    Grid(const QString& name, Cursor& rows, std::vector<GridColumn> columns);
    ~Grid() override;

    /// After its current row has changed by the clerk's doing, in the grid or from the toolbar.
    Grid& onRowChanged(std::function<void()> handler);
    /// When the grid has become the current one; see makeCurrent.
    Grid& onCurrent(std::function<void()> handler) { return set(m_onCurrent, std::move(handler)); }
    /// Before the clerk moves to another row in the grid; false keeps the row.
    Grid& mayLeaveRow(Rule rule) { return set(m_mayLeaveRow, std::move(rule)); }
    /// Likewise before he moves to another cell, of this row or another; false keeps the cell.
    Grid& mayLeaveCell(Rule rule) { return set(m_mayLeaveCell, std::move(rule)); }
    /// Double click or Enter, in place of the form's edit action.
    Grid& onDoubleClick(std::function<void()> handler);
    Grid& onRightClick(std::function<void()> handler);
    /// A right click shows the controller's menu of new and delete.
    Grid& shortCutMen();
    /// Never becomes the controller's table.
    Grid& passive() { return set(m_isPassive, true); }
    /// Holds for all cells, besides the rules of the columns.
    Grid& editableIf(Rule rule) { return set(m_editableIf, std::move(rule)); }
    /// The height that it asks for.
    Grid& lines(int count) { return set(m_lines, count); }
    /// In place of the blue of the current row.
    Grid& currentRowColour(QColor colour) { return set(m_currentRowColour, colour); }
    Grid& linesPerRow(int count);

    /// Shows other rows or other columns from now on.
    void bind(Cursor& rows, std::vector<GridColumn> columns);

    /// What the focus does, without needing it: makes its cursor the controller's table and runs
    /// the handler of onCurrent.
    void makeCurrent();
    /// Puts the focus on that column of the current row.
    void focusColumn(const QString& name);

    Cursor& rows() const { return *m_rows; }
    int columnCount() const { return int(m_columns.size()); }
    const GridColumn::Settings& columnAt(int index) const { return m_columns.at(index).settings; }
    /// By name or by heading; -1 when there is none.
    int findColumn(const QString& name) const;
    QString heading(int column) const;
    QString cellText(int row, int column) const;
    /// Invalid for all but the current row. A current row that a column's rule gives a colour of
    /// its own is framed instead.
    QColor highlightOf(int row) const;
    bool hasEditableColumn() const;
    bool isEditable(int row, int column) const;
    /// A current row that a cell's own colour hides the highlight of: a frame shows it instead.
    bool isFramed(int row) const;
    /// What the painter has drawn in that cell, so that a refresh paints again only what changed.
    void notePainted(const QModelIndex& index, bool isFramed, bool hasFocusFrame) const;

    bool hasInput() const override { return m_editor != nullptr; }
    bool commit() override;
    void discardInput() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void attached() override;
    void showValue() override;
    bool viewportEvent(QEvent* event) override;

private:
    bool isUsable() const override { return true; }

    /// All that decides how a cell looks, besides the grid's own size, font and state.
    struct Look
    {
        QString text;
        QVariant check;
        QVariant foreground;
        QVariant background;
        bool isBold = false;
        bool isFramed = false;
        bool hasFocusFrame = false;
        bool operator==(const Look&) const = default;
    };
    Look lookOf(const QModelIndex& index, bool isFramed, bool hasFocusFrame) const;
    /// Asks for the cells in sight whose look is no longer the one painted.
    void updateChangedCells();
    void compareCells();

    void follow(Cursor::Event event);
    void showPosition();
    int designedWidth(int column) const;
    void sizeColumns();
    bool isControllersTable() const;

    bool goTo(int row, int column);
    void activateCell();
    void open(const QString& typed = {});
    QWidget* createEditor(const GridColumn::Settings& column, const QString& typed);
    Result<Value> editorValue() const;
    bool enter(int column, const Value& value);
    bool stepToEditable(int direction);

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool editorKey(const QKeyEvent& key);

    Cursor* m_rows;
    std::vector<GridColumn> m_columns;
    GridModel* m_model;
    Subscription m_following;
    Subscription m_toolbarMoves;

    std::function<void()> m_onRowChanged;
    std::function<void()> m_onCurrent;
    std::function<void()> m_onDoubleClick;
    std::function<void()> m_onRightClick;
    Rule m_mayLeaveRow;
    Rule m_mayLeaveCell;
    Rule m_editableIf;
    bool m_isPassive = false;
    int m_lines = 6;
    QColor m_currentRowColour;

    int m_column = 0;
    bool m_isSyncing = false;
    bool m_isEntering = false;
    bool m_isSizing = false;
    bool m_isSizedByHand = false;
    QStringList m_headings;
    /// By row and column, of the cells that were painted whole.
    mutable QHash<std::pair<int, int>, Look> m_painted;
    QRegion m_paintedRegion; ///< of the paint under way
    bool m_isComparing = false;

    QPointer<QWidget> m_editor;
    std::vector<Choice> m_editorChoices;
    int m_editedKey = 0;
    bool m_commitsOnChoice = false; ///< an entry was picked with the mouse
};

Grid& grid(const QString& name, Cursor& rows, std::vector<GridColumn> columns);

} // namespace fondara
