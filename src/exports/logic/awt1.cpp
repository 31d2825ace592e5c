// Type 1: a block per criterion item, a row per reference item, and for each group account a
// column of amounts beside one of their shares in the row's total.

#include "evaluations/tables/result_table.h"
#include "evaluations/tables/work_tables.h"
#include "exports/logic/account_columns.h"
#include "exports/logic/export_methods.h"
#include "store/store.h"

namespace fondara {

using db::abfrage;
using db::awt1ktodtls;

namespace {

// AllAccounts shows every account it lists; the other two show only those whose total over the
// plain rows is above 0. SplitAccounts also puts profiles in place of the accounts marked for
// splitting.
enum class Variant { AllAccounts, BookedAccounts, SplitAccounts };

// Row 8 numbers the columns from B on, so B bears 1 and C bears 2; the percent headings in row 9
// refer to these numbers, not to the column letters.
constexpr int numberRow = 8;
constexpr int headingRow = 9;
constexpr int firstHeadRow = 11;
constexpr int firstAccountColumn = 5; // E

/// A pair of columns: its amounts, and their shares in the row's total right of them.
struct Account : AccountColumn
{
    Money total;
    bool isShown = true;
    int column = 0; ///< of its amounts
};

std::vector<Account> accountList(const ExportInput& input, Variant variant)
{
    std::vector<Account> accounts;
    for (const AccountColumn& column :
         accountColumns(input, variant == Variant::SplitAccounts ? SplitGroups::IntoProfiles
                                                                 : SplitGroups::No))
        accounts.push_back({column});
    if (variant == Variant::AllAccounts) {
        // Only the first twenty have amount fields; their titles are those of the evaluation.
        if (accounts.size() > size_t(db::Abfrage::amountCount))
            accounts.resize(size_t(db::Abfrage::amountCount));
        // Bounded by both lists: with 18 accounts and 15 names, the last three accounts keep their
        // own titles.
        for (size_t at = 0; at < accounts.size() && at < size_t(input.paKtoName.size()); ++at)
            accounts[at].title = input.paKtoName[qsizetype(at)];
    }
    return accounts;
}

/// The split amounts by criterion item and reference, and by reference alone for the sum rows.
class SplitAmounts
{
public:
    // Reads awt1ktodtls once, so that `of` needs only a lookup per cell. When not used, both maps
    // stay empty, which is enough for whole accounts, as these never look into them.
    SplitAmounts(Store& local, bool isUsed)
    {
        if (!isUsed)
            return;
        // Rows that share a key are added up. Amounts of 10 under item 1 and 5 under item 2, with
        // the same account and reference, give two entries in m_byItem and one of 15 in
        // m_byReference.
        for (const Row& row : local.rows(awt1ktodtls)) {
            const Key key{row[awt1ktodtls.fmag_id], row[awt1ktodtls.fma_id], row[awt1ktodtls.grp2]};
            m_byItem[{key, row[awt1ktodtls.grp1]}] += row[awt1ktodtls.betrag];
            m_byReference[key] += row[awt1ktodtls.betrag];
        }
    }

    Money of(const Account& account, const Row& row) const
    {
        if (!account.isProfile())
            return amountField(row, account.position);
        const Key key{account.fmagId, account.fmaId, row[abfrage.grp2]};
        // A sum row stands for all criterion items together, so grp1 is left out of its lookup. A
        // key without amounts gives zero in both lookups.
        if (row[abfrage.summe]) {
            const auto found = m_byReference.find(key);
            return found == m_byReference.end() ? Money() : found->second;
        }
        const auto found = m_byItem.find({key, row[abfrage.grp1]});
        return found == m_byItem.end() ? Money() : found->second;
    }

private:
    using Key = std::tuple<int, int, int>; // group account, sub-account type, reference
    std::map<std::pair<Key, int>, Money> m_byItem;
    std::map<Key, Money> m_byReference;
};

/// Two neighbouring items of one caption are still two blocks.
bool sameBlock(const Row& one, const Row& other)
{
    // The sum flag counts as well, so sum rows form a block of their own even where item and
    // caption equal those of the row before.
    return one[abfrage.summe] == other[abfrage.summe] && one[abfrage.grp1] == other[abfrage.grp1]
           && one[abfrage.grptxt1] == other[abfrage.grptxt1];
}

Result<QString> writeMatrix(const ExportInput& input, Variant variant)
{
    const bool isFirst = variant == Variant::AllAccounts;
    const Rgb emphasis = isFirst ? rgb::black : rgb::blue;
    const CellStyle KritTitel{
        .size = 10, .bold = true, .colour = emphasis, .horizontal = Horizontal::Centre};
    const CellStyle WertSpalte{.size = 8,
                               .bold = true,
                               .horizontal = Horizontal::Centre,
                               .vertical = Vertical::Top,
                               .wrapped = true};
    const CellStyle ProzSpalte{.size = 7, .horizontal = Horizontal::Centre, .wrapped = true};
    const CellStyle SPW07{.size = 7, .horizontal = Horizontal::Centre};
    const CellStyle SummenSp{.size = 8, .bold = true, .colour = emphasis, .fill = 0xbebebe};
    const CellStyle UkSpalte{.size = 8,
                             .bold = true,
                             .colour = rgb::blue,
                             .horizontal = Horizontal::Centre,
                             .vertical = Vertical::Top,
                             .wrapped = true};
    using styles::BezugTitel;
    using styles::SpWerte;

    Workbook workbook;
    Sheet& sheet = workbook.addSheet("Auswertetyp 1");
    writeHeadRows(sheet, input, HeadRows::WithCriterion, styles::BlattTitel);

    const std::vector<Row> rows = input.local.rows(abfrage);
    const SplitAmounts split(input.local, variant == Variant::SplitAccounts);
    std::vector<Account> accounts = accountList(input, variant);
    // The totals must be complete before the heading pass, which gives columns only to shown
    // accounts. Sum rows are left out because for a profile they hold the amounts of the plain
    // rows once more.
    for (Account& account : accounts) {
        for (const Row& row : rows) {
            if (!row[abfrage.summe])
                account.total += split.of(account, row);
        }
        account.isShown = isFirst || account.total.isPositive();
    }

    // The heading pass.
    std::vector<const Account*> shown;
    // Hidden accounts take no columns. Of three accounts with the second hidden, the first gets E
    // and F, the third G and H, and lastShown becomes 8; with none shown it is 4, column D.
    int column = firstAccountColumn;
    for (Account& account : accounts) {
        if (!account.isShown)
            continue;
        account.column = column;
        column += 2;
        // Points into `accounts`, which must not grow or shrink from here on.
        shown.push_back(&account);
    }
    const int lastShown = column - 1;
    const bool lastIsShown = accounts.empty() || accounts.back().isShown;
    // When the last account of the list is hidden, the lines and the style of the number row reach
    // one column beyond the last shown one; with AllAccounts this never happens.
    const int lastVisited = lastIsShown ? lastShown : lastShown + 1;

    for (int at = 2; at <= lastShown; ++at)
        sheet.set({at, numberRow}, at - 1);
    sheet.set({"B", headingRow}, "Fälle");
    sheet.set({"C", headingRow}, "Gesamt");
    sheet.set({"D", headingRow}, "% bezogen auf Summe2");
    sheet.setStyle(CellRange::inRow(headingRow, 2, 3), WertSpalte);
    sheet.setStyle(Cell("D", headingRow), ProzSpalte);
    for (const Account* account : shown) {
        sheet.set({account->column, headingRow}, account->title);
        sheet.setStyle(Cell(account->column, headingRow),
                       account->isProfile() ? UkSpalte : WertSpalte);
        // The pair in E and F is headed "% bezogen auf 2+4": 2 is the number over C, 4 the one
        // over E.
        sheet.set({account->column + 1, headingRow},
                  "% bezogen auf 2+" + QString::number(account->column - 1));
        sheet.setStyle(Cell(account->column + 1, headingRow), ProzSpalte);
    }
    // Chooses the line on the left of a column: dashed before amounts, thin before the rest, and
    // with AllAccounts a medium one before the first account.
    const auto leftEdge = [&](int at) {
        if (at == firstAccountColumn && isFirst && !shown.empty())
            return CellLine{Stroke::Medium, rgb::orange};
        const bool isValue = std::ranges::any_of(
            shown, [&](const Account* account) { return account->column == at; });
        return isValue ? orangeDashed : orangeThin;
    };
    for (int at = 1; at <= lastVisited; ++at)
        sheet.lineLeftOf(CellRange::inColumn(at, numberRow, headingRow), leftEdge(at));

    // The row pass.
    const auto writeRow = [&](int row, const Row& result) {
        sheet.setStyle(Cell("A", row), BezugTitel);
        sheet.setStyle(CellRange::inRow(row, 2, std::max(lastShown, 4)), SpWerte);
        sheet.set({"A", row}, result[abfrage.grptxt2].trimmed());
        sheet.set({"B", row}, result[abfrage.num1]);
        sheet.centre(Cell("B", row));
        sheet.set({"C", row}, result[abfrage.sum1]);
        // The column gets percentFormat in writeSumRow, so the percentage is brought down to a
        // fraction: 25 becomes 0.25.
        sheet.set({"D", row}, result[abfrage.przs1].dividedRounded(Decimal::fromUnits(100)));
        for (const Account* account : shown) {
            sheet.set({account->column, row}, split.of(*account, result));
            sheet.setQuotient({account->column + 1, row}, {account->column, row}, {"C", row});
        }
    };
    // Closes a block whose values already stand in firstValue to lastValue, with `sum` directly
    // below them. It also gives the whole block its number formats and lines, which writeRow
    // leaves out.
    const auto writeSumRow = [&](int sum, int firstValue, int lastValue) {
        const int last = std::max(lastShown, 4);
        if (isFirst) {
            sheet.setStyle(Cell("A", sum), BezugTitel);
            sheet.setStyle(CellRange::inRow(sum, 2, last), SpWerte);
        } else {
            sheet.setStyle(CellRange::inRow(sum, 1, last), SummenSp);
        }
        sheet.set({"A", sum}, "Summe:");
        for (const int at : {2, 3, 4})
            sheet.setSum({at, sum}, CellRange::inColumn(at, firstValue, lastValue));
        sheet.centre(Cell("B", sum));
        for (const Account* account : shown) {
            sheet.setSum({account->column, sum},
                         CellRange::inColumn(account->column, firstValue, lastValue));
            sheet.setQuotient({account->column + 1, sum}, {account->column, sum}, {"C", sum});
        }
        const auto format = [&](int at, const char* number) {
            sheet.setNumberFormat(CellRange::inColumn(at, firstValue, sum), number);
        };
        format(3, euroFormat);
        format(4, percentFormat);
        for (const Account* account : shown) {
            format(account->column, euroFormat);
            format(account->column + 1, percentFormat);
        }
        for (const int below : {sum - 1, sum})
            sheet.lineBelow(CellRange::inRow(below, 1, lastVisited), orangeMedium);
        // The medium line before E stays in the heading rows; here leftEdge only decides between
        // dashed and thin.
        for (int row = firstValue; row <= sum; ++row) {
            for (int at = 1; at <= std::max(lastShown, 4); ++at)
                sheet.lineLeftOf(Cell(at, row),
                                 leftEdge(at) == orangeDashed ? orangeDashed : orangeThin);
        }
    };

    int head = firstHeadRow;
    // Without result rows this stays at the heading row, and the final formatting still has a row
    // to work from.
    int lastSum = headingRow;
    // Each pass writes one block of at least one row. Three rows from head 11 fill rows 12 to 14,
    // the sum goes to 15, row 16 stays empty and the next block starts at 17.
    for (size_t first = 0; first < rows.size();) {
        size_t end = first + 1;
        while (end < rows.size() && sameBlock(rows[end], rows[first]))
            ++end;
        sheet.set({"I", head}, rows[first][abfrage.grptxt1].trimmed());
        sheet.setStyle(Cell("I", head), KritTitel);
        showRow(input, head + 1);
        int row = head;
        for (size_t at = first; at < end; ++at) {
            writeRow(++row, rows[at]);
            showRow(input, row + 1);
        }
        lastSum = row + 1;
        writeSumRow(lastSum, head + 1, row);
        showRow(input, lastSum + 1);
        head = lastSum + 2;
        first = end;
    }

    // The final formatting.
    sheet.setStyle(CellRange::inRow(numberRow, 2, lastVisited), SPW07);
    for (const int below : {numberRow, headingRow})
        sheet.lineBelow(CellRange::inRow(below, 1, lastVisited), orangeMedium);
    // With AllAccounts the range starts at the first value row, so the account titles above it are
    // not in it. The lower bound of 12 keeps the end from lying above the start when there are no
    // rows.
    sheet.fitColumns({{"A", isFirst ? 12 : headingRow}, {"B", std::max(lastSum + 1, 12)}});
    if (isFirst) {
        // With no account shown lastShown is 4, and there is no last share column to mark.
        if (lastShown > 4)
            sheet.lineLeftOf(CellRange::inColumn(lastShown, numberRow, lastSum + 2), orangeThin);
    } else {
        for (const int at : {1, firstAccountColumn, lastShown + 1})
            sheet.lineLeftOf(CellRange::inColumn(at, numberRow, lastSum + 1), orangeMedium);
    }
    return saveExport(workbook, input, "AWT1_");
}

} // namespace

Result<QString> awt1v01(const ExportInput& input)
{
    return writeMatrix(input, Variant::AllAccounts);
}

// The list is not cut to the amount fields here; a whole account beyond them reads as zero in
// amountField, gets no positive total and so no column.
Result<QString> awt1v02(const ExportInput& input)
{
    return writeMatrix(input, Variant::BookedAccounts);
}

// Profiles do not depend on the amount fields: their amounts come from awt1ktodtls, so a split
// account beyond the last field can still show its profiles.
Result<QString> awt1v03(const ExportInput& input)
{
    return writeMatrix(input, Variant::SplitAccounts);
}

} // namespace fondara
