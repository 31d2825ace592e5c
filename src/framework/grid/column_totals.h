#pragma once

#include "framework/controls/control.h"

namespace fondara {

class Grid;

/// Boxes that stand under columns of a grid, each as wide as its column, and follow them when
/// the columns are sized or scrolled. Where a column is hidden, so is its box. Boxes may stand in
/// several lines, closer together than separate rows of a form would be.
class ColumnTotals : public ControlOf<ColumnTotals, QWidget>
{
public:
    struct Box
    {
        QString column; ///< by name or heading
        QWidget* box;
        int line = 0; ///< counted from the top
    };

    ColumnTotals(const QString& name, Grid& grid, std::vector<Box> boxes);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

private:
    bool isUsable() const override { return true; }
    void showValue() override { place(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void place();
    int lineHeight() const;
    int lineCount() const;

    Grid& m_grid;
    std::vector<Box> m_boxes;
};

ColumnTotals& columnTotals(const QString& name, Grid& grid, std::vector<ColumnTotals::Box> boxes);

} // namespace fondara
