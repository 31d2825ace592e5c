#pragma once

#include <QStyledItemDelegate>

namespace fondara {

/// Paints the cells of a Grid: check boxes in the middle, and a frame round the cell being worked
/// on.
class CellPainter : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    /// Only for a text that does not fit.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    /// A text of one line as the style would draw it, from a layout made once.
    void drawLine(QPainter& painter, const QStyleOptionViewItem& cell, const QString& text) const;
};

} // namespace fondara
