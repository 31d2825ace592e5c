/*
 * Runs the export methods of types 1 to 7 and compares the cells of the workbooks with values
 * worked out here from the same result rows. The usual path is define, then evaluate or addResult,
 * then the export, then Unpacked; type 6 differs in that its rows come from kplst1v through the
 * filter that evaluate returns. Variants of one type can write to the same file name, so a
 * workbook has to be opened after its own export and before the next one. Amounts are compared in
 * whole cents, and expected row numbers are derived from the count of result rows.
 */
#include "exports/logic/export_fixture.h"

#include "accounts/tables/account.h"
#include "accounts/tables/budget_year.h"
#include "evaluations/tables/work_tables.h"
#include "example/example.h"

#include <set>

namespace fondara {
namespace {

using db::abfrage;
using db::sysabfragen;

// These tests run on SQLite alone; the empty first argument leaves the suite without a prefix in
// the test names.
INSTANTIATE_TEST_SUITE_P(, ExportTest, testing::Values(Engine::Sqlite), engineName);

TEST_P(ExportTest, TypeTwoWritesABlockPerCriterionWithSumsOfTheEvaluation)
{
    example::fill(*store, example::Size::Demo);
    const int definition = define(Auswertungstyp::Kostenaufstellung, "Bau 2021: Ost",
                                  Kriterium::Haushaltsjahr, Kriterium::StatusBaumassnahme);
    evaluate(definition);
    // These rows are both the input of the export and the source of the expected values, so they
    // are read after evaluate has filled the table.
    const std::vector<Row> rows = local().rows(abfrage);
    ASSERT_GT(rows.size(), 3u);

    const Result<QString> notice = awt2v01(inputFor(definition));
    ASSERT_TRUE(notice) << notice.message().toStdString();
    // The title is changed for the file name: the colon and the blank after it become a single
    // underscore, as do the other blanks.
    const QString path = written("AWT2_Bau_2021_Ost.xlsx");
    EXPECT_EQ(*notice, "Datei: " + QDir::toNativeSeparators(path)
                           + " wurde erstellt! Weiter mit bel. Taste...");
    const Unpacked book(path);

    EXPECT_EQ(book.cell("B2").value, "Titel: Bau 2021: Ost");
    EXPECT_EQ(book.cell("B4").value, "Zeitraum HHJ: 2024 - 2026,   Zeitraum: 01.01.1990 - "
                                     "31.12.2026,   erstellt am: 15.06.2026,    Berger");
    EXPECT_EQ(book.cell("B6").value, "Bezug: Bezug B");
    EXPECT_TRUE(book.part("workbook").contains("name=\"Auswertetyp 1\""));
    EXPECT_TRUE(
        book.cell("B10").format.contains("<bottom style=\"medium\"><color rgb=\"FFFF8000\""))
        << book.cell("B10").format.toStdString();

    // Walk the blocks as the evaluation grouped them, and compare each sum to the cent.
    int head = 11;
    // head is the caption row of a block. Its n items follow from head + 1, the sum stands at head
    // + n + 1, and one row stays free. With head 11 and two items, the items are in rows 12 and
    // 13, the sum in 14, and the next caption in 16.
    for (size_t first = 0; first < rows.size();) {
        size_t end = first;
        qint64 cents = 0;
        int cases = 0;
        // Grouping by caption alone works here as long as no two neighbouring items share one; the
        // next test covers that case.
        while (end < rows.size() && rows[end][abfrage.grptxt1] == rows[first][abfrage.grptxt1]) {
            cents += rows[end][abfrage.sum1].scaled();
            cases += rows[end][abfrage.num1];
            ++end;
        }
        const int n = int(end - first);
        const QString sum = QString::number(head + n + 1);
        EXPECT_EQ(book.cell("B" + QString::number(head)).value,
                  rows[first][abfrage.grptxt1].trimmed());
        EXPECT_EQ(book.cell("C" + QString::number(head)).value, "Fälle");
        EXPECT_EQ(book.cell("B" + sum).value, "Summe:");
        // The formula covers the item rows only. If it took in the caption row or the sum row, the
        // range would no longer match the n items counted above.
        EXPECT_EQ(book.cell("D" + sum).formula,
                  QString("SUM( D%1:D%2 )").arg(head + 1).arg(head + n));
        EXPECT_EQ(qRound64(book.cell("D" + sum).value.toDouble() * 100), cents) << head;
        EXPECT_EQ(book.cell("C" + sum).value.toInt(), cases);
        EXPECT_TRUE(book.cell("D" + sum).format.contains("##,###,##0.00 €"));
        // The pattern has no closing quote, so it matches every id that begins with 1, such as the
        // custom formats from 164 on. The count therefore must not carry the money format of its
        // neighbour.
        EXPECT_FALSE(book.cell("C" + sum).format.contains("numFmtId=\"1"));
        EXPECT_TRUE(book.cell("B" + sum).format.contains("<bottom style=\"medium\""));
        head += n + 3;
        first = end;
    }
    // The evaluation ends with the row over everything, so the last block of the loop has checked
    // the grand total like any other block.
    EXPECT_EQ(rows.back()[abfrage.grptxt1], "Summenbildung über alles!!!");
}

TEST_P(ExportTest, TwoNeighbouringItemsOfOneCaptionStayTwoBlocks)
{
    const int definition = define(Auswertungstyp::Kostenaufstellung, "Gleiche Namen");
    // Both rows have the same caption and reference and differ only in the item number. A grouping
    // by caption would give one block with the sum 400 instead of 100 and 300.
    addResult(1, "Kirchengemeinde St. Marien", "2025", 1, {100_eur});
    addResult(2, "Kirchengemeinde St. Marien", "2025", 2, {300_eur});

    ASSERT_TRUE(awt2v01(inputFor(definition)));
    const Unpacked type2(written("AWT2_Gleiche_Namen.xlsx"));
    // With one item each, the first block takes rows 11 to 13 and the second 15 to 17, so the
    // formula spans a single row.
    EXPECT_EQ(type2.cell("D13").formula, "SUM( D12:D12 )");
    EXPECT_EQ(type2.cell("D13").value, "100");
    EXPECT_EQ(type2.cell("B15").value, "Kirchengemeinde St. Marien");
    EXPECT_EQ(type2.cell("D17").value, "300");

    ASSERT_TRUE(awt1v02(inputFor(definition)));
    const Unpacked type1(written("AWT1_Gleiche_Namen.xlsx"));
    EXPECT_EQ(type1.cell("I11").value, "Kirchengemeinde St. Marien");
    EXPECT_EQ(type1.cell("C13").formula, "SUM( C12:C12 )");
    EXPECT_EQ(type1.cell("I15").value, "Kirchengemeinde St. Marien");
    EXPECT_EQ(type1.cell("C17").value, "300");
}

TEST_P(ExportTest, TypeOneShowsTheAccountsWithMoneyAndFormulasOfTheirShares)
{
    store->transaction([&] {
        for (const char* title : {"Zz1 Kirchensteuer", "Zz2 Leer", "Zz3 Zuschuss"})
            store->insert(db::fmag, {{db::fmag.titel, QString(title)}});
    });
    // The position of an account in this list decides its amount column: the account at index i
    // belongs to btrg(i + 1). The amounts below rely on that order.
    const std::vector<Row> groups = store->rows(db::vfmaglib, selection);
    const int count = int(groups.size());
    ASSERT_GE(count, 3);
    // The tests read amounts up to btrg(20), so more accounts than that would not fit the result
    // row.
    ASSERT_LE(count, 20);
    // The three new accounts come last; the middle one gets no money.
    std::vector<Money> amounts(static_cast<size_t>(count));
    amounts[size_t(count - 3)] = 60_eur;
    amounts[size_t(count - 1)] = 40_eur;
    const int definition = define(Auswertungstyp::Kreuztabelle, "Matrix", Kriterium::Dekanat,
                                  Kriterium::Haushaltsjahr);
    addResult(1, "Dekanat Nord", "2025", 2, amounts);
    // The first of the new accounts keeps its 60 in this second row as well, which makes the
    // column sum in E14 come to 120.
    amounts[size_t(count - 1)] = 0_eur;
    addResult(1, "Dekanat Nord", "2026", 1, amounts);
    // addResult has put 60 into sum1, so the total is set to 0 afterwards. The share of this row
    // then divides 60 by 0, which is what F13 shows below.
    local().update(abfrage, abfrage.grptxt2 == QString("2026"), {{abfrage.sum1, 0_eur}});

    ASSERT_TRUE(awt1v02(inputFor(definition)));
    const Unpacked book(written("AWT1_Matrix.xlsx"));
    // Each account takes two columns from E on, the amount and its share. The middle account has
    // no money and gets none, so the third one follows directly in G and H.
    EXPECT_EQ(book.cell("E9").value, "Zz1 Kirchensteuer");
    // The numbers mean the columns as row 8 counts them, with B as 1: 2 is the total in C and 4
    // the amount in E. H is then column 7.
    EXPECT_EQ(book.cell("F9").value, "% bezogen auf 2+4");
    EXPECT_EQ(book.cell("G9").value, "Zz3 Zuschuss");
    EXPECT_EQ(book.cell("H9").value, "% bezogen auf 2+6");
    EXPECT_EQ(book.cell("H8").value, "7");
    EXPECT_EQ(book.cell("F12").formula, "E12/C12");
    // The 60 of this account against the row total of 60 + 40 gives 0.6; the format shows it as a
    // percentage.
    EXPECT_EQ(book.cell("F12").value, "0.6");
    EXPECT_TRUE(book.cell("F12").format.contains("##0.00 %"));
    EXPECT_EQ(book.cell("F13").value, "#DIV/0!"); // a row whose total is 0
    EXPECT_EQ(book.cell("A14").value, "Summe:");
    EXPECT_EQ(book.cell("E14").formula, "SUM( E12:E13 )");
    EXPECT_EQ(book.cell("E14").value, "120");
    EXPECT_EQ(book.cell("H14").formula, "G14/C14");
    EXPECT_TRUE(isBold(book.cell("A14")));
    EXPECT_TRUE(book.cell("A14").format.contains("FFBEBEBE"));
    EXPECT_TRUE(book.cell("G12").format.contains("<left style=\"dashed\""));
    EXPECT_TRUE(book.cell("H12").format.contains("<left style=\"thin\""));
    EXPECT_TRUE(book.cell("E12").format.contains("<left style=\"medium\""));
    EXPECT_TRUE(book.cell("I15").format.contains("<left style=\"medium\"")); // the right edge
    EXPECT_TRUE(book.cell("B14").format.contains("<bottom style=\"medium\""));
    EXPECT_EQ(book.cell("A9").value, "");
    EXPECT_EQ(book.cell("I9").value, "");
    EXPECT_TRUE(book.cell("D12").format.contains("##0.00 %"));
    // addResult stores 100 in przs1, while the sheet holds the fraction 1, because a percent
    // format multiplies by 100 when it shows the number.
    EXPECT_EQ(book.cell("D12").value, "1");

    // The first variant keeps every account, also the empty one.
    ASSERT_TRUE(awt1v01(inputFor(definition)));
    // awt1v01 writes to the same file name, so from here on the path leads to the new workbook,
    // while book still has its own unpacked copy of the former one.
    const Unpacked all(written("AWT1_Matrix.xlsx"));
    // The account at index i starts in column 5 + 2i, with E as the fifth. For three accounts the
    // middle one has index 1 and stands in column 7, which is G.
    const QString empty = columnLetters(5 + 2 * (count - 2));
    EXPECT_EQ(all.cell(empty + "9").value, groups[size_t(count - 2)][db::fmag.titel]);
}

TEST_P(ExportTest, AFailedSaveIsReportedAndKeepsTheOldWorkbook)
{
    // The slash in the title would split the path; in the file name it becomes an underscore.
    const int definition = define(Auswertungstyp::Kostenaufstellung, "Bau 2021/22");
    addResult(1, "Dekanat Nord", "2025", 1, {100_eur});
    ASSERT_TRUE(awt2v01(inputFor(definition)));
    const QString path = written("AWT2_Bau_2021_22.xlsx");
    ASSERT_TRUE(QFileInfo::exists(path));

    // A workbook that another program holds open cannot be replaced.
    QFile::remove(path);
    // A folder with something in it takes the place of the locked file. It can neither be opened
    // for writing nor be replaced by a file, so the save fails.
    ASSERT_TRUE(QDir().mkpath(path + "/offen"));
    const Result<QString> failed = awt2v01(inputFor(definition));
    ASSERT_FALSE(failed);
    // The path on a line of its own, the request on the next, and the reason after it.
    EXPECT_TRUE(failed.message().startsWith("Fehler beim Speichern der Datei: "
                                            + QDir::toNativeSeparators(path)
                                            + "\nBitte manuell speichern!\n"))
        << failed.message().toStdString();
    // The message must reach the user with line breaks only, so a tab counts as an error here.
    EXPECT_FALSE(failed.message().contains('\t'));
    // Sections count from 0: the path is in section 0 and the request in section 1, so everything
    // from 2 on is the reason.
    EXPECT_GT(failed.message().section('\n', 2).trimmed().size(), 0) << "the reason is given";
    // The folder must still be there afterwards: a failed save may not clear away what stood at
    // the path.
    EXPECT_TRUE(QFileInfo(path + "/offen").isDir());
}

TEST_P(ExportTest, TemplatesNameTheirMethodsIgnoringCaseAndBlanks)
{
    // The result is compared as a function address, so this checks which method is found without
    // running it. A name that is unknown or empty gives nullptr, which a caller has to expect.
    EXPECT_EQ(findExportMethod(" AWT2V01 "), &awt2v01);
    EXPECT_EQ(findExportMethod("awt1v03"), &awt1v03);
    EXPECT_EQ(findExportMethod("awt8v01"), nullptr);
    EXPECT_EQ(findExportMethod(""), nullptr);
}

} // namespace
} // namespace fondara

namespace fondara {
namespace {

/// The sum of a field over the rows that `keep` picks.
Money sumOf(
    const std::vector<Row>& rows, const Column<Money>& field,
    const std::function<bool(const Row&)>& keep = [](const Row&) { return true; })
{
    Money total;
    for (const Row& row : rows) {
        if (keep(row))
            total += row[field];
    }
    return total;
}

qint64 centsIn(const StoredCell& cell)
{
    // Rounding is needed because a decimal fraction is seldom exact in a double: 0.29 * 100 comes
    // out just below 29 and would be cut to 28 by a plain conversion.
    return qRound64(cell.value.toDouble() * 100);
}

TEST_P(ExportTest, TypeFiveSumsTheProjectsAndSplitsThemOverTheAccounts)
{
    example::fill(*store, example::Size::Demo);
    const int definition = define(Auswertungstyp::ProjektlisteGruppen, "Projekte");
    evaluate(definition);
    const std::vector<Row> rows = local().rows(abfrage);
    // Projects have 1 in grp1 and the rows of the split have 2. The projects come first, so the
    // index of the first 2 is also the number of projects.
    const auto closing =
        std::ranges::find_if(rows, [](const Row& row) { return row[abfrage.grp1] == 2; });
    ASSERT_NE(closing, rows.end());
    // Projects start in row 11. Twelve of them end in row 22, the label of the split stands in row
    // 24, and with five rows from closing on the totals are in row 29.
    const int lastProject = 10 + int(closing - rows.begin());
    const int total = lastProject + 2 + int(rows.end() - closing);

    ASSERT_TRUE(awt5v01(inputFor(definition)));
    const Unpacked book(written("AWT5_Projekte.xlsx"));
    EXPECT_TRUE(book.part("workbook").contains("name=\"AWT5 2024 - 2026\""));
    EXPECT_EQ(book.cell("K7").value, "Finanzierungsgruppenkonto");
    EXPECT_EQ(book.cell("H" + QString::number(lastProject + 2)).value, "Aufteilung auf Konten");
    EXPECT_EQ(book.cell("H" + QString::number(total)).value, "Gesamtsummen");
    const auto isProject = [](const Row& row) { return row[abfrage.grp1] == 1; };
    for (const auto& [column, field] :
         {std::pair{"J", &abfrage.sum1}, {"L", &abfrage.btrg(1)}, {"M", &abfrage.btrg(2)}}) {
        const StoredCell sum = book.cell(column + QString::number(total));
        // The totals cover the project rows only. A range down to the split would count the same
        // money twice.
        EXPECT_EQ(sum.formula, QString("SUM( %1%2:%1%3 )").arg(column).arg(11).arg(lastProject));
        Money expected;
        for (const Row& row : rows) {
            // btrg(2) is added only for project rows with summe set, whereas sum1 and btrg(1)
            // count in every project row. The field is recognised by its address.
            if (isProject(row) && (field != &abfrage.btrg(2) || row[abfrage.summe]))
                expected += row[*field];
        }
        EXPECT_EQ(centsIn(sum), expected.scaled()) << column;
    }
    // The split over the accounts is the whole of the projects' amounts.
    EXPECT_EQ(sumOf(rows, abfrage.btrg(1), [](const Row& row) { return row[abfrage.grp1] == 2; }),
              sumOf(rows, abfrage.btrg(1), isProject));
    // A number format has sections for positive, negative and zero values, in this order. The two
    // empty ones leave cells with zero or negative amounts blank.
    EXPECT_TRUE(book.cell("L11").format.contains("##,###,##0.00 €;;"));
    EXPECT_TRUE(book.cell("G11").format.contains("#;;"));
}

TEST_P(ExportTest, TypeSevenClosesEachProfileAndCountsEachSectionsCostsOnce)
{
    example::fill(*store, example::Size::Demo);
    const int definition = define(Auswertungstyp::FinanzierungskontenErweitert, "Konten");
    evaluate(definition);
    const std::vector<Row> rows = local().rows(abfrage);
    ASSERT_FALSE(rows.empty());

    ASSERT_TRUE(awt7v01(inputFor(definition)));
    const Unpacked book(written("AWT7_Konten.xlsx"));
    EXPECT_TRUE(book.part("workbook").contains("name=\"AWT7 2024 - 2026\""));
    EXPECT_EQ(book.cell("C7").value, rows.front()[abfrage.grptxt1].trimmed());
    EXPECT_EQ(book.cell("B8").value, "Standort");
    // num1 holds the year for this type, not a number of cases.
    EXPECT_EQ(book.cell("A9").value, QString::number(rows.front()[abfrage.num1]));
    EXPECT_EQ(book.cell("L9").formula, "");

    // The grand total stands below the last closing.
    const QString sheet = book.part("worksheets/sheet1");
    // Takes the row numbers of the cells in column B that hold text, since a label can only be
    // found there.
    const QStringList totals = Unpacked::all("<c r=\"B(\\d+)\"[^>]*t=\"s\"", sheet);
    int grand = 0;
    for (const QString& row : totals) {
        // The same label also closes the single years, so the row must have costs in K too. The
        // loop keeps the last hit, which is the lowest in the sheet.
        if (book.cell("B" + row).value == "Gesamtsummen" && book.cell("K" + row).value != "")
            grand = row.toInt();
    }
    ASSERT_GT(grand, 9);
    std::set<std::pair<int, qint64>> sections;
    qint64 costs = 0;
    Money financed, open;
    for (const Row& row : rows) {
        // A section appears once for each account that finances it and repeats its costs each
        // time. Costs of 1000 in two rows of one ba_id are added once, because the second emplace
        // finds the pair already there.
        if (sections.emplace(row[abfrage.ba_id], row[abfrage.sum1].scaled()).second)
            costs += row[abfrage.sum1].scaled();
        financed += row[abfrage.btrg(1)] - row[abfrage.btrg(2)];
        // btrg(2) is deducted from btrg(1) for the financed amount, and btrg(3) from that for the
        // open one: 100, 20 and 30 give 80 financed and 50 open.
        open += row[abfrage.btrg(1)] - row[abfrage.btrg(2)] - row[abfrage.btrg(3)];
    }
    const QString g = QString::number(grand);
    EXPECT_EQ(centsIn(book.cell("K" + g)), costs);
    EXPECT_EQ(centsIn(book.cell("L" + g)), financed.scaled());
    EXPECT_EQ(centsIn(book.cell("N" + g)), open.scaled());
    // The total cannot be a plain SUM over the column, as that would count repeated costs again;
    // the cell holds the finished number.
    EXPECT_EQ(book.cell("N" + g).formula, "") << "plain numbers";
    EXPECT_TRUE(book.cell("N" + g).format.contains("##,###,##0.00 €;;"));
    EXPECT_TRUE(book.cell("A" + g).format.contains("FFBEBEBE"));
    EXPECT_EQ(book.cell("K" + QString::number(grand - 1)).value, "HSTK");
    EXPECT_TRUE(sheet.contains("Gesamtsummen zu Konto")
                || book.part("sharedStrings").contains("Gesamtsummen zu Konto"));
}

TEST_P(ExportTest, TypeSevenClosesAProfileOnlyInTheLatestYearOrAtTheEnd)
{
    const int definition = define(Auswertungstyp::FinanzierungskontenErweitert, "Jahre");
    // The fourth argument is the year here, as it goes to num1.
    addResult(1, "Landeskirche", "Baufonds", 2025, {100_eur});
    addResult(1, "Landeskirche", "Baufonds", 2026, {200_eur});
    addResult(2, "Landeskirche", "Denkmalfonds", 2025, {300_eur});
    addResult(3, "Gemeinde", "Eigenmittel", 2025, {400_eur});
    ASSERT_TRUE(awt7v01(inputFor(definition)));
    const Unpacked book(written("AWT7_Jahre.xlsx"));
    QStringList closed;
    int years = 0;
    // Walks column B from top to bottom, so the closed profiles are collected in the order of the
    // sheet.
    for (const QString& row : Unpacked::all("<c r=\"B(\\d+)\"", book.part("worksheets/sheet1"))) {
        if (book.cell("B" + row).value == "Gesamtsummen zu Konto")
            closed << book.cell("D" + row).value;
        // A year's closing has something in column A, which tells it apart from the grand total
        // with the same label.
        if (book.cell("B" + row).value == "Gesamtsummen" && book.cell("A" + row).value != "")
            ++years;
    }
    // Baufonds reaches 2026 and is closed there. Eigenmittel has only 2025 but is the last row.
    // Denkmalfonds has only 2025 and another profile after it, so it gets no closing.
    EXPECT_EQ(closed, (QStringList{"Baufonds", "Eigenmittel"}));
    // Each of the four rows is a year of its own profile and gets its own closing, also where the
    // profile itself gets none.
    EXPECT_EQ(years, 4);
}

} // namespace
} // namespace fondara

namespace fondara {
namespace {

TEST_P(ExportTest, TypeThreeListsTheSectionsWithRowTotalsAndColumnTotals)
{
    example::fill(*store, example::Size::Demo);
    const int definition = define(Auswertungstyp::Alphaliste, "Alpha");
    evaluate(definition);
    std::vector<Row> sections;
    // Rows with summe set are totals of the evaluation. Left in, they would be added to the
    // sections they already sum up, and the row numbers below would shift.
    for (const Row& row : local().rows(abfrage)) {
        if (!row[abfrage.summe])
            sections.push_back(row);
    }
    ASSERT_GT(sections.size(), 2u);
    const int groups = int(store->rows(db::vfmaglib, selection).size());
    Money whole;
    for (const Row& row : sections) {
        // The accounts may be more than the amount columns of a result row, so the loop stops at
        // 20.
        for (int n = 1; n <= std::min(groups, 20); ++n)
            whole += row[abfrage.btrg(n)];
    }

    ASSERT_TRUE(awt3v01(inputFor(definition)));
    {
        const Unpacked book(written("AWT3_Alpha.xlsx"));
        EXPECT_TRUE(book.part("workbook").contains("name=\"AWT3-Alphaliste 2024 - 2026\""));
        EXPECT_EQ(book.cell("C7").value, "Kirchengemeinde");
        EXPECT_EQ(book.cell("N7").value, "Gesamtsumme");
        EXPECT_EQ(book.cell("O7").value,
                  store->rows(db::vfmaglib, selection).front()[db::fmag.titel].trimmed());
        // Sections start in row 11 and the total follows without a gap: 30 sections fill rows 11
        // to 40, and the total stands in row 41.
        const QString total = QString::number(11 + int(sections.size()));
        EXPECT_EQ(book.cell("A" + total).value, "Total:");
        EXPECT_EQ(book.cell("G" + total).value, QString("%1 Baumassnahmen").arg(sections.size()));
        // The first account is in O, the fifteenth column. With six accounts the last one is in
        // column 14 + 6 = 20, so the range is O11:T11.
        EXPECT_EQ(book.cell("N11").formula, "SUM( O11:" + columnLetters(14 + groups) + "11 )");
        EXPECT_EQ(book.cell("N" + total).formula,
                  "SUM( N11:N" + QString::number(10 + int(sections.size())) + " )");
        EXPECT_EQ(centsIn(book.cell("N" + total)), whole.scaled());
        EXPECT_TRUE(book.cell("O11").format.contains("##,###,###.00 €;;"));
        EXPECT_TRUE(
            book.cell("O8").format.contains("<left style=\"medium\"><color rgb=\"FF0000FF\""));
    }

    // The second variant replaces the file under the same name. Its sections begin in row 9
    // instead of 11, and the row total moves from N to K.
    ASSERT_TRUE(awt3v02(inputFor(definition)));
    {
        const Unpacked book(written("AWT3_Alpha.xlsx"));
        const QDate approved = sections.front()[abfrage.datum1];
        // The date is expected as eight digits, for example 20250304 for 4 March 2025.
        EXPECT_EQ(book.cell("J9").value, approved.toString("yyyyMMdd"));
        EXPECT_EQ(book.cell("K7").value, "Gesamtsumme");
    }

    // Only the accounts with money get a column; the row totals cover those.
    ASSERT_TRUE(awt3v03(inputFor(definition)));
    const Unpacked booked(written("AWT3_Alpha.xlsx"));
    int shown = 0;
    for (int n = 1; n <= std::min(groups, 20); ++n) {
        Money sum;
        for (const Row& row : sections)
            sum += row[abfrage.btrg(n)];
        // An account counts as shown only when its sum over all sections is above zero, so one
        // whose amounts cancel out is not counted.
        shown += sum.isPositive() ? 1 : 0;
    }
    const QString total = QString::number(9 + int(sections.size()));
    // K is column 11 and the accounts follow from 12. With four shown, the last heading stands in
    // column 15 and column 16 must be empty.
    EXPECT_EQ(booked.cell(columnLetters(11 + shown) + "7").value.isEmpty(), false);
    EXPECT_EQ(booked.cell(columnLetters(12 + shown) + "7").value, "");
    // Leaving out accounts without money may not change the total, so it is compared with the same
    // sum as in the first variant.
    EXPECT_EQ(centsIn(booked.cell("K" + total)), whole.scaled());
    EXPECT_TRUE(booked.cell("K" + total).format.contains("FF0000FF"));
}

} // namespace
} // namespace fondara

namespace fondara {
namespace {

/// The names of the sheets, in the order in which they stand.
QStringList sheetsOf(const Unpacked& book)
{
    return Unpacked::all("<sheet name=\"(.*?)\"", book.part("workbook"));
}

TEST_P(ExportTest, TypeFourWritesASheetPerClerkWithTheLastFirst)
{
    example::fill(*store, example::Size::Demo);
    const int definition = define(Auswertungstyp::ProjektlisteDetails, "Je SB");
    evaluate(definition);
    const std::vector<Row> rows = local().rows(abfrage);
    ASSERT_FALSE(rows.empty());
    QStringList clerks;
    for (const Row& row : rows) {
        const QString clerk = row[abfrage.grptxt1].trimmed();
        // A new name is put in front whenever the clerk changes, so rows for A, A, B and C give C,
        // B, A. Only the front is compared, which relies on the rows of a clerk standing together.
        if (clerks.isEmpty() || clerks.front() != clerk)
            clerks.prepend(clerk);
    }

    ASSERT_TRUE(awt4v01(inputFor(definition)));
    const Unpacked book(written("AWT4_Je_SB.xlsx"));
    const QStringList sheets = sheetsOf(book);
    ASSERT_EQ(sheets.size(), clerks.size());
    EXPECT_EQ(book.cell("A9", 1).value, "Objekt:");
    EXPECT_EQ(book.cell("A10", 1).value, "Projekt:");
    EXPECT_EQ(book.cell("A11", 1).value, "Bauabschnitt:");
    EXPECT_EQ(book.cell("I11", 1).value, "HSTK");
    EXPECT_TRUE(book.cell("A9", 1).format.contains("FFB4B4B4"));

    // The last sheet written stands first; its clerk closing sums all of the clerk's rows.
    const QString last = rows.back()[abfrage.grptxt1];
    Money financed, paid, costs;
    for (const Row& row : rows) {
        if (row[abfrage.grptxt1] != last)
            continue;
        // In this type btrg(3) is what is deducted and btrg(2) is what has been paid, unlike type
        // 7, where btrg(2) is deducted.
        financed += row[abfrage.btrg(1)] - row[abfrage.btrg(3)];
        paid += row[abfrage.btrg(2)];
        costs += row[abfrage.sum1];
    }
    const QStringList labels = Unpacked::all("<c r=\"H(\\d+)\"", book.part("worksheets/sheet1"));
    // Cells stand in row order, so the last match in column H is the lowest one, the closing of
    // the clerk.
    const QString closing = labels.back();
    EXPECT_EQ(book.cell("H" + closing).value, "Gesamtsummen:");
    EXPECT_EQ(centsIn(book.cell("I" + closing)), costs.scaled());
    EXPECT_EQ(centsIn(book.cell("J" + closing)), financed.scaled());
    EXPECT_EQ(centsIn(book.cell("K" + closing)), paid.scaled());

    ASSERT_TRUE(awt4v02(inputFor(definition)));
    // This variant has a prefix of its own, AWT4S, so both workbooks exist side by side and book
    // stays valid for its file.
    const Unpacked sums(written("AWT4S_Je_SB.xlsx"));
    EXPECT_EQ(sheetsOf(sums).size(), clerks.size());
    EXPECT_EQ(sums.cell("B7").value, "HHJ");
    const QStringList totals = Unpacked::all("<c r=\"D(\\d+)\"", sums.part("worksheets/sheet1"));
    const QString clerkTotal = totals.back();
    EXPECT_EQ(sums.cell("D" + clerkTotal).value, "Gesamtsumme zu " + last.trimmed());
    EXPECT_EQ(centsIn(sums.cell("E" + clerkTotal)), financed.scaled());
    // G shows what is still to be paid: 100 financed and 30 paid give 70.
    EXPECT_EQ(centsIn(sums.cell("G" + clerkTotal)), (financed - paid).scaled());
    EXPECT_TRUE(sums.cell("B9").format.size() > 0);
    EXPECT_EQ(sums.cell("B9").value.toInt() > 2000, true) << "the year is a number";
}

TEST_P(ExportTest, TypeSixWritesASheetPerGroupAccountWithYearAndGroupClosings)
{
    example::fill(*store, example::Size::Demo);
    const int definition = define(Auswertungstyp::Finanzierungskonten, "Konten");
    ExportInput input = inputFor(definition);
    // The export needs the condition that evaluate returns; inputFor does not fill it in. The
    // query below uses the same filter, so both work on the same rows.
    input.accountFilter = evaluate(definition);
    std::vector<Row> rows;
    for (Row& row : store->rows(db::kplst1v, selection, input.accountFilter)) {
        // Rows without a positive fmag_id belong to no group account and are left out of the
        // expected values.
        if (row[db::kplst1v.fmag_id] > 0)
            rows.push_back(row);
    }
    ASSERT_FALSE(rows.empty());

    ASSERT_TRUE(awt6v01(input));
    const Unpacked book(written("AWT6_Konten.xlsx"));
    // The first sheet is the last group account.
    const Row& last = rows.back();
    const QString group = last[db::kplst1v.fmag].trimmed();
    // The name is cut to 30 characters before it is trimmed, in that order, so a blank left at the
    // cut disappears as well. Spreadsheets allow at most 31 characters in a sheet name.
    EXPECT_EQ(sheetsOf(book).front(), last[db::kplst1v.fmag].left(30).trimmed());
    EXPECT_TRUE(book.cell("A7").value.startsWith(group + " - "));
    Money reserved, approved;
    for (const Row& row : rows) {
        // Compared by key and not by name, since two group accounts could share a title.
        if (row[db::kplst1v.fmag_id] == last[db::kplst1v.fmag_id]) {
            reserved += row[db::hhj_fma.betrag2];
            approved += row[db::hhj_fma.betrag3];
        }
    }
    const QStringList labels = Unpacked::all("<c r=\"A(\\d+)\"", book.part("worksheets/sheet1"));
    const QString closing = labels.back();
    EXPECT_EQ(book.cell("A" + closing).value, "Summen zu Gruppenkonto " + group);
    EXPECT_EQ(centsIn(book.cell("J" + closing)), (reserved + approved).scaled());
    // The closing of the last year stands two rows above that of the account. The text is 24
    // characters long with its final blank, so the comparison stops before the year itself.
    EXPECT_EQ(book.cell("A" + QString::number(closing.toInt() - 2)).value.left(24),
              "Summen zu Haushaltsjahr ");
    EXPECT_TRUE(book.cell("A" + QString::number(closing.toInt() - 2)).format.contains("FF0000FF"));
    // The style table fills the coloured column too.
    EXPECT_TRUE(book.cell("J9").format.contains("FFB4B4B4"))
        << book.cell("J9").format.toStdString();
    EXPECT_TRUE(book.cell("J9").format.contains("FF0000FF"));
}

} // namespace
} // namespace fondara

namespace fondara {
namespace {

TEST_P(ExportTest, TypeOneSplitsAGroupAccountIntoTheProfilesWithMoney)
{
    int group = 0;
    std::vector<int> types;
    store->transaction([&] {
        // splitten marks the account as one to be broken down. Each ktoprofil row then ties it to
        // one type, and their titles together form the column headings.
        group = store->insert(
            db::fmag, {{db::fmag.titel, QString("Zz Zuweisung")}, {db::fmag.splitten, true}});
        for (const char* title : {"Aa Land", "Bb Bund", "Cc Kreis"}) {
            types.push_back(store->insert(db::fmae, {{db::fmae.titel, QString(title)}}));
            store->insert(db::ktoprofil,
                          {{db::ktoprofil.fmag_id, group}, {db::ktoprofil.fma_id, types.back()}});
        }
    });
    const int definition =
        define(Auswertungstyp::Kreuztabelle, "Split", Kriterium::Dekanat, Kriterium::Haushaltsjahr);
    // The amounts stay empty, because this variant takes the money from awt1ktodtls; the rows here
    // only supply the captions and the order of the blocks.
    addResult(1, "Dekanat Nord", "2025", 1, {});
    addResult(2, "Dekanat Süd", "2025", 1, {});
    addResult(0, "Summenbildung über alles!!!", "2025", 2, {}, true);
    // The table has to exist before the inserts that follow.
    local().createTable(db::awt1ktodtls);
    // Item refers to the first argument of addResult above. Aa Land gets 70 and 30, Cc Kreis gets
    // 25 for the first item only, and Bb Bund gets nothing.
    for (const auto& [item, type, amount] :
         {std::tuple{1, types[0], 70_eur}, {2, types[0], 30_eur}, {1, types[2], 25_eur}})
        local().insert(db::awt1ktodtls, {{db::awt1ktodtls.grp1, item},
                                         {db::awt1ktodtls.grp2, 0},
                                         {db::awt1ktodtls.fmag_id, group},
                                         {db::awt1ktodtls.fma_id, type},
                                         {db::awt1ktodtls.betrag, amount}});

    ASSERT_TRUE(awt1v03(inputFor(definition)));
    const Unpacked book(written("AWT1_Split.xlsx"));
    EXPECT_EQ(book.cell("E9").value, "Zz Zuweisung - Aa Land");
    // Bb Bund has no money, so Cc Kreis moves up into G, the pair of columns after E and F.
    EXPECT_EQ(book.cell("G9").value, "Zz Zuweisung - Cc Kreis");
    EXPECT_EQ(book.cell("I9").value, "") << "the profile without money has no column";
    EXPECT_TRUE(book.cell("E9").format.contains("<color rgb=\"FF0000FF\"/>"));
    // One row per block puts the items in rows 12 and 16 and the block over everything in rows 19
    // to 21.
    EXPECT_EQ(book.cell("E12").value, "70");
    EXPECT_EQ(book.cell("E16").value, "30");
    // The sum rows take each profile's amount over all criterion items.
    EXPECT_EQ(book.cell("I19").value, "Summenbildung über alles!!!");
    // No detail row has item 0, so this is worked out over the other items: 70 + 30 for Aa Land,
    // and 25 for Cc Kreis.
    EXPECT_EQ(book.cell("E20").value, "100");
    EXPECT_EQ(book.cell("G20").value, "25");
    EXPECT_EQ(book.cell("E21").formula, "SUM( E20:E20 )");
}

} // namespace
} // namespace fondara
