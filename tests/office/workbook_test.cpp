/*
 * Fills workbooks, saves them as xlsx and checks the XML inside. The fixture owns a temporary
 * folder, a target path in it and an empty workbook. A test sets cells and then calls save(),
 * which writes the file and unpacks it into the folder; only then do part() and stored() find
 * anything to search. The last test looks at saves that fail and at what they leave of an earlier
 * file.
 */
#include "office/workbook.h"
#include "support/engines.h"

#include <QProcess>
#include <QScopeGuard>
#include <QXmlStreamReader>

namespace fondara {
namespace {

class WorkbookTest : public testing::Test
{
protected:
    /// Saves the workbook and unpacks the file.
    void save()
    {
        // A failed ASSERT leaves only this helper; the calling test goes on and finds empty parts.
        ASSERT_TRUE(workbook.save(path));
        QProcess unzip;
        unzip.setWorkingDirectory(folder.path());
        unzip.start(CMAKE_PROGRAM, {"-E", "tar", "xf", path});
        ASSERT_TRUE(unzip.waitForFinished() && unzip.exitCode() == 0);
    }

    QString part(const QString& name) const
    {
        QFile file(folder.filePath("xl/" + name + ".xml"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    /// The first group of every match.
    static QStringList all(const QString& pattern, const QString& text)
    {
        QStringList found;
        for (const QRegularExpressionMatch& match : QRegularExpression(pattern).globalMatch(text))
            found << match.captured(1);
        return found;
    }

    /// What the first sheet holds inside the element of a cell.
    QString stored(const QString& address) const
    {
        // Excluding the slash keeps a self-closing cell element from matching; otherwise the lazy
        // group would run on and return the next cell's content. No match gives an empty string.
        return all("<c r=\"" + address + "\"[^>/]*>(.*?)</c>", part("worksheets/sheet1")).value(0);
    }

    // Must stay above path, which is initialised from it; it deletes the files when the fixture
    // goes.
    QTemporaryDir folder;
    QString path = folder.filePath("Liste.xlsx");
    Workbook workbook;
};

TEST(CellTest, ColumnsAreLetteredInRunsOfTwentySix)
{
    // Letters act as digits from 1 to 26 without a zero: 52 is 1 * 26 + 26, hence AZ, and 702 is
    // 26 * 26 + 26, hence ZZ.
    for (const auto& [number, letters] :
         {std::pair{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}}) {
        EXPECT_EQ(columnLetters(number), letters);
        EXPECT_EQ(Cell(letters, 1).column, number);
    }
}

TEST_F(WorkbookTest, FormulasAreStoredWithTheirResultsAndTextsStayTexts)
{
    Sheet& sheet = workbook.addSheet("2026");
    // Formulas are set before the cells they refer to, so their results have to be worked out
    // later than this call.
    sheet.setQuotient({"D", 12}, {"C", 12}, {"C", 14});
    sheet.setSum({"C", 14}, {{"C", 11}, {"C", 13}});
    sheet.set({"C", 11}, "=1+1");
    sheet.set({"C", 12}, 0.10_eur);
    sheet.set({"C", 13}, 0.30_eur);
    sheet.setQuotient({"E", 12}, {"C", 12}, {"Z", 1});
    sheet.setQuotient({"G", 12}, {"C", 12}, {"C", 13});
    sheet.set({"F", 1}, QDate(2026, 6, 15));
    sheet.set({"F", 2}, QDate());
    save();

    // The text in C11 adds nothing: 0.10 + 0.30 = 0.4, so D12 is 0.1 / 0.4 = 0.25. Z1 is not set
    // and divides as zero.
    EXPECT_EQ(stored("C14"), "<f>SUM( C11:C13 )</f><v>0.4</v>");
    EXPECT_EQ(stored("D12"), "<f>C12/C14</f><v>0.25</v>");
    EXPECT_EQ(stored("E12"), "<f>C12/Z1</f><v>#DIV/0!</v>");
    // A share holds what a spreadsheet divides, not a value rounded to some places.
    EXPECT_EQ(stored("G12"), "<f>C12/C13</f><v>" + QString::number(0.1 / 0.3, 'g', 16) + "</v>");
    // This 0 is an index into the shared strings, not a result.
    EXPECT_EQ(stored("C11"), "<v>0</v>");
    EXPECT_EQ(all("<t>(.*?)</t>", part("sharedStrings")), QStringList("=1+1"));
    // Dates are stored as days since 30 December 1899; a null date stores no value.
    EXPECT_EQ(stored("F1"), "<v>46188</v>");
    EXPECT_EQ(stored("F2"), "");
}

TEST_F(WorkbookTest, AStyleLeavesLinesAndNumberFormatAsTheyAre)
{
    Sheet& sheet = workbook.addSheet("Blatt");
    const Cell cell("B", 2);
    // Lines and number format come before setStyle(), so a style that replaced the whole cell
    // format would fail the test.
    sheet.lineBelow(cell, {Stroke::Medium, rgb::orange});
    sheet.lineLeftOf(cell, {Stroke::Dashed, rgb::blue});
    sheet.setNumberFormat(cell, "##,###,##0.00 €");
    sheet.setStyle(cell, {.size = 8, .bold = true, .fill = 0xbebebe});
    sheet.centre(cell);
    sheet.set(cell, 5);
    save();

    const QString styles = part("styles");
    for (const char* expected :
         {R"(<left style="dashed"><color rgb="FF0000FF"/>)",
          R"(<bottom style="medium"><color rgb="FFFF8000"/>)", R"(formatCode="##,###,##0.00 €")",
          R"(<b/><sz val="8"/><color rgb="FF000000"/><name val="Arial"/>)", "FFBEBEBE",
          R"(horizontal="center")"})
        EXPECT_TRUE(styles.contains(expected)) << expected;
}

TEST_F(WorkbookTest, ColumnsFitTheGivenRowsAndEveryNumber)
{
    Sheet& sheet = workbook.addSheet("Blatt");
    // The range is rows 7 to 9 of columns A and B: the heading in A2 must not widen A, while B8
    // counts.
    sheet.fitColumns({{"A", 7}, {"B", 9}});
    sheet.set({"A", 2}, "A heading that is far longer than all that stands below it");
    sheet.set({"A", 7}, "Ort");
    sheet.set({"B", 8}, "Kirchengemeinde Oberdorf");
    sheet.set({"C", 8}, "A text in a column that is not fitted");
    // Column D lies outside the range but is fitted because it holds a number, 15 characters long
    // once formatted.
    sheet.set({"D", 8}, 12'345'678.90_eur);
    sheet.setNumberFormat(Cell("D", 8), "##,###,##0.00 €");
    save();

    const QString xml = part("worksheets/sheet1");
    // An ASSERT, because the checks below index three widths.
    ASSERT_EQ(all("<col min=\"(\\d+)\"", xml), QStringList({"1", "2", "4"}));
    const QStringList widths = all("<col [^>]*width=\"(\\d+)", xml);
    EXPECT_LT(widths[0].toInt(), 8);
    EXPECT_GT(widths[1].toInt(), 22);
    EXPECT_GT(widths[2].toInt(), 13);
}

TEST_F(WorkbookTest, ARowGrowsForTheLinesOfItsWrappedTexts)
{
    Sheet& sheet = workbook.addSheet("Blatt");
    const CellStyle wrapped{.size = 8, .bold = true, .wrapped = true};
    sheet.set({"E", 9}, "Bauzuweisung - Gemeindehäuser");
    sheet.set({"F", 9}, "% bezogen auf Summe2");
    sheet.setStyle(CellRange::inRow(9, 5, 6), wrapped);
    sheet.set({"E", 10}, "Kirchen");
    sheet.setStyle(Cell("E", 10), wrapped);
    sheet.set({"E", 11}, "Bauzuweisung - Gemeindehäuser");          // not wrapped, so it runs over
    sheet.set({"F", 12}, "Denkmalpflegefondsmitteleinsatzplanung"); // wider than the column
    sheet.setStyle(Cell("F", 12), wrapped);
    save();

    const QString xml = part("worksheets/sheet1");
    // A row without an ht attribute yields an empty string and so 0, meaning the default height.
    const auto height = [&](int row) {
        return all(QString("<row r=\"%1\"[^>]* ht=\"([\\d.]+)\"").arg(row), xml)
            .value(0)
            .toDouble();
    };
    // Three or four lines of eight points in the default width, as the reader's font falls.
    EXPECT_GE(height(9), 3 * 8 * 1.2);
    EXPECT_LE(height(9), 4 * 8 * 1.4);
    EXPECT_EQ(height(10), 0) << "one line keeps the default height";
    EXPECT_EQ(height(11), 0);
    // The word has no space to break at, so it has to be split inside and fill two lines or more.
    EXPECT_GE(height(12), 2 * 8 * 1.2);
}

TEST_F(WorkbookTest, SheetsGetLegalUniqueNamesAndTheLatestStandsFirst)
{
    const QString longName(40, u'Ä');
    for (const QString& name : QStringList{"SB: ??", "", "'a/b'", longName, longName.toLower()})
        workbook.addSheet(name);
    save();
    // Names are limited to 31 characters and compared without regard to case. The lower-case name
    // is therefore cut to 27 letters to leave room for the four characters of " (2)". Forbidden
    // characters and the outer apostrophes become underscores.
    EXPECT_EQ(
        all("<sheet name=\"(.*?)\"", part("workbook")),
        QStringList({QString(27, u'ä') + " (2)", QString(31, u'Ä'), "_a_b_", "Tabelle", "SB_ __"}));
}

TEST_F(WorkbookTest, CharactersThatXmlCannotHoldAreReplacedAndEveryPartStaysReadable)
{
    // Half of a surrogate pair is no character and must be replaced, while the complete pair in
    // the last case must survive.
    const QChar lone = QChar::highSurrogate(0x1F600);
    const QString replaced(QChar::ReplacementCharacter);
    Sheet& sheet = workbook.addSheet(QString("Blatt") + QChar(0xFFFF));
    const std::vector<std::pair<QString, QString>> cases{
        {QString("A") + QChar(0xFFFE) + "B", "A" + replaced + "B"},
        {QString(QChar(0xFFFF)), replaced},
        {QString("x") + lone + "y", "x" + replaced + "y"},
        {QString("y") + lone, "y" + replaced},
        {QString("\x01\x1f\x0b"), replaced + replaced + replaced},
        {QString("Tab\tund\nZeile ") + QString::fromUcs4(U"\U0001F600"),
         QString("Tab\tund\nZeile ") + QString::fromUcs4(U"\U0001F600")},
    };
    int row = 0;
    for (const auto& [text, expected] : cases)
        sheet.set({"A", ++row}, text);
    sheet.set({"A", ++row}, "danach");
    save();

    for (const char* name : {"sharedStrings", "workbook", "worksheets/sheet1"}) {
        QXmlStreamReader reader(part(name));
        // atEnd() is also true after an error, so malformed XML ends the loop.
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << name << ": " << qPrintable(reader.errorString());
    }
    QStringList expected;
    for (const auto& [text, stored] : cases)
        expected << stored;
    expected << "danach";
    QStringList texts;
    QXmlStreamReader strings(part("sharedStrings"));
    while (!strings.atEnd()) {
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"t")
            texts << strings.readElementText();
    }
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(all("<sheet name=\"(.*?)\"", part("workbook")), QStringList("Blatt" + replaced));
}

TEST_F(WorkbookTest, AFailureIsReportedAndKeepsTheOldFile)
{
    save();
    const qint64 size = QFileInfo(path).size();
    EXPECT_FALSE(workbook.save(folder.filePath("missing/Liste.xlsx")));

    // An xlsx sheet ends at row 1,048,576, so this save has to fail and leave the earlier file at
    // its old size.
    workbook.addSheet("Blatt").set({"A", 2'000'000}, "beyond the last row");
    EXPECT_TRUE(workbook.save(path).message().startsWith("Fehler beim Speichern der Datei: "));
    EXPECT_EQ(QFileInfo(path).size(), size);

    // Without a folder of its own the writer does not start, and says only that.
    const QByteArray temp = qgetenv("TMPDIR");
    // Created before TMPDIR changes, so the old value returns however the test ends.
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", temp); });
    qputenv("TMPDIR", path.toUtf8()); // a file, so no folder can be made in it
    EXPECT_EQ(Workbook().save(path).message(), Workbook::notStarted);
    EXPECT_EQ(QFileInfo(path).size(), size);
}

} // namespace
} // namespace fondara
