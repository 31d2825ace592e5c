/*
 * Turns sheets into an .xlsx file with libxlsxwriter. writeXlsx opens the library's workbook and
 * passes each sheet to a BookWriter, which adds a worksheet, sends the content of each cell
 * through a CellWriter, and then sets column widths and row heights. Equal formats are shared
 * across the sheets of the book. The first error ends the work and becomes the failure returned;
 * the file itself is put together when the workbook is closed.
 */
#include "office/xlsx_writer.h"

#include "office/workbook.h"
#include "office/xml_text.h"

#include <QScopeGuard>

#include <clocale>

#include <xlsxwriter.h>

namespace fondara {

namespace {

// The most characters a cell can hold. The library refuses a longer string, and that error would
// end the whole export, so texts are cut to this length.
constexpr int longestText = 32767;

/// The library takes 0 for "no colour".
lxw_color_t colourOf(Rgb colour)
{
    return colour == rgb::black ? lxw_color_t(LXW_COLOR_BLACK) : colour;
}

uint8_t borderOf(Stroke stroke)
{
    // The value of the stroke is the index, so the borders must stand in the order in which Stroke
    // declares its values.
    constexpr uint8_t borders[]{LXW_BORDER_NONE, LXW_BORDER_THIN, LXW_BORDER_DASHED,
                                LXW_BORDER_MEDIUM};
    return borders[int(stroke)];
}

uint8_t alignmentOf(Horizontal horizontal)
{
    // Indexed by value like the borders above, so a new Horizontal needs its entry at the same
    // place here.
    constexpr uint8_t alignments[]{LXW_ALIGN_NONE, LXW_ALIGN_LEFT, LXW_ALIGN_CENTER,
                                   LXW_ALIGN_RIGHT};
    return alignments[int(horizontal)];
}

/// Spreadsheets know no other numbers. Nothing is calculated with it here.
double toDouble(Decimal number)
{
    return double(number.scaled()) / Decimal::scale;
}

void describe(lxw_format* format, const CellStyle& style)
{
    format_set_font_name(format, "Arial");
    format_set_font_size(format, style.size);
    format_set_font_color(format, colourOf(style.colour));
    format_set_align(format, alignmentOf(style.horizontal));
    // The library keeps vertical and horizontal alignment apart, so this call does not undo the
    // one before.
    if (style.vertical == Vertical::Top)
        format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
    if (style.bold)
        format_set_bold(format);
    if (style.underlined)
        format_set_underline(format, LXW_UNDERLINE_SINGLE);
    if (style.wrapped)
        format_set_text_wrap(format);
    // A background colour without a pattern gives a solid fill.
    if (style.fill)
        format_set_bg_color(format, colourOf(*style.fill));
}

void describe(lxw_format* format, const CellFormat& layers)
{
    describe(format, layers.style);
    if (!layers.number.empty())
        format_set_num_format(format, layers.number.c_str());
    // The colour of a line is passed on only together with a stroke; without one the cell keeps no
    // line on that side.
    if (layers.left.stroke != Stroke::None) {
        format_set_left(format, borderOf(layers.left.stroke));
        format_set_left_color(format, colourOf(layers.left.colour));
    }
    if (layers.bottom.stroke != Stroke::None) {
        format_set_bottom(format, borderOf(layers.bottom.stroke));
        format_set_bottom_color(format, colourOf(layers.bottom.colour));
    }
}

/// Writes the content of one cell.
struct CellWriter
{
    const Sheet& sheet;
    Cell cell;
    lxw_worksheet* target;
    lxw_format* format;
    // The library counts rows and columns from 0, so K11 becomes row 10, column 10. Both
    // initialisers read `cell`, which must therefore be declared before them.
    lxw_row_t row = lxw_row_t(cell.row - 1);
    // The library's column type has 16 bits, in which column 65537 would wrap round to the first.
    // The cap is itself one past the last valid index, so the library reports such a cell as out
    // of range.
    lxw_col_t column = lxw_col_t(std::min(cell.column - 1, LXW_COL_MAX));

    lxw_error operator()(std::monostate) const
    {
        // A blank cell is written for the sake of its format, such as a fill or a border.
        return worksheet_write_blank(target, row, column, format);
    }
    lxw_error operator()(const QString& text) const
    {
        // The text is cut before it passes through xmlText, so that half a surrogate pair left at
        // the cut is replaced as well.
        return worksheet_write_string(target, row, column, xmlText(text.left(longestText)).toUtf8(),
                                      format);
    }
    lxw_error operator()(Decimal number) const
    {
        return worksheet_write_number(target, row, column, toDouble(number), format);
    }
    lxw_error operator()(QDate date) const
    {
        // The date is valid here, because Sheet::set stores an invalid one as empty content.
        lxw_datetime day{date.year(), date.month(), date.day(), 0, 0, 0};
        return worksheet_write_datetime(target, row, column, &day, format);
    }
    lxw_error operator()(const Sheet::Sum& sum) const
    {
        // There is no total when a term divides by zero, and the cell then shows the same error as
        // that term.
        const auto total = sheet.numberAt(cell);
        return formula("=SUM( " + sum.range.address() + " )",
                       total ? std::optional(toDouble(*total)) : std::nullopt);
    }
    lxw_error operator()(const Sheet::Quotient& quotient) const
    {
        // A share is stored as the spreadsheet divides, not rounded to our places, so that a
        // recalculation finds the value that it would compute.
        const auto dividend = sheet.numberAt(quotient.dividend);
        const auto divisor = sheet.numberAt(quotient.divisor);
        std::optional<double> share;
        // A divisor cell that is missing or holds a text counts as 0 and leaves the share empty.
        if (dividend && divisor && !divisor->isZero())
            share = toDouble(*dividend) / toDouble(*divisor);
        return formula('=' + quotient.dividend.address() + '/' + quotient.divisor.address(), share);
    }

    lxw_error formula(const QString& text, std::optional<double> result) const
    {
        const QByteArray bytes = text.toUtf8();
        // The result is stored beside the formula. Without a number it is the error text that a
        // spreadsheet would show.
        if (result)
            return worksheet_write_formula_num(target, row, column, bytes, format, *result);
        return worksheet_write_formula_str(target, row, column, bytes, format, "#DIV/0!");
    }
};

class BookWriter
{
public:
    explicit BookWriter(lxw_workbook* book) : m_book(book) {}

    lxw_error write(const Sheet& sheet)
    {
        lxw_worksheet* target = workbook_add_worksheet(m_book, sheet.name().toUtf8());
        // The library gives no reason for refusing a sheet, for instance over its name, so a
        // general error stands in.
        if (!target)
            return LXW_ERROR_PARAMETER_VALIDATION;
        for (const auto& [cell, entry] : sheet.entries()) {
            const CellWriter writer{sheet, cell, target, formatOf(entry.format)};
            // The visit picks the overload for the kind of content held; LXW_NO_ERROR is 0 and
            // lets the loop go on.
            if (const lxw_error error = std::visit(writer, entry.content))
                return error;
        }
        for (const auto& [column, width] : sheet.columnWidths()) {
            // Widths exist only for columns with cells, and a cell outside the valid columns has
            // already ended the loop above, so the narrowing loses nothing.
            const auto index = lxw_col_t(column - 1);
            if (const lxw_error error = worksheet_set_column(target, index, index, width, nullptr))
                return error;
        }
        for (const auto& [row, height] : sheet.rowHeights()) {
            if (const lxw_error error =
                    worksheet_set_row(target, lxw_row_t(row - 1), height, nullptr))
                return error;
        }
        return LXW_NO_ERROR;
    }

private:
    lxw_format* formatOf(const CellFormat& layers)
    {
        // The reference points into the map: a new key starts with a null pointer, and the format
        // created below lands in its slot. The formats belong to the workbook, so nothing is freed
        // here.
        lxw_format*& format = m_formats[layers];
        if (!format) {
            format = workbook_add_format(m_book);
            describe(format, layers);
        }
        return format;
    }

    lxw_workbook* m_book;
    std::map<CellFormat, lxw_format*> m_formats;
};

} // namespace

Outcome writeXlsx(const std::list<Sheet>& sheets, const QString& path)
{
    // The library prints numbers by the C locale, and a German one would give it a comma.
    const std::string locale = std::setlocale(LC_NUMERIC, nullptr);
    // The old name was copied to a string first, since this call may overwrite the buffer that
    // setlocale returned. The locale holds for the whole process until the guard below restores
    // it, on each way out.
    std::setlocale(LC_NUMERIC, "C");
    const auto restoreLocale = qScopeGuard([&] { std::setlocale(LC_NUMERIC, locale.c_str()); });

    // `tmpdir` takes a writable char pointer, so the bytes need a variable that outlives the call.
    QByteArray folder = QFileInfo(path).path().toUtf8();
    lxw_workbook_options options{};
    options.tmpdir = folder.data();
    std::unique_ptr<lxw_workbook, void (*)(lxw_workbook*)> book(
        workbook_new_opt(path.toUtf8(), &options), lxw_workbook_free);
    if (!book)
        return refuse(Workbook::notStarted);

    BookWriter writer(book.get());
    for (const Sheet& sheet : sheets) {
        if (const lxw_error error = writer.write(sheet))
            return refuse(lxw_strerror(error));
    }
    // Closing writes the file and frees the workbook even when it fails, so the pointer must be
    // released first or it would be freed twice.
    if (const lxw_error error = workbook_close(book.release()))
        return refuse(lxw_strerror(error));
    return {};
}

} // namespace fondara
