/*
 * Gathers the contents and looks of one sheet in a single map from cell to entry, and works out
 * formulas on demand. Setters for content keep the looks of a cell and setters for looks keep its
 * content; a date also brings a number format where none is set. A formula is stored as the cells
 * it refers to, and numberAt follows these anew on each call, so they may be filled after the
 * formula.
 */
#include "office/sheet.h"

namespace fondara {

void Sheet::set(Cell cell, const QString& text)
{
    m_entries[cell].content = text;
}

void Sheet::set(Cell cell, Decimal number)
{
    m_entries[cell].content = number;
}

void Sheet::set(Cell cell, QDate date)
{
    Entry& entry = m_entries[cell];
    entry.content = date.isValid() ? Content(date) : Content();
    if (entry.format.number.empty())
        entry.format.number = "dd.mm.yyyy";
}

void Sheet::setSum(Cell cell, CellRange range)
{
    m_entries[cell].content = Sum{range};
}

void Sheet::setQuotient(Cell cell, Cell dividend, Cell divisor)
{
    m_entries[cell].content = Quotient{dividend, divisor};
}

void Sheet::setStyle(CellRange range, const CellStyle& style)
{
    // Access by [] creates the entry of a cell that has none, so a style alone makes an empty
    // cell, which is written too.
    range.forEach([&](Cell cell) { m_entries[cell].format.style = style; });
}

void Sheet::adjustStyle(CellRange range, const std::function<void(CellStyle&)>& adjust)
{
    range.forEach([&](Cell cell) { adjust(m_entries[cell].format.style); });
}

void Sheet::centre(CellRange range)
{
    adjustStyle(range, [](CellStyle& style) { style.horizontal = Horizontal::Centre; });
}

void Sheet::setNumberFormat(CellRange range, const QString& format)
{
    const std::string number = format.toStdString();
    range.forEach([&](Cell cell) { m_entries[cell].format.number = number; });
}

void Sheet::lineLeftOf(CellRange range, CellLine line)
{
    // The range is a copy and shrinks to its first column: C3:E5 becomes C3:C5.
    range.last.column = range.first.column;
    range.forEach([&](Cell cell) { m_entries[cell].format.left = line; });
}

void Sheet::lineBelow(CellRange range, CellLine line)
{
    range.first.row = range.last.row;
    range.forEach([&](Cell cell) { m_entries[cell].format.bottom = line; });
}

std::optional<Decimal> Sheet::numberAt(Cell cell) const
{
    return evaluate(cell, 0);
}

std::optional<Decimal> Sheet::evaluate(Cell cell, int depth) const
{
    // Each formula followed adds one to the depth, so a cell that sums itself ends in the
    // exception at depth 101, not in endless recursion.
    constexpr int deepestFormula = 100;
    if (depth > deepestFormula)
        throw std::logic_error("a formula refers to itself: " + cell.address().toStdString());

    const auto found = m_entries.find(cell);
    if (found == m_entries.end())
        return Decimal();
    const Content& content = found->second.content;

    if (const auto* sum = std::get_if<Sum>(&content)) {
        std::optional<Decimal> total = Decimal();
        sum->range.forEach([&](Cell term) {
            const auto number = evaluate(term, depth + 1);
            // One term without a number leaves the total empty, whatever terms follow.
            total = total && number ? std::optional(*total + *number) : std::nullopt;
        });
        return total;
    }
    if (const auto* quotient = std::get_if<Quotient>(&content)) {
        const auto dividend = evaluate(quotient->dividend, depth + 1);
        const auto divisor = evaluate(quotient->divisor, depth + 1);
        if (!dividend || !divisor || divisor->isZero())
            return std::nullopt;
        return dividend->dividedRounded(*divisor);
    }
    const auto* number = std::get_if<Decimal>(&content);
    return number ? *number : Decimal();
}

} // namespace fondara
