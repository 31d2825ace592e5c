// Type 3: the alpha list of sections, with a column of amounts per group account or profile.

#include "base/german.h"
#include "evaluations/tables/result_table.h"
#include "evaluations/tables/work_tables.h"
#include "exports/logic/account_columns.h"
#include "exports/logic/export_methods.h"
#include "store/store.h"

namespace fondara {

using db::abfrage;

namespace {

// Full and Short give every entry a column; Booked and Split only those whose test sum is above 0.
// Split takes profiles in place of split group accounts, and Full has three more text columns than
// the others.
enum class Variant { Full, Short, Booked, Split };

constexpr CellLine medium{Stroke::Medium};
constexpr CellLine blueMedium{Stroke::Medium, rgb::blue};
// The second and third sections are empty, so negative and zero amounts show as blank although the
// cells keep their values.
const char* const groupFormat = "##,###,###.00 €;;";

/// A column of amounts, shown when its test sum ends above 0.
struct Entry : AccountColumn
{
    Money testSum;
};

/// What a text column shows of a section row.
struct TextColumn
{
    const char* heading;
    std::function<void(Sheet&, Cell, const Row&)> write;
    bool isCentred = false;
};

TextColumn text(const char* heading, const Column<QString>& field)
{
    // The field is held by reference, so it must outlive the column; the callers pass members of
    // db::abfrage.
    return {heading, [&field](Sheet& sheet, Cell cell, const Row& row) {
                sheet.set(cell, row[field].trimmed());
            }};
}

/// The columns from B up to the row total.
std::vector<TextColumn> textColumns(Variant variant)
{
    const TextColumn urgency{
        "Drl", [](Sheet& sheet, Cell cell, const Row& row) { sheet.set(cell, row[abfrage.num1]); },
        true};
    TextColumn area = text("Bereich", abfrage.text6);
    area.isCentred = true;
    // Short writes the date as one run of digits, 5 March 2024 as 20240305, which keeps the order
    // of dates when sorted as text.
    const TextColumn approved{"genehmigt", [variant](Sheet& sheet, Cell cell, const Row& row) {
                                  const QDate date = row[abfrage.datum1];
                                  sheet.set(cell, variant == Variant::Short
                                                      ? date.toString("yyyyMMdd")
                                                      : german::format(date));
                              }};
    // Twelve columns here fill B to M, the nine below fill B to J. writeAlphaList derives the
    // total column from this count, but some of its style ranges name fixed letters, so a new
    // column needs changes there too.
    if (variant == Variant::Full) {
        TextColumn state = text("Stand", abfrage.text8);
        state.isCentred = true;
        return {text("Standort", abfrage.text1),
                text("Kirchengemeinde", abfrage.grptxt2),
                text("Dekanat", abfrage.grptxt1),
                text("Objekt", abfrage.text2),
                text("Projekt", abfrage.text7),
                text("Bauabschnitt", abfrage.text5),
                text("Denk", abfrage.text3),
                text("Sachbearbeiter", abfrage.text4),
                urgency,
                area,
                state,
                approved};
    }
    return {text("Standort", abfrage.text1),
            text("Dekanat", abfrage.grptxt1),
            text("Objekt", abfrage.text2),
            text("Projekt", abfrage.text7),
            text("Denk", abfrage.text3),
            text("Sachbearbeiter", abfrage.text4),
            urgency,
            area,
            approved};
}

std::vector<Entry> entryList(const ExportInput& input, Variant variant)
{
    std::vector<Entry> entries;
    for (const AccountColumn& column : accountColumns(
             input, variant == Variant::Split ? SplitGroups::IntoProfiles : SplitGroups::No))
        entries.push_back({column});
    return entries;
}

Result<QString> writeAlphaList(const ExportInput& input, Variant variant)
{
    const bool isFull = variant == Variant::Full;
    const bool isSumBlue = variant == Variant::Booked || variant == Variant::Split;
    const CellStyle BaKopf{.size = 8, .bold = true, .horizontal = Horizontal::Centre};
    const CellStyle KtoKopf{.size = 8,
                            .bold = true,
                            .colour = rgb::blue,
                            .horizontal = Horizontal::Centre,
                            .vertical = Vertical::Top,
                            .wrapped = true};
    const CellStyle TextSpalte{.size = 7};
    const CellStyle WertSpalte{.size = 8, .colour = rgb::blue};
    const CellStyle GesamtSp{.size = 8, .bold = true};
    const CellStyle SummenSp{
        .size = 8, .bold = true, .colour = isSumBlue ? rgb::blue : rgb::black, .fill = 0xbebebe};
    const CellStyle KtoSummen{.size = 8, .bold = true, .colour = rgb::blue};

    // Must outlive `sections`, which points into it; the profile test below also searches its sum
    // rows.
    const std::vector<Row> all = input.local.rows(abfrage);
    std::vector<const Row*> sections;
    for (const Row& row : all) {
        if (!row[abfrage.summe])
            sections.push_back(&row);
    }

    // Which entries get a column.
    std::vector<Entry> entries = entryList(input, variant);
    for (Entry& entry : entries) {
        if (!entry.isProfile()) {
            for (const Row* row : sections)
                entry.testSum += amountField(*row, entry.position);
        } else {
            // For a profile the first result row with its id in num2 counts, times the number of
            // sections. Only the sign of the product matters: 5 with three sections gives 15 and
            // passes, while no such row, or no sections, leaves 0.
            const auto sum = std::ranges::find_if(
                all, [&](const Row& row) { return row[abfrage.num2] == entry.profileId; });
            if (sum != all.end())
                entry.testSum = (*sum)[abfrage.btrg(1)] * int(sections.size());
        }
    }
    // Points into `entries`, which must not change its size from here on.
    std::vector<const Entry*> shown;
    for (const Entry& entry : entries) {
        if (variant == Variant::Full || variant == Variant::Short || entry.testSum.isPositive())
            shown.push_back(&entry);
    }
    // Rows of sumuk for the same section and profile are added up. The map stays empty in the
    // other variants, which have no profile entries to look up.
    std::map<std::pair<int, int>, Money> profileAmounts; // section, profile
    if (variant == Variant::Split) {
        for (const Row& row : input.local.rows(db::sumuk))
            profileAmounts[{row[db::sumuk.ba], row[db::sumuk.kp]}] += row[db::sumuk.betrag1];
    }

    Workbook workbook;
    Sheet& sheet = workbook.addSheet("AWT3-Alphaliste " + yearRange(input.definition));
    writeHeadRows(sheet, input, HeadRows::Short, styles::BlattTitel);

    const std::vector<TextColumn> texts = textColumns(variant);
    const int totalColumn = 2 + int(texts.size()); // K, or N in the full list
    const int firstAmount = totalColumn + 1;
    const int lastAmount = totalColumn + int(shown.size());
    // With three entries in the short list the total is column 11 and the amounts are 12 to 14.
    // With none, lastAmount is 11, left of firstAmount; lastColumn then still covers one empty
    // amount column, so that the style ranges do not run backwards.
    const int lastColumn = std::max(lastAmount, firstAmount);
    const int firstRow = isFull ? 11 : 9;

    for (size_t at = 0; at < texts.size(); ++at)
        sheet.set({2 + int(at), 7}, QString(texts[at].heading));
    sheet.set({totalColumn, 7}, "Gesamtsumme");
    // This range is fixed, and in the shorter lists L and M are already amount columns. The style
    // of the account headings therefore has to come after it.
    sheet.setStyle({{"B", 7}, {"M", 7}}, BaKopf);
    for (size_t at = 0; at < shown.size(); ++at)
        sheet.set({firstAmount + int(at), 7}, shown[at]->title);
    sheet.setStyle(CellRange::inRow(7, firstAmount, lastColumn), KtoKopf);

    int row = firstRow;
    for (const Row* section : sections) {
        for (size_t at = 0; at < texts.size(); ++at) {
            const Cell cell(2 + int(at), row);
            texts[at].write(sheet, cell, *section);
        }
        for (size_t at = 0; at < shown.size(); ++at) {
            const Entry& entry = *shown[at];
            // For a pair without amounts the map lookup inserts a zero, which is what the cell
            // then gets.
            sheet.set({firstAmount + int(at), row},
                      !entry.isProfile()
                          ? amountField(*section, entry.position)
                          : profileAmounts[{(*section)[abfrage.ba_id], entry.profileId}]);
        }
        // Without amount columns firstAmount lies right of lastAmount, so a plain 0 stands in for
        // the sum.
        if (shown.empty())
            sheet.set({totalColumn, row}, 0);
        else
            sheet.setSum({totalColumn, row}, CellRange::inRow(row, firstAmount, lastAmount));
        // B to L reaches into the total and amount columns of the shorter lists, so the styles of
        // those columns must follow it.
        sheet.setStyle({{"B", row}, {"L", row}}, TextSpalte);
        // In the full list M is still a text column, which B to L does not reach.
        if (isFull)
            sheet.setStyle(Cell("M", row), CellStyle{});
        sheet.setStyle(Cell(totalColumn, row), SummenSp);
        sheet.setStyle(CellRange::inRow(row, firstAmount, lastColumn), WertSpalte);
        for (size_t at = 0; at < texts.size(); ++at) {
            if (texts[at].isCentred)
                sheet.centre(Cell(2 + int(at), row));
        }
        ++row;
    }

    // The row after the last section, or firstRow itself when there are no sections.
    const int total = row;
    // The label style ends before the total column, except with Split, where it includes it: the
    // second switch starts at the first amount there, but at the total column for Booked.
    switch (variant) {
    case Variant::Full:
        sheet.setStyle({{"A", total}, {"M", total}}, GesamtSp);
        break;
    case Variant::Split:
        sheet.setStyle(CellRange::inRow(total, 1, totalColumn), GesamtSp);
        break;
    default:
        sheet.setStyle({{"A", total}, {"J", total}}, GesamtSp);
    }
    sheet.set({"A", total}, "Total:");
    sheet.set({isFull ? "G" : "E", total}, QString::number(sections.size()) + " Baumassnahmen");
    sheet.setNumberFormat(CellRange::inColumn(totalColumn, firstRow, total), euroFormat);
    sheet.setNumberFormat({Cell(firstAmount, firstRow), Cell(lastColumn, total)}, groupFormat);
    const int lastSection = std::max(total - 1, firstRow);
    sheet.setSum({totalColumn, total}, CellRange::inColumn(totalColumn, firstRow, lastSection));
    switch (variant) {
    case Variant::Full:
    case Variant::Short:
        sheet.setStyle(CellRange::inRow(total, firstAmount, lastColumn), WertSpalte);
        break;
    case Variant::Booked:
        sheet.setStyle(CellRange::inRow(total, totalColumn, lastColumn), KtoSummen);
        break;
    case Variant::Split:
        sheet.setStyle(CellRange::inRow(total, firstAmount, lastColumn), KtoSummen);
    }
    // Runs to lastAmount, not lastColumn, so the spare column of a list without entries gets no
    // sum.
    for (int column = firstAmount; column <= lastAmount; ++column)
        sheet.setSum({column, total}, CellRange::inColumn(column, firstRow, lastSection));

    for (const int below : {7, total - 1, total})
        sheet.lineBelow(CellRange::inRow(below, 1, lastColumn), medium);
    sheet.lineLeftOf(CellRange::inColumn(2, 7, total + 1), medium);
    sheet.lineLeftOf(CellRange::inColumn(totalColumn, 7, total + 1), medium);
    // The blue lines enclose the amount columns and, like the others, reach one row below the
    // total.
    sheet.lineLeftOf(CellRange::inColumn(firstAmount, 7, total + 1), blueMedium);
    sheet.lineLeftOf(CellRange::inColumn(lastColumn + 1, 7, total + 1), blueMedium);
    // Full leaves the amount columns out of the fitting, Short fits up to a fixed column whatever
    // the number of entries, and the other two fit all columns.
    const int lastFitted = isFull ? totalColumn : variant == Variant::Short ? 24 : lastColumn;
    sheet.fitColumns({Cell(1, 7), Cell(lastFitted, total)});
    return saveExport(workbook, input, "AWT3_");
}

} // namespace

Result<QString> awt3v01(const ExportInput& input)
{
    return writeAlphaList(input, Variant::Full);
}

Result<QString> awt3v02(const ExportInput& input)
{
    return writeAlphaList(input, Variant::Short);
}

// A group account beyond the amount fields never passes the test here, as amountField gives
// nothing for it; Full and Short still show its column.
Result<QString> awt3v03(const ExportInput& input)
{
    return writeAlphaList(input, Variant::Booked);
}

// Amounts of profiles come from sumuk, those of unsplit accounts from the section's own row.
Result<QString> awt3v04(const ExportInput& input)
{
    return writeAlphaList(input, Variant::Split);
}

} // namespace fondara
