// Type 5: the projects with the amounts of their funding groups, then the split over the accounts.

#include "evaluations/tables/result_table.h"
#include "exports/logic/export_methods.h"
#include "store/store.h"

namespace fondara {

using db::abfrage;

namespace {

// The headings stand in row 7, and rows 8 to 10 stay empty above the first result.
constexpr int firstRow = 11;
constexpr CellLine medium{Stroke::Medium};

} // namespace

// Writes the results in the order they come: project rows first, then the closing rows, recognised
// by a grp1 of 2. Both kinds carry amounts in the same columns, so the totals at the foot are
// limited to the range of the project rows; otherwise the split would be added in again.
Result<QString> awt5v01(const ExportInput& input)
{
    const CellStyle BaKopf{.size = 8, .bold = true, .horizontal = Horizontal::Centre};
    const CellStyle TextSpalte{.size = 8};
    const CellStyle SummenSp{.size = 8, .bold = true, .fill = 0xbebebe};
    const CellStyle UkWerte{.size = 8, .colour = rgb::blue};
    const CellStyle GesamtSp{.size = 8, .bold = true};
    const CellStyle UkSummen{.size = 8, .bold = true, .colour = rgb::blue};
    // The empty second and third sections leave negative and zero amounts blank on display. The
    // cells keep their values, which still count in the totals.
    const char* const amounts = "##,###,##0.00 €;;";

    Workbook workbook;
    Sheet& sheet = workbook.addSheet("AWT5 " + yearRange(input.definition));
    writeHeadRows(sheet, input, HeadRows::Short, styles::BlattTitel);

    sheet.setStyle({{"B", 7}, {"M", 7}}, BaKopf);
    const char* const headings[] = {"Standort",         "Kirchengemeinde",
                                    "Objekt",           "Denk",
                                    "Sachbearbeiter",   "Drl",
                                    "Bauabschnitt",     "Bereich",
                                    "Herstellungskst.", "Finanzierungsgruppenkonto",
                                    "genehmigt",        "gesamt"};
    for (int at = 0; at < 12; ++at)
        sheet.set({2 + at, 7}, QString(headings[at]));
    sheet.lineBelow({{"A", 7}, {"M", 7}}, medium);

    int row = firstRow;
    std::optional<int> lastProjectRow;
    for (const Row& result : input.local.rows(abfrage)) {
        const bool isClosing = result[abfrage.grp1] == 2;
        // Only the first closing row sets the boundary and leaves an empty row before the split.
        // With projects in rows 11 to 15, it records 15 and is itself written to row 17.
        if (isClosing && !lastProjectRow) {
            lastProjectRow = row - 1;
            ++row;
        }
        sheet.setStyle({{"B", row}, {"M", row}}, isClosing ? GesamtSp : TextSpalte);
        sheet.set({"B", row}, result[abfrage.grptxt2].trimmed());
        sheet.set({"C", row}, result[abfrage.text1].trimmed());
        sheet.set({"D", row}, result[abfrage.text2].trimmed());
        sheet.set({"E", row}, result[abfrage.text6].trimmed());
        sheet.set({"F", row}, result[abfrage.text3].trimmed());
        sheet.set({"G", row}, result[abfrage.num1]);
        sheet.set({"H", row}, result[abfrage.text4].trimmed());
        sheet.set({"I", row}, result[abfrage.text5].trimmed());
        sheet.set({"L", row}, result[abfrage.btrg(1)]);
        // Has to follow the style of the whole row, which would otherwise replace the blue of this
        // cell.
        if (result[abfrage.num3] > 0)
            sheet.setStyle(Cell("K", row), isClosing ? UkSummen : UkWerte);
        sheet.set({"K", row}, result[abfrage.text7].trimmed());
        if (!isClosing) {
            sheet.setStyle(Cell("J", row), SummenSp);
            sheet.setStyle(Cell("M", row), SummenSp);
        }
        sheet.set({"J", row}, result[abfrage.sum1]);
        // On project rows M is filled only where summe is set, so its total adds just those
        // amounts. A closing row gets the line but no amount in M.
        if (result[abfrage.summe]) {
            if (!isClosing)
                sheet.set({"M", row}, result[abfrage.btrg(2)]);
            sheet.lineBelow({{"A", row}, {"M", row}}, medium);
        }
        ++row;
    }
    // Without a closing part the totals cover every row above them.
    const int last = std::max(lastProjectRow.value_or(row - 1), firstRow);

    // After the loop row is the first free row and becomes the totals row, so the formats and
    // lines reach down to it.
    sheet.centre(CellRange::inColumn(7, firstRow, row));
    sheet.setNumberFormat(CellRange::inColumn(7, firstRow, row), "#;;");
    sheet.setNumberFormat(CellRange::inColumn(10, firstRow, row), amounts);
    sheet.setNumberFormat({{"L", firstRow}, {"M", row}}, amounts);
    for (const char* column : {"J", "K", "L", "M", "N"})
        sheet.lineLeftOf({{column, 7}, {column, row}}, medium);

    sheet.setStyle({{"A", row}, {"M", row}}, GesamtSp);
    sheet.set({"H", row}, "Gesamtsummen");
    // These are J, L and M; K between them holds text.
    for (const int column : {10, 12, 13})
        sheet.setSum({column, row}, CellRange::inColumn(column, firstRow, last));
    sheet.lineBelow({{"A", row}, {"M", row}}, medium);
    sheet.fitColumns({{"A", 7}, {"M", row}});
    return saveExport(workbook, input, "AWT5_");
}

} // namespace fondara
