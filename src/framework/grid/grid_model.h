#pragma once

#include <QAbstractTableModel>

namespace fondara {

class Grid;

/// Shows Qt the rows of a Grid's cursor. It holds no data of its own.
class GridModel : public QAbstractTableModel
{
public:
    explicit GridModel(Grid& grid);

    /// After the cursor's rows or the grid's columns have been replaced. With as many rows and
    /// columns as before, and unless `always`, Qt is told nothing, so that it does not paint
    /// every cell again; false then.
    bool reset(bool always = true);
    void headingsChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QVariant cell(const QModelIndex& index, int role) const;

    Grid& m_grid;
    int m_rows = 0;
    int m_columns = 0;
};

} // namespace fondara
