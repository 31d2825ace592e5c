// The file holds only fixed widths and heights, and the reader's fonts are unknown here, so they
// are estimated, a little generously.

#include "office/sheet.h"

#include <cmath>

namespace fondara {

namespace {

constexpr double defaultWidth = 8.43;
constexpr double widestColumn = 100;
constexpr double padding = 1.2;

/// In digits of its own font.
double textWidth(const QString& text)
{
    double width = 0;
    for (const QChar letter : text) {
        if (QStringView(u" .,:;'!()-/fijlrtI").contains(letter))
            width += 0.6;
        else if (QStringView(u"mwMW").contains(letter))
            width += 1.6;
        else
            width += letter.isUpper() ? 1.3 : 1;
    }
    return width;
}

/// A text as long as `number` is in `format`.
QString sampleOf(Decimal number, const std::string& format)
{
    const QString pattern = QString::fromStdString(format).section(';', 0, 0);
    if (pattern.contains('%'))
        number = number * 100;
    QString sample = QString::number(number.roundedUnits());
    if (pattern.isEmpty())
        return number == number.rounded() ? sample : sample + ",00";
    if (pattern.contains(','))
        sample += QString((sample.size() - 1) / 3, '.');
    const qsizetype point = pattern.indexOf('.');
    return point < 0 ? sample : sample + pattern.mid(point);
}

/// How much wider than a digit of the default font the style writes.
double scaleOf(const CellStyle& style)
{
    return style.size / 9.5 * (style.bold ? 1.08 : 1);
}

double widthOf(const QString& text, const CellStyle& style)
{
    // A wrapped text needs room for its longest word only.
    double widest = 0;
    for (const QString& part : style.wrapped ? text.simplified().split(' ') : text.split('\n'))
        widest = std::max(widest, textWidth(part));
    return std::min(widestColumn, widest * scaleOf(style) + padding);
}

/// The lines that a wrapped text takes in a column of that width, breaking between words, and
/// inside a word that is wider than the column.
int linesOf(const QString& text, const CellStyle& style, double columnWidth)
{
    const double room = std::max(1.0, (columnWidth - padding) / scaleOf(style));
    const double blank = textWidth(" ");
    int lines = 1;
    double line = 0;
    for (const QString& word : text.simplified().split(' ', Qt::SkipEmptyParts)) {
        const double width = textWidth(word);
        if (line > 0 && line + blank + width <= room) {
            line += blank + width;
            continue;
        }
        if (line > 0)
            ++lines;
        lines += int(std::ceil(width / room)) - 1;
        line = std::fmod(width, room) == 0 ? room : std::fmod(width, room);
    }
    return lines;
}

} // namespace

bool Sheet::isFitted(Cell cell) const
{
    return std::ranges::any_of(m_fitted, [&](const CellRange& range) {
        return cell.row >= range.first.row && cell.row <= range.last.row
               && cell.column >= range.first.column && cell.column <= range.last.column;
    });
}

std::map<int, double> Sheet::columnWidths() const
{
    std::map<int, double> fitted;
    std::map<int, double> numbers;
    for (const auto& [cell, entry] : m_entries) {
        const auto* text = std::get_if<QString>(&entry.content);
        if (std::holds_alternative<std::monostate>(entry.content) || (text && text->isEmpty()))
            continue;
        const QString shown =
            text ? *text
            : std::holds_alternative<QDate>(entry.content)
                ? "00.00.0000"
                : sampleOf(numberAt(cell).value_or(Decimal()), entry.format.number);
        const double width = widthOf(shown, entry.format.style);
        if (isFitted(cell))
            fitted[cell.column] = std::max(fitted[cell.column], width);
        if (!text)
            numbers[cell.column] = std::max(numbers[cell.column], width);
    }

    // A text runs over into its neighbour, but a number that does not fit shows as "###".
    for (const auto& [column, width] : numbers) {
        if (width > (fitted.contains(column) ? fitted[column] : defaultWidth))
            fitted[column] = width;
    }
    return fitted;
}

std::map<int, double> Sheet::rowHeights() const
{
    const std::map<int, double> widths = columnWidths();
    std::map<int, double> heights;
    for (const auto& [cell, entry] : m_entries) {
        const auto* text = std::get_if<QString>(&entry.content);
        if (!entry.format.style.wrapped || !text || text->isEmpty())
            continue;
        const auto width = widths.find(cell.column);
        const int lines = linesOf(*text, entry.format.style,
                                  width == widths.end() ? defaultWidth : width->second);
        // A spreadsheet program grows such a row only when the text is typed in, not on opening.
        if (lines > 1) {
            const double height = lines * entry.format.style.size * 1.25 + 2;
            heights[cell.row] = std::max(heights[cell.row], height);
        }
    }
    return heights;
}

} // namespace fondara
