#include "office/report/band_painter.h"

#include "office/report/text_lines.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace fondara::report {

namespace {

/// Only the lines between `from` and `cut`: a long text may run over many pages.
void paintLines(QPainter& painter, const QTextLayout& lines, const QRectF& rect, double from,
                double cut)
{
    for (int n = firstLineBelow(lines, from - rect.top()); n < lines.lineCount(); ++n) {
        const QTextLine line = lines.lineAt(n);
        if (line.rect().top() + rect.top() >= cut)
            break;
        line.draw(&painter, rect.topLeft());
    }
}

/// A text that keeps to its box.
void paintText(QPainter& painter, const BoundBand::Item& item, const QString& text,
               const QRectF& rect)
{
    const Element& element = *item.element;
    if (rect.height() >= 2 * QFontMetricsF(item.font).lineSpacing()) {
        // A box of several lines that does not grow, such as an address, keeps to its height.
        painter.setFont(item.font);
        const auto lines =
            layOutText(text, item.font, rect.width(), element.align, rect.height() + 0.5);
        for (int n = 0; n < lines->lineCount(); ++n) {
            const QTextLine line = lines->lineAt(n);
            if (line.rect().bottom() > rect.height() + 0.5)
                break;
            line.draw(&painter, rect.topLeft());
        }
        return;
    }
    const auto [font, shown] =
        fittingLine(QString(text).replace('\r', ' ').replace('\n', ' '), item.font, rect.width());
    painter.setFont(font);
    // A smaller font keeps the baseline of the line.
    const double lower = font.pixelSize() == item.font.pixelSize()
                             ? 0
                             : QFontMetricsF(item.font).ascent() - QFontMetricsF(font).ascent();
    painter.drawText(rect.translated(0, lower),
                     alignmentOf(element.align) | Qt::AlignTop | Qt::TextSingleLine, shown);
}

} // namespace

void paintBand(QPainter& painter, const PlacedBand& placed)
{
    const Growth& growth = placed.texts.growth();
    const SavedPainter saved(painter);
    const QRectF area(placed.left, placed.top, placed.width + 1, placed.cut - placed.from);
    painter.setClipRect(area.adjusted(-2, 0, 2, 0));
    painter.translate(area.left(), placed.top - placed.from);
    for (const BoundBand::Item& item : placed.band.items) {
        const Element& element = *item.element;
        if (!item.isShown(placed.scope))
            continue;
        QRectF rect = rectOf(element);
        painter.setPen(QPen(Qt::black, std::max(0.5, element.penWidth * dotsPerMm)));
        switch (element.kind) {
        case ElementKind::Line:
            if (growth.moves(element))
                rect.translate(0, growth.by);
            painter.drawLine(rect.topLeft(), rect.bottomRight());
            continue;
        case ElementKind::Box:
            painter.drawRect(rect);
            continue;
        case ElementKind::Picture:
            if (!element.picture.isNull()) {
                const QSizeF size =
                    QSizeF(element.picture.size()).scaled(rect.size(), Qt::KeepAspectRatio);
                painter.drawImage(QRectF(rect.topLeft(), size), element.picture);
            }
            continue;
        case ElementKind::Text:
        case ElementKind::Field:
            break;
        }
        if (const QTextLayout* lines = placed.texts.linesOf(element)) {
            rect.setHeight(std::max(rect.height(), heightOf(*lines)));
            paintLines(painter, *lines, rect, placed.from, placed.cut);
        } else {
            paintText(painter, item,
                      element.kind == ElementKind::Text
                          ? element.content
                          : formatValue(item.content.evaluate(placed.scope), element.format,
                                        element.blankWhenZero),
                      rect);
        }
        if (element.border)
            painter.drawRect(rect);
    }
}

} // namespace fondara::report
