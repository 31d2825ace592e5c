#pragma once

#include <QString>

#include <compare>

namespace fondara {

/// "A" for 1, "AA" for 27.
QString columnLetters(int column);

/// A cell of a sheet. Rows and columns count from 1; a column may be given by its letters.
struct Cell
{
    Cell(int column, int row);
    Cell(const char* column, int row);

    /// "E12"
    QString address() const;
    auto operator<=>(const Cell&) const = default;

    int row;
    int column;
};

/// A rectangle of cells between two opposite corners: `{{"B", 2}, {"E", 6}}`.
struct CellRange
{
    CellRange(Cell one, Cell other);
    CellRange(Cell only) : CellRange(only, only) {}

    static CellRange inRow(int row, int firstColumn, int lastColumn);
    static CellRange inColumn(int column, int firstRow, int lastRow);

    /// "B2:E6"
    QString address() const;

    template<class Visit>
    void forEach(Visit visit) const
    {
        for (int row = first.row; row <= last.row; ++row) {
            for (int column = first.column; column <= last.column; ++column)
                visit(Cell(column, row));
        }
    }

    Cell first; ///< top left
    Cell last;  ///< bottom right
};

} // namespace fondara
