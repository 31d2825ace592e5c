// Type 4: a sheet per clerk, with the financing positions grouped by object, project and section,
// or with the sums per budget year and account.

#include "evaluations/tables/result_table.h"
#include "evaluations/tables/work_tables.h"
#include "exports/logic/export_methods.h"
#include "store/store.h"

namespace fondara {

using db::abfrage;
using db::abfrgsum;

namespace {

constexpr CellLine medium{Stroke::Medium};
constexpr CellLine blueMedium{Stroke::Medium, rgb::blue};

// The titles of object, project and section share one look and differ in the fill, which gets
// lighter with each level inwards. The closings reuse the style of the title they belong to; the
// clerk's total has no title row and borrows that of the object.
const CellStyle ObjTitel{.size = 8, .bold = true, .colour = rgb::blue, .fill = 0xb4b4b4};
const CellStyle PrjTitel{.size = 8, .bold = true, .colour = rgb::blue, .fill = 0xc8c8c8};
const CellStyle BaTitel{.size = 8, .bold = true, .colour = rgb::blue, .fill = 0xdcdcdc};
const CellStyle TextSpalte{.size = 8};
const CellStyle WertSpalte{.size = 8, .colour = rgb::blue};
const CellStyle SpaltenTitel{.size = 8, .bold = true, .horizontal = Horizontal::Centre};
const CellStyle GesamtSp{.size = 8, .bold = true};

/// The ids of the grouping levels: clerk, object, project, section.
std::array<int, 4> idsOf(const Row& row)
{
    return {row[abfrage.grp1], row[abfrage.grp2], row[abfrage.grp3], row[abfrage.grp4]};
}

// Compares the ids from the outermost level inwards, so two rows share a project only if clerk and
// object match too. A project id that recurs under another object therefore still starts a new
// group. levels must not exceed 4, the size of the arrays.
bool shares(const Row& one, const Row& other, int levels)
{
    const auto a = idsOf(one);
    const auto b = idsOf(other);
    return std::equal(a.begin(), a.begin() + levels, b.begin());
}

} // namespace

// Walks the rows once and compares each with the row before it, to decide which titles to open,
// and with the row after it, to decide which sums to close. r is the last row used. Rows of one
// group must be adjacent, as a group that returns later gets a second set of titles and sums. A
// clerk with a single position has titles in rows 9 to 11, the position in row 12 and sums in rows
// 13 to 16.
Result<QString> awt4v01(const ExportInput& input)
{
    const std::vector<Row> rows = input.local.rows(abfrage);
    Workbook workbook;
    Sheet* sheet = nullptr;
    int r = 0;
    // Captures sheet by reference and so draws on the sheet of the current clerk. It must not be
    // called before the first sheet is open, while the pointer is still null.
    const auto line = [&](const char* from, const char* to, int row) {
        sheet->lineBelow({{from, row}, {to, row}}, medium);
    };
    for (size_t at = 0; at < rows.size(); ++at) {
        const Row& row = rows[at];
        const Row* previous = at > 0 ? &rows[at - 1] : nullptr;
        // The first row opens a sheet, whatever its clerk's id.
        const bool opensSheet = !previous || !shares(row, *previous, 1);
        if (opensSheet) {
            sheet = &workbook.addSheet(row[abfrage.grptxt1].trimmed());
            writeHeadRows(*sheet, input, HeadRows::Short, styles::BlattTitel);
            r = 7;
        }
        // Opening an outer level opens the inner ones too. The short circuit also keeps previous
        // from being dereferenced at the first row, where it is null.
        const bool opensObject = opensSheet || !shares(row, *previous, 2);
        if (opensObject) {
            line("A", "K", ++r);
            ++r;
            sheet->setStyle({{"A", r}, {"K", r}}, ObjTitel);
            sheet->set({"A", r}, "Objekt:");
            sheet->set({"B", r}, row[abfrage.grptxt2].trimmed());
            if (const QString listed = row[abfrage.text4].trimmed(); !listed.isEmpty())
                sheet->set({"C", r}, "Denkmal: " + listed.left(1));
            line("A", "K", r);
        }
        const bool opensProject = opensObject || !shares(row, *previous, 3);
        if (opensProject) {
            // The first project stands directly under the title of its object; a later one leaves
            // an empty row after the sums above it.
            if (!opensObject)
                ++r;
            line("A", "K", r);
            ++r;
            sheet->setStyle({{"A", r}, {"K", r}}, PrjTitel);
            sheet->set({"A", r}, "Projekt:");
            sheet->set({"B", r}, row[abfrage.grptxt3].trimmed());
            line("A", "K", r);
        }
        if (opensProject || !shares(row, *previous, 4)) {
            line("A", "K", r);
            ++r;
            sheet->setStyle({{"A", r}, {"K", r}}, BaTitel);
            sheet->set({"A", r}, "Bauabschnitt:");
            sheet->set({"B", r}, row[abfrage.grptxt4].trimmed());
            sheet->set({"D", r}, "Bereich: " + row[abfrage.text3].trimmed().left(1).toUpper());
            sheet->set({"E", r}, "DRL: " + QString::number(row[abfrage.num1]));
            sheet->set({"G", r}, "Finanzierung:");
            sheet->set({"I", r}, "HSTK");
            sheet->set({"J", r}, "finanziert");
            sheet->set({"K", r}, "ausgezahlt");
            line("A", "K", r);
        }

        ++r;
        sheet->setStyle({{"F", r}, {"H", r}}, TextSpalte);
        sheet->set({"F", r}, row[abfrage.text5].trimmed());
        sheet->set({"G", r}, row[abfrage.text6].trimmed());
        sheet->set({"H", r}, row[abfrage.text7].trimmed());
        sheet->setStyle({{"J", r}, {"K", r}}, WertSpalte);
        sheet->set({"J", r}, row[abfrage.btrg(1)] - row[abfrage.btrg(3)]);
        sheet->set({"K", r}, row[abfrage.btrg(2)]);

        const Row* next = at + 1 < rows.size() ? &rows[at + 1] : nullptr;
        // How many levels the next row shares with this one.
        int kept = 0;
        // After the last row next is null and kept stays 0, which closes all four levels. If the
        // next row has the same clerk and object but another project, kept ends at 2, and the sums
        // of the section and the project are written.
        while (next && kept < 4 && shares(row, *next, kept + 1))
            ++kept;
        struct Closing
        {
            int levels;
            const char* label;
            const CellStyle& style;
        };
        // The innermost level comes first. The loop below stops at the first level that the next
        // row still shares, which is correct only while the levels descend.
        const Closing closings[] = {{4, "Bauabschnittssummen:", BaTitel},
                                    {3, "Projektsummen:", PrjTitel},
                                    {2, "Objektsummen:", ObjTitel},
                                    {1, "Gesamtsummen:", ObjTitel}};
        for (const Closing& closing : closings) {
            if (kept >= closing.levels)
                break;
            // Separates the sums from the positions. The outer levels need no such step, because
            // each closing draws a line under itself.
            if (closing.levels == 4)
                line("F", "K", r);
            ++r;
            // Over every row of the same ids, wherever it stands.
            Money costs, financed, paid;
            for (const Row& other : rows) {
                if (!shares(row, other, closing.levels))
                    continue;
                costs += other[abfrage.sum1];
                financed += other[abfrage.btrg(1)] - other[abfrage.btrg(3)];
                paid += other[abfrage.btrg(2)];
            }
            sheet->setStyle({{"H", r}, {"K", r}}, closing.style);
            sheet->set({"H", r}, QString(closing.label));
            sheet->set({"I", r}, costs);
            sheet->set({"J", r}, financed);
            sheet->set({"K", r}, paid);
            line("H", "K", r);
        }
        // The sheet of this clerk is complete and r is its final row, so the ranges are known.
        // This has to happen before the next row moves sheet on.
        if (kept == 0) {
            sheet->setNumberFormat({{"I", 9}, {"K", r}}, euroFormat);
            sheet->fitColumns({{"A", 7}, {"K", r}});
        }
    }
    return saveExport(workbook, input, "AWT4_");
}

// Here r is the next free row, not the last one used as in awt4v01. Each row is written as it
// comes, and a change of account group, year or clerk towards the next row triggers the sums.
// These are taken afresh from all rows instead of being accumulated, so a group split into several
// runs would show its full sum after each run.
Result<QString> awt4v02(const ExportInput& input)
{
    const std::vector<Row> rows = input.local.rows(abfrgsum);
    // Skips four characters and reads the next four as the year, so "abcd2024" gives 2024. Where
    // they are no number, toInt gives 0, and such rows are grouped as one year.
    const auto yearOf = [](const Row& row) { return row[abfrgsum.hhj].mid(4, 4).toInt(); };
    struct Sums
    {
        Money financed, paid;
        void add(const Row& row)
        {
            financed += row[abfrgsum.btrg1] - row[abfrgsum.btrg3];
            paid += row[abfrgsum.btrg2];
        }
    };

    Workbook workbook;
    Sheet* sheet = nullptr;
    int r = 0;
    const auto writeSums = [&](int at, const Sums& sums) {
        sheet->set({"E", at}, sums.financed);
        sheet->set({"F", at}, sums.paid);
        sheet->set({"G", at}, sums.financed - sums.paid);
    };
    const auto line = [&](int at, CellLine kind = medium) {
        sheet->lineBelow({{"A", at}, {"G", at}}, kind);
    };
    // Fills one sum row from the rows that the predicate accepts, wherever they stand. It neither
    // moves r nor draws lines; the caller does both.
    const auto closing = [&](int at, const QString& label,
                             const std::function<bool(const Row&)>& of) {
        Sums sums;
        for (const Row& other : rows) {
            if (of(other))
                sums.add(other);
        }
        sheet->setStyle({{"A", at}, {"G", at}}, GesamtSp);
        sheet->set({"D", at}, label);
        writeSums(at, sums);
    };

    for (size_t at = 0; at < rows.size(); ++at) {
        const Row& row = rows[at];
        const QString clerk = row[abfrgsum.kriterium];
        const int year = yearOf(row);
        const QString group = row[abfrgsum.fmag];
        // Clerks are compared untrimmed, while sheet names and labels use the trimmed text. Texts
        // that differ only in outer spaces thus count as two clerks.
        if (at == 0 || rows[at - 1][abfrgsum.kriterium] != clerk) {
            sheet = &workbook.addSheet(clerk.trimmed());
            writeHeadRows(*sheet, input, HeadRows::Short, styles::BlattTitel);
            sheet->setStyle({{"B", 7}, {"G", 7}}, SpaltenTitel);
            const char* const headings[] = {"HHJ",        "Gruppenkonto", "Finanzierungskonto",
                                            "finanziert", "ausgezahlt",   "offen"};
            for (int column = 0; column < 6; ++column)
                sheet->set({2 + column, 7}, QString(headings[column]));
            line(7);
            r = 9;
        }

        sheet->setStyle({{"B", r}, {"D", r}}, TextSpalte);
        sheet->set({"B", r}, year);
        sheet->set({"C", r}, group.trimmed());
        sheet->set({"D", r}, row[abfrgsum.fma].trimmed());
        sheet->setStyle({{"E", r}, {"G", r}}, WertSpalte);
        Sums own;
        own.add(row);
        writeSums(r, own);
        ++r;

        const Row* next = at + 1 < rows.size() ? &rows[at + 1] : nullptr;
        // The ends nest: the end of a clerk also ends the year, and the end of a year also ends
        // the group. A missing next row sets closesClerk, so the tests after it dereference next
        // only when it exists.
        const bool closesClerk = !next || (*next)[abfrgsum.kriterium] != clerk;
        const bool closesYear = closesClerk || yearOf(*next) != year;
        if (!closesYear && (*next)[abfrgsum.fmag] == group)
            continue;

        const auto sameClerk = [&](const Row& other) { return other[abfrgsum.kriterium] == clerk; };
        const auto sameYear = [&](const Row& other) {
            return sameClerk(other) && yearOf(other) == year;
        };
        line(r - 1);
        closing(r, "Summen zu " + group.trimmed(),
                [&](const Row& other) { return sameYear(other) && other[abfrgsum.fmag] == group; });
        line(r);
        // With a single value in row 9, the group sums stand in row 10. If the year goes on, the
        // next value lands in row 12. If the year ends but the clerk goes on, the year sums take
        // row 11 and the next value row 14.
        if (!closesYear) {
            r += 2;
            continue;
        }
        ++r;
        closing(r, "Summen zu HHJ " + QString::number(year), sameYear);
        line(r, blueMedium);
        if (!closesClerk) {
            r += 3;
            continue;
        }
        ++r;
        closing(r, "Gesamtsumme zu " + clerk.trimmed(), sameClerk);
        line(r);
        sheet->setNumberFormat({{"E", 9}, {"G", r}}, euroFormat);
        sheet->fitColumns({{"A", 7}, {"G", r}});
        // G is the last column, so the line left of H forms the right edge of the table.
        for (const char* column : {"E", "H"})
            sheet->lineLeftOf({{column, 7}, {column, r}}, medium);
    }
    return saveExport(workbook, input, "AWT4S_");
}

} // namespace fondara
