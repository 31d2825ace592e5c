#pragma once

#include "base/fixed.h"
#include "office/cell_format.h"
#include "office/cell_range.h"

#include <QDate>

#include <functional>
#include <map>
#include <variant>

namespace fondara {

/// One sheet of a Workbook, kept in memory. Contents and looks may be set in any order.
class Sheet
{
public:
    struct Sum
    {
        CellRange range;
    };
    struct Quotient
    {
        Cell dividend;
        Cell divisor;
    };
    using Content = std::variant<std::monostate, QString, Decimal, QDate, Sum, Quotient>;

    struct Entry
    {
        Content content;
        CellFormat format;
    };

    explicit Sheet(QString name) : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }

    /// A text stays a text, also when it begins with "=" or looks like a number.
    void set(Cell cell, const QString& text);
    void set(Cell cell, int number) { set(cell, Decimal::fromUnits(number)); }
    void set(Cell cell, Money amount) { set(cell, Decimal::roundedFrom(amount)); }
    void set(Cell cell, Decimal number);
    /// An empty date leaves the cell empty.
    void set(Cell cell, QDate date);

    // Formulas. They are stored with their results, for readers that do not calculate.

    /// "=SUM( C12:C13 )"
    void setSum(Cell cell, CellRange range);
    /// "=E12/C12"
    void setQuotient(Cell cell, Cell dividend, Cell divisor);

    void setStyle(CellRange range, const CellStyle& style);
    /// Changes part of the style: `[](CellStyle& style) { style.bold = true; }`
    void adjustStyle(CellRange range, const std::function<void(CellStyle&)>& adjust);
    void centre(CellRange range);
    /// In the spreadsheet's English notation: "##,###,##0.00 €".
    void setNumberFormat(CellRange range, const QString& format);
    /// Along the left edge of the range.
    void lineLeftOf(CellRange range, CellLine line = {Stroke::Thin});
    /// Along the bottom edge of the range.
    void lineBelow(CellRange range, CellLine line = {Stroke::Thin});

    /// Makes the columns as wide as these of their cells need, once the sheet is complete.
    void fitColumns(CellRange range) { m_fitted.push_back(range); }

    // What the writer reads.

    const std::map<Cell, Entry>& entries() const { return m_entries; }
    /// What a formula makes of the cell: 0 for a text; nothing after a division by zero.
    std::optional<Decimal> numberAt(Cell cell) const;
    /// In digits of the default font, for the fitted columns and for those whose numbers would
    /// not fit the default width.
    std::map<int, double> columnWidths() const;
    /// In points, for the rows whose wrapped texts need more than one line in those widths.
    std::map<int, double> rowHeights() const;

private:
    std::optional<Decimal> evaluate(Cell cell, int depth) const;
    bool isFitted(Cell cell) const;

    QString m_name;
    std::map<Cell, Entry> m_entries;
    std::vector<CellRange> m_fitted;
};

} // namespace fondara
