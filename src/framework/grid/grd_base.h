#pragma once

#include "framework/grid/grid.h"

#include <QDateTime>

namespace fondara {

/// A grid for entering many rows: its current row is light yellow, a row moves to its place in the
/// order as soon as it has been edited, and editing needs the right to delete.
class GrdBase : public Grid
{
public:
    enum class Headers {
        Plain,
        Big,       ///< of double height, over columns that cannot be resized
        MultiLine, ///< long headings are broken
    };

    GrdBase(const QString& name, Cursor& rows, std::vector<GridColumn> columns,
            Headers headers = Headers::Plain);

    /// By the field of that name; any other name does nothing.
    void setOrder(const QString& tag);

    /// Typing in this column goes to the first row whose text there begins so. After a pause of
    /// `searchTimeout` a new search starts.
    GrdBase& searchesIn(const QString& column);
    std::chrono::milliseconds searchTimeout{1500};

    /// Gives the current cell the whole grid, as the shortcut menu of a multi-line cell does.
    void expandGridCell();
    void shrinkGridCell();

protected:
    void showValue() override;
    bool event(QEvent* event) override;

private:
    bool search(const QKeyEvent& key);
    void offerSizes();

    int m_searchColumn = -1;
    QString m_searchString;
    QDateTime m_lastPress;
    int m_expandedColumn = -1;
    int m_rowHeight = 0;
    QList<int> m_widths;
};

/// Checks each row before it is left, and adds and deletes rows itself.
class GrdDataEntry : public GrdBase
{
public:
    GrdDataEntry(const QString& name, Cursor& rows, std::vector<GridColumn> columns);

    /// False keeps the clerk in the row, and in the grid.
    Rule validateCurrentRow;
    /// After another row has been reached.
    std::function<void()> refreshControls;
    /// What a new row holds.
    Assignments wert;

    /// In this column Enter and Tab go one row down, and Down on the last row adds one.
    GrdDataEntry& entersDownwards(const QString& column);

    void addNewRecord();
    void deleteRecord();

private:
    bool acceptsRow() const { return !validateCurrentRow || validateCurrentRow(); }
    bool stepDown(const QKeyEvent& key);
    void focusFirstColumn();

    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

    int m_downwardsColumn = -1;
};

} // namespace fondara
