#include "office/report/band_texts.h"

#include "office/report/text_lines.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace fondara::report {

namespace {

/// A box of several lines that does not grow, such as an address, keeps to its height.
bool isOneLine(const Element& element, const QFont& font)
{
    return element.height * dotsPerMm < 2 * QFontMetricsF(font).lineSpacing();
}

} // namespace

bool Growth::moves(const Element& element) const
{
    return element.kind == ElementKind::Line && by > 0 && element.y * dotsPerMm >= under;
}

std::shared_ptr<const QTextLayout> TextCache::linesOf(const Element& element, const QFont& font,
                                                      const QString& text)
{
    Entry& entry = m_entries[&element];
    if (!entry.lines || entry.text != text) {
        entry.lines = layOutText(text, font, element.width * dotsPerMm, element.align);
        entry.text = text;
    }
    return entry.lines;
}

BandTexts::BandTexts(const BoundBand& band, const Scope& scope, TextCache& cache)
{
    for (const BoundBand::Item& item : band.items) {
        const Element& element = *item.element;
        const bool grows = element.grow && element.kind == ElementKind::Field;
        if (!grows && !(item.heading && isOneLine(element, item.font)))
            continue;
        // A text that is not printed takes no room.
        if (!item.isShown(scope))
            continue;
        QString text = element.content;
        if (element.kind == ElementKind::Field) {
            const Value value = item.content.evaluate(scope);
            // An amount or a date that does not fit shrinks rather than break between digits.
            if (!grows && (value.isNull() || value.type() != Type::Text))
                continue;
            text = formatValue(value, element.format, element.blankWhenZero);
        }
        std::shared_ptr<const QTextLayout> lines = cache.linesOf(element, item.font, text);
        // A heading that fits its line keeps to it, like any other text.
        if (grows || lines->lineCount() > 1)
            m_texts.emplace_back(&element, std::move(lines));
    }

    // A band whose every element is hidden for the row, such as a row that only marks where a
    // section's sums come, takes no room.
    const bool showsAny =
        band.items.empty()
        || std::ranges::any_of(band.items, [&](const auto& item) { return item.isShown(scope); });
    m_height = showsAny ? band.band->height * dotsPerMm : 0;
    for (const auto& [element, lines] : m_texts) {
        const double bottom = (element->y + element->height) * dotsPerMm;
        m_height = std::max(m_height, element->y * dotsPerMm + heightOf(*lines));
        m_growth.under = std::max(m_growth.under, bottom);
        m_growth.by = std::max(m_growth.by, element->y * dotsPerMm + heightOf(*lines) - bottom);
    }
    for (const BoundBand::Item& item : band.items) {
        if (m_growth.moves(*item.element))
            m_height = std::max(m_height, (item.element->y + 0.8) * dotsPerMm + m_growth.by);
    }
}

const QTextLayout* BandTexts::linesOf(const Element& element) const
{
    const auto found = std::ranges::find(m_texts, &element, &decltype(m_texts)::value_type::first);
    return found == m_texts.end() ? nullptr : found->second.get();
}

double BandTexts::cutAt(double from, double limit) const
{
    double cut = limit;
    for (const auto& [element, lines] : m_texts) {
        const double y = element->y * dotsPerMm;
        const int crossing = firstLineBelow(*lines, cut - y);
        if (crossing == lines->lineCount())
            continue;
        const QRectF line = lines->lineAt(crossing).rect().translated(0, y);
        if (line.top() < cut && line.top() > from)
            cut = line.top();
    }
    return cut;
}

} // namespace fondara::report
