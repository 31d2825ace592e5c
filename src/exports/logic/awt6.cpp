// Type 6: a sheet per group account with the year sums of its profiles.

#include "accounts/tables/budget_year.h"
#include "exports/logic/export_methods.h"
#include "store/store.h"

namespace fondara {

using db::hhj_fma;
using db::kplst1v;

namespace {

constexpr CellLine medium{Stroke::Medium};
constexpr CellLine blueMedium{Stroke::Medium, rgb::blue};

const CellStyle SpaltenTitel{.size = 8, .bold = true, .horizontal = Horizontal::Centre};
const CellStyle TextSpalte{.size = 8};
const CellStyle WertSpalte{.size = 8, .colour = rgb::blue};
// Sets off G, J and K, the columns whose amounts are computed from the others.
const CellStyle FarbSpalte{.size = 8, .colour = rgb::blue, .fill = 0xb4b4b4};
const CellStyle GesamtSp{.size = 8, .bold = true};

struct Amounts
{
    Money budget, reserved, approved, booked, locked;

    void add(const Row& row)
    {
        budget += row[hhj_fma.betrag1];
        reserved += row[hhj_fma.betrag2];
        approved += row[hhj_fma.betrag3];
        booked += row[hhj_fma.betrag4];
        locked += row[hhj_fma.sperrbtrg];
    }
};

/// The amounts D to K of a row; those of the budget only on a payable account.
void writeAmounts(Sheet& sheet, int r, const Amounts& a, bool isPayable)
{
    // E shows the locked amount negated, so that D, E and F add up to G, and K equals G less J.
    // With a budget of 1000, 100 locked, 50 booked, 200 reserved and 300 approved, G is 950, J is
    // 500 and K is 450.
    if (isPayable) {
        sheet.set({"D", r}, a.budget);
        sheet.set({"E", r}, -a.locked);
        sheet.set({"F", r}, a.booked);
        sheet.set({"G", r}, a.budget - a.locked + a.booked);
        sheet.set({"K", r}, a.budget - a.reserved - a.approved + a.booked - a.locked);
    }
    sheet.set({"H", r}, a.reserved);
    sheet.set({"I", r}, a.approved);
    sheet.set({"J", r}, a.reserved + a.approved);
}

void line(Sheet& sheet, int r, CellLine kind = medium)
{
    sheet.lineBelow({{"A", r}, {"K", r}}, kind);
}

} // namespace

// Writes each row as it comes and looks at the next one to see whether the year or the group
// account ends. The rows must arrive ordered by group and, within it, by year: a group that
// returned later would open a second sheet, and a year that returned would repeat its full sums.
Result<QString> awt6v01(const ExportInput& input)
{
    std::vector<Row> rows;
    for (Row& row : input.data.rows(kplst1v, input.selection, input.accountFilter)) {
        // Rows without a positive group id are dropped before the main loop, so that its
        // comparisons with the previous and next row see only rows that belong to a group.
        if (row[kplst1v.fmag_id] > 0)
            rows.push_back(std::move(row));
    }

    Workbook workbook;
    Sheet* sheet = nullptr;
    int r = 0;
    for (size_t at = 0; at < rows.size(); ++at) {
        const Row& row = rows[at];
        const int group = row[kplst1v.fmag_id];
        const int year = row[hhj_fma.hhj_id];
        // The headings follow the first row of a group, the values their own row and the closings
        // the row that ends the run. The columns therefore match only if auszahlbar is the same
        // throughout a group.
        const bool isPayable = row[kplst1v.auszahlbar];
        const QString title = row[kplst1v.fmag].trimmed();
        if (at == 0 || rows[at - 1][kplst1v.fmag_id] != group) {
            // The name is cut to 30 characters, which stays within the 31 that Excel allows for a
            // sheet name. The heading in A7 and the closing label use the full text.
            sheet = &workbook.addSheet(row[kplst1v.fmag].left(30).trimmed());
            writeHeadRows(*sheet, input, HeadRows::Short, styles::BlattTitel);
            sheet->setStyle({{"A", 7}, {"K", 7}}, SpaltenTitel);
            sheet->set({"A", 7}, title + " - " + (isPayable ? "" : "nicht ") + "auszahlbar");
            sheet->set({"B", 7}, "HHJ");
            sheet->set({"C", 7}, "Finanzierungskonto");
            if (isPayable) {
                sheet->set({"D", 7}, "Budget");
                sheet->set({"E", 7}, "gesperrt");
                sheet->set({"F", 7}, "gebucht");
                sheet->set({"G", 7}, "Budget ges.");
                sheet->set({"K", 7}, "Saldo");
            }
            sheet->set({"H", 7}, "reserviert");
            sheet->set({"I", 7}, "genehmigt");
            sheet->set({"J", 7}, "finanziert");
            line(*sheet, 7);
            r = 9;
        }

        sheet->setStyle({{"A", r}, {"C", r}}, TextSpalte);
        sheet->set({"B", r}, year);
        sheet->set({"C", r}, row[kplst1v.fma].trimmed());
        if (isPayable) {
            sheet->setStyle({{"D", r}, {"F", r}}, WertSpalte);
            sheet->setStyle(Cell("G", r), FarbSpalte);
            sheet->setStyle(Cell("K", r), FarbSpalte);
        }
        sheet->setStyle({{"H", r}, {"I", r}}, WertSpalte);
        sheet->setStyle(Cell("J", r), FarbSpalte);
        Amounts own;
        own.add(row);
        writeAmounts(*sheet, r, own, isPayable);
        ++r;

        const Row* next = at + 1 < rows.size() ? &rows[at + 1] : nullptr;
        const bool closesGroup = !next || (*next)[kplst1v.fmag_id] != group;
        // next is not null here, because a missing next row has already set closesGroup.
        if (!closesGroup && (*next)[hhj_fma.hhj_id] == year)
            continue;

        // Both sums are taken in one pass over all rows, so they don't depend on what earlier
        // turns of the loop wrote. The group sum is used only when the group ends.
        Amounts ofYear, ofGroup;
        for (const Row& other : rows) {
            if (other[kplst1v.fmag_id] != group)
                continue;
            ofGroup.add(other);
            if (other[hhj_fma.hhj_id] == year)
                ofYear.add(other);
        }
        line(*sheet, r - 1);
        sheet->setStyle({{"A", r}, {"K", r}}, GesamtSp);
        sheet->set({"A", r}, "Summen zu Haushaltsjahr " + QString::number(year));
        writeAmounts(*sheet, r, ofYear, isPayable);
        line(*sheet, r, blueMedium);
        // Leaves an empty row either for the next year or before the group sums. A group with a
        // single value in row 9 has its year sums in row 10 and its group sums in row 12.
        r += 2;
        if (!closesGroup)
            continue;

        line(*sheet, r - 1);
        sheet->setStyle({{"A", r}, {"K", r}}, GesamtSp);
        sheet->set({"A", r}, "Summen zu Gruppenkonto " + title);
        writeAmounts(*sheet, r, ofGroup, isPayable);
        line(*sheet, r);
        // Drawn once the height of the sheet is known. The line left of L closes the table on the
        // right, and the lines run one row past the group sums.
        for (const char* column : {"B", "D", "G", "H", "J", "K", "L"})
            sheet->lineLeftOf({{column, 7}, {column, r + 1}}, medium);
        sheet->setNumberFormat({{"D", 9}, {"K", r}}, euroFormat);
        sheet->fitColumns({{"A", 7}, {"K", r}});
    }
    return saveExport(workbook, input, "AWT6_");
}

} // namespace fondara
