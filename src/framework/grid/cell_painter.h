#pragma once

#include <QStyledItemDelegate>

#include <memory>

namespace fondara {

/// Paints the cells of a Grid: check boxes in the middle, and a frame round the cell being worked
/// on.
class CellPainter : public QStyledItemDelegate
{
public:
    explicit CellPainter(QObject* grid);
    ~CellPainter() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    /// Only for a text that does not fit.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    class ShapedTexts;

    /// A text of one line as the style would draw it, from texts laid out once: a grid paints
    /// the same texts over and over, and laying them out costs more than all the rest.
    void drawLine(QPainter& painter, const QStyleOptionViewItem& cell, const QString& text) const;

    mutable std::unique_ptr<ShapedTexts> m_shaped;
};

} // namespace fondara
