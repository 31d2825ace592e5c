// Type 2: a block per criterion value, a row per reference value, and a sum row.

#include "evaluations/tables/result_table.h"
#include "exports/logic/export_methods.h"
#include "store/store.h"

namespace fondara {

using db::abfrage;

namespace {

constexpr int firstHeadRow = 11;

/// Two neighbouring values of one caption are still two blocks.
bool sameBlock(const Row& one, const Row& other)
{
    // Only neighbours are compared, so rows of one value that lie apart in the result give
    // separate blocks.
    return one[abfrage.grp1] == other[abfrage.grp1]
           && one[abfrage.grptxt1] == other[abfrage.grptxt1];
}

} // namespace

// Unlike type 1 this has a fixed width, B to D, with no columns for the group accounts.
Result<QString> awt2v01(const ExportInput& input)
{
    using namespace styles;
    const CellLine line = orangeMedium;

    Workbook workbook;
    Sheet& sheet = workbook.addSheet("Auswertetyp 1");
    writeHeadRows(sheet, input, HeadRows::WithCriterion, BlattTitel);

    const std::vector<Row> rows = input.local.rows(abfrage);
    int head = firstHeadRow;
    int lastRow = firstHeadRow - 1;
    // Each pass writes a caption row, the value rows and a sum row, and leaves one row empty. Two
    // values from head 11 fill rows 12 and 13, the sum goes to 14, and the next block starts at
    // 16.
    for (size_t first = 0; first < rows.size();) {
        size_t end = first + 1;
        while (end < rows.size() && sameBlock(rows[end], rows[first]))
            ++end;

        // The top edge of a block is drawn as the lower line of the row above, which for the first
        // block is row 10.
        sheet.lineBelow(CellRange::inRow(head - 1, 2, 4), line);
        sheet.setStyle(CellRange::inRow(head, 2, 4), BezugTitel);
        sheet.set({"B", head}, rows[first][abfrage.grptxt1].trimmed());
        sheet.set({"C", head}, "Fälle");
        sheet.set({"D", head}, "Gesamt");
        showRow(input, head + 1);

        int row = head;
        for (size_t at = first; at < end; ++at) {
            ++row;
            sheet.setStyle(Cell("B", row), BezugTitel);
            sheet.setStyle(CellRange::inRow(row, 3, 4), SpWerte);
            sheet.set({"B", row}, rows[at][abfrage.grptxt2].trimmed());
            sheet.set({"C", row}, rows[at][abfrage.num1]);
            sheet.centre(Cell("C", row));
            sheet.set({"D", row}, rows[at][abfrage.sum1]);
            showRow(input, row + 1);
        }

        const int sum = row + 1;
        sheet.setStyle(CellRange::inRow(sum, 2, 4), BezugTitel);
        sheet.set({"B", sum}, "Summe:");
        // A block has at least one row, so this range is never empty.
        sheet.setSum({"C", sum}, CellRange::inColumn(3, head + 1, row));
        sheet.centre(Cell("C", sum));
        sheet.setSum({"D", sum}, CellRange::inColumn(4, head + 1, row));
        sheet.setNumberFormat(CellRange::inColumn(4, head + 1, sum), euroFormat);
        for (const int below : {head, row, sum})
            sheet.lineBelow(CellRange::inRow(below, 2, 4), line);
        showRow(input, sum + 1);

        lastRow = sum + 1;
        head = sum + 2;
        first = end;
    }
    // Without rows lastRow is 10 and the range covers rows 10 and 11; otherwise it runs from the
    // first caption to the empty row below the last sum.
    sheet.fitColumns({{"B", firstHeadRow - (rows.empty() ? 1 : 0)}, {"D", std::max(lastRow, 11)}});
    return saveExport(workbook, input, "AWT2_");
}

} // namespace fondara
