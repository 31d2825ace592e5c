/*
 * Converts between column letters and numbers and builds cells and ranges from them. Cell's
 * constructor rejects positions below 1, and ranges are made of such cells, so both rest on that
 * check.
 */
#include "office/cell_range.h"

namespace fondara {

namespace {

constexpr int letters = 26;

// Reads the letters as digits from 1 to 26: "AB" gives 1 * 26 + 2 = 28. Lower case throws, and an
// empty name gives 0, which Cell then refuses.
int columnNumber(const char* name)
{
    int number = 0;
    for (; *name; ++name) {
        if (*name < 'A' || *name > 'Z')
            throw std::logic_error("not the name of a column");
        number = number * letters + (*name - 'A' + 1);
    }
    return number;
}

} // namespace

QString columnLetters(int column)
{
    QString name;
    // There is no digit for zero, hence the column - 1: 28 gives B, then 27 / 26 = 1 gives A, so
    // "AB".
    for (; column > 0; column = (column - 1) / letters)
        name.prepend(QChar('A' + (column - 1) % letters));
    return name;
}

Cell::Cell(int column, int row) : row(row), column(column)
{
    if (column < 1 || row < 1)
        throw std::logic_error("rows and columns count from 1");
}

Cell::Cell(const char* column, int row) : Cell(columnNumber(column), row) {}

QString Cell::address() const
{
    return columnLetters(column) + QString::number(row);
}

// Any two opposite corners will do: E2 and B6 become B2 and E6, so forEach() can count upwards.
CellRange::CellRange(Cell one, Cell other)
    : first(std::min(one.column, other.column), std::min(one.row, other.row))
    , last(std::max(one.column, other.column), std::max(one.row, other.row))
{}

CellRange CellRange::inRow(int row, int firstColumn, int lastColumn)
{
    return {Cell(firstColumn, row), Cell(lastColumn, row)};
}

CellRange CellRange::inColumn(int column, int firstRow, int lastRow)
{
    return {Cell(column, firstRow), Cell(column, lastRow)};
}

QString CellRange::address() const
{
    return first.address() + ':' + last.address();
}

} // namespace fondara
