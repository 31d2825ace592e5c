/*
 * Prints small sets of rows through report layouts and reads the PDF files back to compare what
 * stands on their pages; further tests call the word breaking, the expressions and the layout
 * files directly. In the fixture, fill puts rows into the cursor, grouped gives a layout that a
 * test may change, and printed writes it to bericht.pdf and returns one string a page. Tests that
 * measure words read that same file, so they must print first. Tests that build a ReportRun
 * themselves set rows and variables on data beforehand. Refusals arrive as a failed Result or
 * Outcome from reading, writing and printing, and as a LayoutError from parsing.
 */
#include "office/report/hyphenation.h"
#include "office/report/layout_file.h"
#include "office/report/output.h"
#include "store/cursor.h"
#include "store/row.h"
#include "support/pdf_text.h"
#include "support/report_rows.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fondara {
namespace {

using namespace report;

// Holds what one test prints from and a folder of its own for the files. The rows, the variables
// and the layout stay separate, so a test can change one of them and leave the others as they are.
class ReportTest : public testing::Test
{
protected:
    // The rows go in as they are listed, without sorting, so a test that groups by parish lists
    // the rows of a parish together. They share one date, which no test here looks at.
    void fill(const std::vector<std::tuple<QString, QString, Money>>& values)
    {
        std::vector<Row> rows;
        for (const auto& [gemeinde, titel, betrag] : values) {
            rows.push_back(postenRow(gemeinde, titel, betrag, QDate(2026, 12, 31)));
        }
        cursor.assign(std::move(rows));
    }

    /// A layout of one line per row, grouped by parish, with sums per parish and in all.
    Layout grouped()
    {
        Layout layout =
            defaultLayout("Posten", {{.name = "titel", .heading = "Titel", .width = 90},
                                     {.name = "betrag", .heading = "Betrag", .isAmount = true}});
        // The group is added before its bands are filled: the header and footer are looked up
        // below and dereferenced without a check, so they have to exist by then.
        layout.addGroup("gemeinde");
        layout.band(BandKind::GroupHeader)->elements = {
            {.kind = ElementKind::Field, .width = 90, .content = "\"Gemeinde \" + gemeinde"}};
        // The footer's sum stands at 92 mm, to the right of the 90 mm that the label may take, and
        // the number of rows follows at 130 mm. In the text of a page this reads as "Summe Altona
        // 1.235,01 2".
        layout.band(BandKind::GroupFooter)->elements = {
            {.kind = ElementKind::Field, .width = 90, .content = "\"Summe \" + gemeinde"},
            {.kind = ElementKind::Field,
             .x = 92,
             .width = 30,
             .content = "sum(betrag)",
             .align = Align::Right,
             .format = "99,999,999.99"},
            {.kind = ElementKind::Field, .x = 130, .width = 20, .content = "count()"}};
        return layout;
    }

    /// The text of the pages, one string a page.
    QStringList printed(const Layout& layout)
    {
        // The rows and variables are set anew with each call, so a test may call fill or change
        // the layout before printing and needs no other preparation.
        data.rows = &rows;
        data.set("pdDate", QDate(2026, 12, 29));
        data.set("pcDruckInfo", "Zusatz");
        ReportRun run(layout, data);
        const QString path = folder.filePath("bericht.pdf");
        const Result<int> pages = writePdf(run, path);
        EXPECT_TRUE(pages) << pages.message().toStdString();
        // A form feed parts the pages. Where one also closes the last page, the split leaves a
        // blank piece behind it, which is dropped so that the strings can be counted against the
        // pages written.
        QStringList pageTexts = pdfText(path).split('\f');
        if (pageTexts.size() > 1 && pageTexts.last().trimmed().isEmpty())
            pageTexts.removeLast();
        EXPECT_EQ(pageTexts.size(), *pages);
        return pageTexts;
    }

    // Turns line ends and runs of blanks into single blanks, so that an expected text may run
    // across columns and over several lines of the page.
    static QString squeezed(const QString& text) { return text.simplified(); }

    QTemporaryDir folder;
    // The order of these members matters: the cursor is built from the selection and the rows from
    // the cursor, and members are initialised in the order of their declaration.
    Selection selection;
    Cursor cursor{posten, "posten", nullptr, selection};
    CursorRows rows{cursor};
    // Starts without rows. A test that does not go through printed has to set them, along with
    // pdDate and pcDruckInfo, before its run.
    PrintData data;
};

TEST_F(ReportTest, GroupsBreakOnTheirExpressionAndSumToTheCent)
{
    fill({{"Altona", "Dach", 1'234.56_eur},
          {"Altona", "Fenster", 0.45_eur},
          {"Bergedorf", "Orgel", 99'999.99_eur},
          {"Bergedorf", "Turm", -10.01_eur},
          {"Bergedorf", "Heizung", 0.01_eur}});
    const QString page = squeezed(printed(grouped()).join(""));
    EXPECT_TRUE(page.contains("Posten 29.12.2026 Zusatz")) << page.toStdString();
    EXPECT_TRUE(page.contains("Gemeinde Altona Dach 1.234,56 Fenster 0,45 Summe Altona 1.235,01 2"))
        << page.toStdString();
    // The negative amount counts in the sum: 99.999,99 - 10,01 + 0,01 = 99.989,99 over three rows.
    // The sum and count start afresh here, or the two rows of Altona would be in them.
    EXPECT_TRUE(page.contains(
        "Gemeinde Bergedorf Orgel 99.999,99 Turm -10,01 Heizung 0,01 Summe Bergedorf 99.989,99 3"))
        << page.toStdString();
    // The grand total comes from the summary band that defaultLayout brings along: 1.235,01 +
    // 99.989,99 = 101.225,00.
    EXPECT_TRUE(page.contains("101.225,00")) << page.toStdString();
    EXPECT_TRUE(page.contains("Seite 1 von 1"));
}

TEST_F(ReportTest, LongListsRunOverPagesThatAreNumberedAndSummedOnce)
{
    std::vector<std::tuple<QString, QString, Money>> many;
    for (int i = 1; i <= 300; ++i)
        many.push_back({"Altona", QString("Posten %1").arg(i), 1.01_eur});
    fill(many);
    const QStringList pages = printed(grouped());
    // With several pages, at least one page lies between the first and the last, where a heading
    // could be missing or a sum could be printed too early.
    ASSERT_GT(pages.size(), 3);
    const QString count = QString::number(pages.size());
    EXPECT_TRUE(pages.first().contains("Seite 1 von " + count));
    EXPECT_TRUE(pages.last().contains("Seite " + count + " von " + count));
    const QString all = squeezed(pages.join(" "));
    // The blank and the amount after the number keep "Posten 1" from being found in "Posten 10". A
    // count of exactly one catches a row lost at a page's end as well as one repeated on the next
    // page.
    for (int i = 1; i <= 300; ++i)
        ASSERT_EQ(all.count(QString("Posten %1 1,01").arg(i)), 1) << i;
    // 300 rows of 1,01 make 303,00. A sum printed again on a further page would raise the count
    // above two.
    EXPECT_EQ(QString(pages.join("")).count("303,00"), 2) << "the group sum and the total";
    // The heading stands on every page, the title only on the first.
    for (const QString& page : pages)
        EXPECT_TRUE(page.contains("Titel")) << page.toStdString();
    EXPECT_EQ(pages.join("").count("Zusatz"), 1);
}

TEST_F(ReportTest, AGrowingTextFlowsOntoTheNextPageWithoutLosingALine)
{
    QStringList words;
    for (int i = 1; i <= 1500; ++i)
        words << QString("Wort%1").arg(i);
    fill({{"Altona", "Anfang", 1_eur},
          {"Altona", words.join(' '), 2_eur},
          {"Altona", "Ende", 3_eur}});
    Layout layout = grouped();
    // Without this the title would be held to one line, shrunk and cut at the column's edge, and
    // the words would not flow at all.
    layout.band(BandKind::Detail)->elements[0].grow = true;
    const QStringList pages = printed(layout);
    ASSERT_GE(pages.size(), 2);
    const QString all = squeezed(pages.join(" "));
    // The blank after the number keeps "Wort1" from being found in "Wort10", so a lost word cannot
    // hide behind a longer one.
    for (int i = 1; i <= 1500; ++i)
        ASSERT_TRUE(all.contains(QString("Wort%1 ").arg(i))) << i;
    // 1 + 2 + 3 = 6: the row that is spread over pages is counted once in the sum.
    EXPECT_TRUE(all.contains("Summe Altona 6,00"));
}

TEST_F(ReportTest, AGrowingTextThatIsNotPrintedTakesNoRoom)
{
    // Rows of two kinds under one detail band: the long text is printed only on the first.
    std::vector<std::tuple<QString, QString, Money>> rows{
        {"Altona", QString("Lang ").repeated(60), 1'000_eur}};
    for (int i = 1; i <= 25; ++i)
        rows.push_back(
            {"Altona", QString("Kurz%1 ").arg(i) + QString("Lang ").repeated(60), 1_eur});
    fill(rows);
    Layout layout = grouped();
    Element& title = layout.band(BandKind::Detail)->elements[0];
    title.grow = true;
    // The first row has 1.000 and shows its text; the 25 others have 1 and hide theirs, though
    // their texts are just as long.
    title.printWhen = "betrag > 100";
    const QStringList pages = printed(layout);
    // If the hidden texts were still measured, the 26 rows would need the height of 26 long texts
    // and run over the page.
    EXPECT_EQ(pages.size(), 1);
    EXPECT_EQ(squeezed(pages.join(" ")).count("Lang"), 60);
    // Hiding a field leaves the row in the sum: 1.000 + 25 times 1 = 1.025.
    EXPECT_TRUE(squeezed(pages.join(" ")).contains("Summe Altona 1.025,00"));
}

TEST_F(ReportTest, ARuleUnderHeadingsThatGrowMovesDownWithThem)
{
    fill({{"Altona", "Dach", 1_eur}});
    Layout layout = grouped();
    // A heading of three lines in a box of two, and the rule under the headings.
    Band& header = *layout.band(BandKind::PageHeader);
    // The box ends at 1 + 7.8 = 8.8 mm, just above the rule at 9.2 mm. A third line does not fit
    // in between, so it would run through the rule if the rule stayed where it is.
    header.height = 10;
    header.elements = {{.kind = ElementKind::Field,
                        .y = 1,
                        .width = 20,
                        .height = 7.8,
                        .content = "\"Orgel- und Glockenfonds der Gemeinde\"",
                        .font = {.size = 8, .bold = true},
                        .grow = true},
                       {.kind = ElementKind::Line, .y = 9.2, .width = 120, .height = 0}};
    data.rows = &rows;
    data.set("pdDate", QDate(2026, 12, 29));
    data.set("pcDruckInfo", "Zusatz");
    ReportRun run(layout, data);
    // The run is driven by hand here, as the test needs pixels and not a PDF file: first the pages
    // are counted, then the first one, number 0, is painted.
    run.countPages();
    constexpr double dotsPerMm = 8;
    // An A4 page at 8 dots a millimetre is 1680 by 2376 pixels. The image is told the same
    // resolution in dots per metre, 8000, so that what is painted by its millimetres lands at the
    // pixels tested below.
    QImage page(QSize(210, 297) * dotsPerMm, QImage::Format_Grayscale8);
    page.setDotsPerMeterX(dotsPerMm * 1000);
    page.setDotsPerMeterY(dotsPerMm * 1000);
    page.fill(Qt::white);
    QPainter painter(&page);
    run.paintPage(0, painter, page);
    painter.end();

    // The rule is the first row dark all along a stretch right of the heading.
    const double left = layout.page.marginLeft;
    // Takes x in millimetres and y in pixels. The threshold of 160 also accepts the grey that
    // smoothing leaves at the edge of a thin line.
    const auto isDark = [&](double xMm, int y) {
        return qGray(page.pixel(int(xMm * dotsPerMm), y)) < 160;
    };
    // Zero stands for "not found" and also keeps the loop going. The stretch from 40 to 100 mm
    // lies beyond the 20 mm heading and within the 120 mm rule; a line of text has gaps in it, so
    // the first row without a gap is the rule.
    int rule = 0;
    for (int y = 0; y < page.height() && rule == 0; ++y) {
        bool along = true;
        for (double x = left + 40; x < left + 100 && along; x += 0.5)
            along = isDark(x, y);
        if (along)
            rule = y;
    }
    ASSERT_GT(rule, 0);
    // Steps over the rule's own thickness, so that the check below starts on the first light row
    // under it.
    while (isDark(left + 50, rule))
        ++rule;
    // Below it, no letter of the heading, until the row.
    for (int y = rule; y < rule + int(1 * dotsPerMm); ++y) {
        for (double x = left; x < left + 20; x += 1 / dotsPerMm)
            ASSERT_FALSE(isDark(x, y)) << (y - rule) / dotsPerMm << " mm under the rule";
    }
}

TEST_F(ReportTest, LabelsFillTheirGridAcrossThenDown)
{
    // Five labels on a grid of two by two: four fill the first page and the fifth opens the
    // second. The amounts stay empty, as the label does not print them.
    fill({{"A", "eins", {}},
          {"B", "zwei", {}},
          {"C", "drei", {}},
          {"D", "vier", {}},
          {"E", "fünf", {}}});
    Layout layout;
    layout.kind = LayoutKind::Label;
    layout.labels = {.columns = 2, .rows = 2, .labelWidth = 90, .labelHeight = 30};
    // A layout built by hand, unlike one from defaultLayout, has not been given a detail band, so
    // it is asked for with ensureBand and not looked up with band.
    layout.ensureBand(BandKind::Detail).elements = {
        {.kind = ElementKind::Field, .width = 80, .content = "gemeinde + \" \" + titel"}};
    const QStringList pages = printed(layout);
    ASSERT_EQ(pages.size(), 2);
    // Read from the top, the first row of labels has A and B, the second C and D. Filling
    // downwards first would put A beside C.
    EXPECT_TRUE(squeezed(pages[0]).contains("A eins B zwei"));
    EXPECT_TRUE(squeezed(pages[0]).contains("C drei D vier"));
    EXPECT_TRUE(pages[1].contains("E fünf"));
}

/// A word of a page as the PDF holds it, in millimetres from the paper's top left edge: a text
/// cut off by clipping is still there in full.
struct PrintedWord
{
    QString text;
    double left;
    double right;
    double height; ///< grows with the size of its font
};

/// The words of the first page.
std::vector<PrintedWord> wordsWithEdges(const QString& pdf)
{
    // Runs pdftotext, which lists the words with the edges of their boxes, and picks them out with
    // a pattern. A reader that fails or takes longer than 30 seconds throws, since an empty list
    // would let the loops over the words pass without checking anything.
    QProcess reader;
    reader.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    if (!reader.waitForFinished(30'000) || reader.exitCode() != 0)
        throw std::runtime_error("pdftotext cannot read " + pdf.toStdString());
    const QString html = QString::fromUtf8(reader.readAllStandardOutput());
    // The captures are left, top, right and bottom, then the text. The text is kept as it stands
    // in the output, so a character written there as an entity is not turned back.
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PrintedWord> words;
    // PDF lengths are in points, 72 to the inch of 25.4 mm: the 595 points of an A4 page's width
    // become about 209.9 mm.
    constexpr double mmPerPoint = 25.4 / 72;
    for (const QRegularExpressionMatch& match : word.globalMatch(html)) {
        const auto at = [&](int n) { return match.captured(n).toDouble() * mmPerPoint; };
        // The height is the bottom edge less the top edge, as y is counted downwards from the top
        // of the page.
        words.push_back({match.captured(5), at(1), at(3), at(4) - at(2)});
    }
    return words;
}

TEST_F(ReportTest, AOneLineTextWiderThanItsColumnShrinksAndShowsWhereItIsCut)
{
    // A text a little too wide, one far too wide, and an amount whose leading digits a cut at
    // the left edge would lose.
    fill({{"Altona", "Orgel- und Glockenfonds", 1'234'567.89_eur},
          {"Altona", "Denkmalpflegefonds der Kirchengemeinde Altona und Ottensen", 1_eur}});
    Layout layout = grouped();
    Band& detail = *layout.band(BandKind::Detail);
    // The title's column runs from 0 to 30 mm and the amount's from 32 to 47 mm, both without
    // grow. The 2 mm between them let a word that leaves its column be noticed.
    detail.elements = {
        {.kind = ElementKind::Field, .width = 30, .content = "titel"},
        {.kind = ElementKind::Field,
         .x = 32,
         .width = 15,
         .content = "betrag",
         .align = Align::Right,
         .format = "99,999,999.99"},
    };
    const QStringList pages = printed(layout);
    ASSERT_EQ(pages.size(), 1);
    const QString page = squeezed(pages.front());
    // The title that is a little too wide and the long amount shrink until they stand there in
    // full; the far too wide title below ends in an ellipsis instead.
    EXPECT_TRUE(page.contains("Orgel- und Glockenfonds 1.234.567,89")) << qPrintable(page);
    EXPECT_TRUE(page.contains("Denkmalpflegefonds der")) << qPrintable(page);
    EXPECT_TRUE(page.contains("…")) << qPrintable(page);
    EXPECT_FALSE(page.contains("Ottensen")) << qPrintable(page);

    // Every word of a row stands inside its column.
    const double left = layout.page.marginLeft;
    for (const auto& [text, from, to, height] : wordsWithEdges(folder.filePath("bericht.pdf"))) {
        // The edges alone do not tell which band a word belongs to, so the words of the two titles
        // are known by name. The word that was cut may be a mere part of one and is known by its
        // ellipsis. "Altona" is left out, as it also stands in the group's header and footer.
        const bool isTitle =
            QString("Orgel- und Glockenfonds Denkmalpflegefonds der Kirchengemeinde "
                    "Ottensen")
                .split(' ')
                .contains(text)
            || text.endsWith("…");
        // This is the row's amount alone: with the second row's 1,00 added, the sums read
        // 1.234.568,89. The 0.2 mm allow for rounding in the measured edges.
        if (text == "1.234.567,89") {
            EXPECT_GE(from, left + 32 - 0.2);
            EXPECT_LE(to, left + 47 + 0.2);
        } else if (isTitle && from < left + 31) {
            EXPECT_LE(to, left + 30 + 0.2) << qPrintable(text);
        }
    }
}

TEST_F(ReportTest, ABoxOfSeveralLinesKeepsTheLinesOfItsTextAndItsHeight)
{
    // An address as a clerk types it, with the line ends of every kind; room for three lines.
    fill({{"Altona", "Kirchengemeinde Altona\rPfarramt\r\nKirchweg 6\n22767 Hamburg", 1_eur}});
    Layout layout = grouped();
    Band& detail = *layout.band(BandKind::Detail);
    detail.height = 18;
    // The box is not allowed to grow, so its 16 mm are the limit, and a line that does not fit is
    // left out whole.
    detail.elements = {{.kind = ElementKind::Field,
                        .width = 80,
                        .height = 16,
                        .content = "titel",
                        .font = {.size = 10}}};
    const QStringList pages = printed(layout);
    ASSERT_EQ(pages.size(), 1);
    QStringList lines;
    for (const QString& line : pages.front().split('\n'))
        lines << line.simplified();
    for (const char* line : {"Kirchengemeinde Altona", "Pfarramt", "Kirchweg 6"})
        EXPECT_TRUE(lines.contains(line)) << line << "\n" << qPrintable(pages.front());
    EXPECT_FALSE(pages.front().contains("22767")) << "the fourth line finds no room";
}

TEST_F(ReportTest, AHeadingKeepsItsFontAndTakesFurtherLinesBreakingWordsBetweenTheirParts)
{
    // A column heading, a section's name and a cell, each wider than its one line.
    fill({{"Kirchengemeinde Altona-Ottensen und Bahrenfeld", "Dach", 1_eur}});
    Layout layout = grouped();
    Band& header = *layout.band(BandKind::PageHeader);
    // The first heading is too wide for its 19 mm. "Titel" has the same font and fits on one line,
    // so its height serves below as the measure of text that was not shrunk.
    header.elements = {{.kind = ElementKind::Text,
                        .width = 19,
                        .height = 4,
                        .content = "Kosten der Außenanlagen",
                        .font = {.size = 9, .bold = true}},
                       {.kind = ElementKind::Text,
                        .x = 40,
                        .width = 30,
                        .height = 4,
                        .content = "Titel",
                        .font = {.size = 9, .bold = true}},
                       {.kind = ElementKind::Line, .y = 4.5, .width = 120, .height = 0}};
    // At 45 mm the section's name needs further lines, while the cell in the detail band gets 12
    // mm for one long word. The first is to wrap and the second to shrink, though neither of them
    // sets grow.
    layout.band(BandKind::GroupHeader)->elements[0].width = 45;
    layout.band(BandKind::Detail)->elements[0] = {
        .kind = ElementKind::Field, .width = 12, .content = "\"Grundstücksangelegenheiten\""};
    const QStringList pages = printed(layout);
    ASSERT_EQ(pages.size(), 1);
    const QString page = squeezed(pages.front());
    // Broken where the word may break, whichever of those places fits.
    const QStringList places = {"Au- ßenanlagen", "Außen- anlagen", "Außenan- lagen",
                                "Außenanla- gen"};
    // "Titel" stands beside the first line of the broken heading, so in the text it comes between
    // that line and the next. It is taken out to make the heading read on without a gap.
    const QString heading = QString(page).remove("Titel ");
    EXPECT_TRUE(std::ranges::any_of(places, [&](const QString& place) {
        return heading.contains("Kosten der " + place);
    })) << qPrintable(page);
    EXPECT_TRUE(page.contains("Gemeinde Kirchengemeinde Altona-Ottensen und Bahrenfeld"))
        << qPrintable(page);
    EXPECT_TRUE(page.contains("…")) << "the cell still shrinks: " << qPrintable(page);

    const std::vector<PrintedWord> words = wordsWithEdges(folder.filePath("bericht.pdf"));
    // A word that is not on the page has height 0. Two missing words would therefore compare as
    // equal, which is why "Titel" is first required to be higher than 0.
    const auto heightOf = [&](const QString& text) {
        const auto found = std::ranges::find(words, text, &PrintedWord::text);
        return found == words.end() ? 0 : found->height;
    };
    ASSERT_GT(heightOf("Titel"), 0);
    EXPECT_NEAR(heightOf("Kosten"), heightOf("Titel"), 0.05);
    // These are the first and the last word of the section's name, so a name shrunk only on its
    // further lines is noticed too.
    EXPECT_NEAR(heightOf("Bahrenfeld"), heightOf("Gemeinde"), 0.05);
    // Joins the possible breaks into one list of words, parts with their hyphens included, as the
    // place of the break is left open. The left edge then limits the check to the heading's own
    // column.
    const QStringList headingWords = ("Kosten der " + places.join(' ')).split(' ');
    for (const auto& [text, left, right, height] : words) {
        if (headingWords.contains(text) && left < layout.page.marginLeft + 19) {
            EXPECT_NEAR(height, heightOf("Titel"), 0.05) << qPrintable(text);
            EXPECT_LE(right, layout.page.marginLeft + 19 + 0.2) << qPrintable(text);
        }
    }
}

TEST(ReportWordBreaks, HardWordsBreakBetweenTheirSyllablesAndTheirParts)
{
    const std::pair<const char*, const char*> cases[] = {
        // A compound whose second part begins with a vowel breaks where its parts meet.
        {"Außenanlagen", "Au-ßen-an-la-gen"},
        {"Bauabschnitt", "Bau-ab-schnitt"},
        {"Gemeindeanteil", "Ge-mein-de-an-teil"},
        {"Heizungsanlage", "Hei-zungs-an-la-ge"},
        {"Orgelüberholung", "Or-gel-über-ho-lung"},
        {"Grundstückseigentümer", "Grund-stücks-ei-gen-tü-mer"},
        {"Brückeneinsturz", "Brü-cken-ein-sturz"},
        {"Schlossanlage", "Schloss-an-la-ge"},
        {"Wasseranschluss", "Was-ser-an-schluss"},
        {"Orgelumbau", "Or-gel-um-bau"},
        {"Zuschussantrag", "Zu-schuss-an-trag"},
        {"Baukörperinfo", "Bau-kör-per-in-fo"},
        {"Briefanschrift", "Brief-an-schrift"},
        {"Überschussabbauliste", "Über-schuss-ab-bau-lis-te"},
        {"Vorschlagssumme", "Vor-schlags-sum-me"},
        {"Pfarrerwechsel", "Pfar-rer-wech-sel"},
        {"Systemlaufwerkes", "Sys-tem-lauf-wer-kes"},
        // "ck" begins a syllable, "ss" parts between two, "ß" stays whole.
        {"Glockenfonds", "Glo-cken-fonds"},
        {"Backsteinmauer", "Back-stein-mau-er"},
        {"Wasserschaden", "Was-ser-scha-den"},
        {"Abschlusszahlung", "Ab-schluss-zah-lung"},
        {"Messeinrichtung", "Mess-ein-rich-tung"},
        {"Straßenbeleuchtung", "Stra-ßen-be-leuch-tung"},
        {"Fußbodenerneuerung", "Fuß-bo-den-er-neue-rung"},
        {"Kirchturmuhr", "Kirch-turm-uhr"},
        // Digits, hyphens and points keep their places and part the word.
        {"Orgel-Gehäuse", "Or-gel-Ge-häu-se"},
        {"DIN277-Flächen", "DIN277-Flä-chen"},
        {"2.Bauabschnitt", "2.Bau-ab-schnitt"},
        {"DE12500105170648489890", "DE12500105170648489890"},
        {"Kat.A:", "Kat.A:"},
        {"Ei", "Ei"},
        // A run of letters longer than any word stays whole, however long it is.
        {"Kirchturmspitzenrestaurierungsarbeitenausschreibungsunterlagenversandkostenpauschale",
         "Kirchturmspitzenrestaurierungsarbeitenausschreibungsunterlagenversandkostenpauschale"},
    };
    for (const auto& [word, broken] : cases) {
        // The breaks are soft hyphens, U+00AD, set into the word: "Orgelumbau" comes back with
        // three of them, as "Or-gel-um-bau" shows.
        const QString result = report::withSyllableBreaks(word);
        // Without the soft hyphens the word must be what it was. The next check cannot tell this
        // alone, as a hyphen already in the word, as in "Orgel-Gehäuse", looks there like a break.
        EXPECT_EQ(QString(result).remove(QChar(0x00AD)).toStdString(), word);
        EXPECT_EQ(QString(result).replace(QChar(0x00AD), '-').toStdString(), broken);
    }
}

TEST(ReportWordBreaks, AddressesAndPartsWithDigitsBreakOnlyAfterAPointOrAtWithoutAHyphen)
{
    // "|" marks where the word may break without a hyphen, "~" where it may not break.
    const std::pair<const char*, const char*> cases[] = {
        {"bauabteilung@kirchenverwaltung.de", "bauabteilung@|kirchenverwaltung.|de"},
        {"bau@kirche-nordelbien.de", "bau@|kirche-~nordelbien.|de"},
        {"https://www.kirchenverwaltung.de/glockenstuhl",
         "https:/~/~www.|kirchenverwaltung.|de/~glockenstuhl"},
        {"Rechnung_Glockenstuhlerneuerung.pdf", "Rechnung_Glockenstuhlerneuerung.|pdf"},
        {"Kirchturmeingang2026", "Kirchturmeingang2026"},
        {"Kto.4711Glockenstuhlerneuerung", "Kto.4711Glockenstuhlerneuerung"},
    };
    for (const auto& [word, broken] : cases) {
        const QString result = report::withSyllableBreaks(word);
        // A hyphen added at the end of a line would be read as part of the address or file name,
        // so there must be no soft hyphen at all.
        EXPECT_FALSE(result.contains(QChar(0x00AD))) << word;
        // The marks stand for two invisible characters: "|" for the zero width space U+200B, which
        // allows a break, and "~" for the word joiner U+2060, which forbids one, as after the
        // hyphen in "kirche-nordelbien".
        EXPECT_EQ(
            QString(result).replace(QChar(0x200B), '|').replace(QChar(0x2060), '~').toStdString(),
            broken);
    }
}

/// A clerk finds what he searches for in the PDF file: letters, not ligatures, and an address
/// too wide for its column broken after its "@", without a hyphen.
TEST_F(ReportTest, PrintedTextsAreFoundAsTheyAreWritten)
{
    const QString address = "bauabteilung@kirche-nordelbien.de";
    fill({{"Altona", "Denkmalpflegefonds Schiff Auffahrt Pflegeauflagen", 1_eur},
          {"Altona", address, 2_eur}});
    Layout layout = grouped();
    // At 42 mm the address has to break. With grow set it goes on in a second line and is not
    // shrunk to fit the first.
    layout.band(BandKind::Detail)->elements[0].width = 42;
    layout.band(BandKind::Detail)->elements[0].grow = true;
    const QString page = printed(layout).join(' ');
    // These words hold "fl", "ff" and "fi"-like pairs that fonts tend to draw as one sign; a sign
    // of that sort in the PDF would keep the plain letters from being found.
    for (const char* word : {"Denkmalpflegefonds", "Schiff", "Auffahrt", "Pflegeauflagen"})
        EXPECT_TRUE(page.contains(word)) << word << ": " << qPrintable(page);
    const QStringList lines = page.split('\n');
    const auto first = std::ranges::find_if(
        lines, [](const QString& line) { return line.contains("bauabteilung"); });
    ASSERT_NE(first, lines.end()) << qPrintable(page);
    // The amount stands on the address's first line and the rest of the address is alone on the
    // second. The "@" stays at the end of the first line, with no hyphen after it.
    EXPECT_EQ(first->simplified().toStdString(), "bauabteilung@ 2,00");
    EXPECT_EQ((first + 1)->simplified().toStdString(), "kirche-nordelbien.de");
}

TEST_F(ReportTest, AnAmountTooLargeForMoneyStopsTheRunWithTheExpressionAndWritesNothing)
{
    fill({{"Altona", "Dach", 4'000'000.00_eur}});
    const QString path = folder.filePath("bericht.pdf");
    data.rows = &rows;
    data.set("pdDate", QDate(2026, 12, 29));
    data.set("pcDruckInfo", "Zusatz");
    // Where the expression stands decides when it is met: while the pages are laid out, in a
    // sum, or, with the page count that is known once all are laid out, only while they are
    // painted.
    const std::pair<const char*, bool> cases[] = {
        {"9999999*9999999*9999999", false},       {"betrag * betrag", false},
        {"sum(betrag * betrag)", false},          {"betrag * betrag", true},
        {"pageCount * 9999999 * 9999999", false},
    };
    // The failing field is added to the detail band of a fresh layout, so that it is met with the
    // single row and the cases do not mix.
    for (const auto& [expression, grows] : cases) {
        Layout layout = grouped();
        layout.band(BandKind::Detail)
            ->elements.push_back({.kind = ElementKind::Field,
                                  .x = 150,
                                  .width = 20,
                                  .content = expression,
                                  .grow = grows});
        // The message quotes the field's whole expression, the sum included in "sum(betrag *
        // betrag)", and not just the product that grew too large.
        const QString expected =
            QString("Fehler im Ausdruck »%1«: Der Betrag ist zu groß.").arg(expression);
        {
            ReportRun run(layout, data);
            const Result<int> written = writePdf(run, path);
            ASSERT_FALSE(written) << expression;
            EXPECT_EQ(written.message(), expected);
            // The cases share one path, so the file must be absent after each of them. For the
            // expression with pageCount this means that a file already begun is gone as well.
            EXPECT_FALSE(QFile::exists(path)) << expression;
        }
        // The same layout and data go through print with a run of their own, which has to end in
        // the same message as writing the PDF.
        ReportRun run(layout, data);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath("gedruckt.pdf"));
        const Result<int> printed = print(run, printer);
        ASSERT_FALSE(printed) << expression;
        EXPECT_EQ(printed.message(), expected);
    }
}

// Serves both halves of an expression: as Names it tells the parser which names exist, as Scope it
// gives their values. It knows the field betrag, always 1.234,56, and the variable pdDate, so the
// results can be worked out by hand.
class Fixed : public Names, public Scope
{
public:
    // The number of a column is 0 or above; -1 says that there is no such field, which the parser
    // reports as an unknown one.
    int column(const QString& name) const override { return name == "betrag" ? 0 : -1; }
    bool isVariable(const QString& name) const override { return name == "pdDate"; }
    bool isOther(const QString&, const QString&) const override { return false; }
    Value field(int) const override { return 1'234.56_eur; }
    Value variable(const QString&) const override { return QDate(2026, 12, 31); }
    Value other(const QString&, const QString&) const override { return {}; }
    // There are no rows to add up, so a sum has no value here. Tests on this class can count the
    // aggregates of an expression but not check their results.
    Value total(int) const override { return {}; }
};

TEST(ReportExpression, KeepsMoneyExactAndShowsItTheGermanWay)
{
    const Fixed fixed;
    // Amounts round to the cent: 1.234,56 * 0.19 = 234,5664 is shown as 234,57. Equal operators
    // work from the left, so 10 - 2 - 3 is 5 and not 11. "and" binds before "or": "true or false
    // and false" is Ja, where reading strictly from the left would give Nein. 2147483647 + 1 goes
    // past a 32-bit integer and must not wrap round.
    const std::pair<const char*, const char*> cases[] = {
        {"betrag", "1.234,56"},
        {"betrag * 3", "3.703,68"},
        {"betrag / 3", "411,52"},
        {"betrag * 0.19", "234,57"},
        {"betrag - 1234.56", "0,00"},
        {"-betrag + 0.01", "-1.234,55"},
        {"betrag / 0", ""},
        {"\"Summe: \" + betrag", "Summe: 1.234,56"},
        {"iif(betrag > 1000, 'groß', 'klein')", "groß"},
        {"betrag >= 1234.56 and not betrag <> 1234.56", "Ja"},
        {"format(betrag, '999,999,999')", "1.235"},
        {"year(pdDate) + 1", "2027"},
        {"pdDate + 1", "01.01.2027"},
        {"left(upper('straße'), 4) + len('abc')", "STRA3"},
        {"7 / 2", "3,5"},
        {"2147483647 + 1", "2.147.483.648"},
        {"10 - 2 - 3", "5"},
        {"100 / 10 / 4", "2,5"},
        {"2 * 3 + 4 * 5 - 6 / 3", "24"},
        {"(1 + 2) * 3 - (4 - 5)", "10"},
        {"-2 * -3", "6"},
        {"false and true or true", "Ja"},
        {"true or false and false", "Ja"},
        {"not true or not false and true", "Ja"},
        {"(1 = 1) and (2 > 1) and not (3 < 2)", "Ja"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(formatValue(Expression(text, fixed).evaluate(fixed), {}), shown) << text;
}

TEST(ReportExpression, RefusesWhatItCannotReadWithTheFault)
{
    const Fixed fixed;
    const std::pair<const char*, const char*> cases[] = {
        {"betrg", "unbekanntes Feld betrg"},
        {"betrag +", "unvollständig"},
        {"(betrag", "\")\" fehlt"},
        {"'offen", "Anführungszeichen"},
        {"sum(sum(betrag))", "Summe in einer Summe"},
        {"system('rm')", "unbekannte Funktion system"},
        {"iif(betrag)", "falsche Zahl von Argumenten"},
        {"betrag ; 1", "unerwartetes Zeichen"},
        {"other.feld", "unbekanntes Feld other.feld"},
    };
    // The fault has to show while the expression is being read, as evaluate is not called here. An
    // expression that is accepted reaches ADD_FAILURE, and the loop goes on with the next one.
    for (const auto& [text, fault] : cases) {
        try {
            Expression(text, fixed);
            ADD_FAILURE() << text;
        } catch (const LayoutError& error) {
            EXPECT_TRUE(QString(error.what()).contains(fault)) << text << ": " << error.what();
        }
    }
    // Each kind of nesting is bounded, so that reading and evaluating keep to a small stack.
    for (const char* opening : {"(", "not ", "-", "abs(", "iif(true, 1, "}) {
        try {
            // The brackets are not closed, so an answer that names the depth shows that reading
            // stopped on the way in and did not first go down 10,000 levels to find a bracket
            // missing.
            Expression(QString(opening).repeated(10'000) + "1", fixed);
            ADD_FAILURE() << opening;
        } catch (const LayoutError& error) {
            EXPECT_TRUE(QString(error.what()).contains("zu tief verschachtelt")) << opening;
        }
    }
}

/// "1 + 1 + …" of `terms` ones.
QString chain(const char* term, const char* joint, int terms)
{
    // The joint goes between the terms and not after the last: three ones with " + " give "1 + 1 +
    // 1".
    QStringList parts;
    for (int n = 0; n < terms; ++n)
        parts << term;
    return parts.join(joint);
}

TEST(ReportExpression, AChainOfTwentyThousandTermsIsReadEvaluatedAndFreed)
{
    const Fixed fixed;
    constexpr int terms = 20'000;
    // The expected values follow from the number of terms. Thirty twos make 2 to the power of 30,
    // or 1073741824. In the chain of differences the first amount is positive and 19,999 are taken
    // off, which leaves -19,998 * 1.234,56 = -24.688.730,88. The last number counts the
    // aggregates: one sum around a long chain is 1, a chain of count() has 20,000.
    const std::tuple<QString, const char*, int> cases[] = {
        {chain("1", " + ", terms), "20000", 0},
        {chain("2", "*", 30) + "*" + chain("1", " * ", terms), "1073741824", 0},
        {chain("betrag", "-", terms), "-24.688.730,88", 0},
        {chain("true", " and ", terms), "Ja", 0},
        {chain("false", " or ", terms) + " or true", "Ja", 0},
        {chain("false", " OR ", terms), "Nein", 0},
        {"sum(" + chain("betrag", "+", terms) + ")", "", 1},
        {chain("count()", "+", terms), "", terms},
        {"(" + chain("(1 + 1)", " + ", terms) + ") * 2", "80000", 0},
    };
    // On the stack that Windows gives a program's main thread.
    std::unique_ptr<QThread> reader(QThread::create([&] {
        for (const auto& [text, shown, aggregates] : cases) {
            // The expression lives for one turn of the loop, so it is freed on this thread too.
            // Freeing a long chain level by level could use up the stack just as reading it could.
            const Expression expression(text, fixed);
            EXPECT_EQ(expression.aggregateCount(), aggregates) << text.left(40).toStdString();
            // Fixed has no values for sums and counts, so expressions with aggregates are read and
            // freed but not evaluated.
            if (aggregates == 0) {
                EXPECT_EQ(formatValue(expression.evaluate(fixed), {}), shown)
                    << text.left(40).toStdString();
            }
        }
    }));
    // 1 << 20 bytes are 1 MiB. The size has to be set before start, as it has no effect on a
    // thread that is already running.
    reader->setStackSize(1 << 20);
    reader->start();
    // The thread's function refers to variables of this test, so the test must not end before the
    // thread does.
    reader->wait();
}

TEST(ReportFile, KeepsEveryPropertyAndRefusesWhatIsNoLayout)
{
    // The title's column of 200 mm and the amount beside it do not fit across an upright A4 page,
    // which is why the layout is expected to be landscape below.
    Layout layout =
        defaultLayout("Liste", {{.name = "titel", .heading = "Titel", .width = 200},
                                {.name = "betrag", .heading = "Betrag", .isAmount = true}});
    layout.addGroup("gemeinde");
    layout.groups[0].reprintHeader = true;
    layout.printer = "Drucker 2";
    layout.band(BandKind::Detail)->elements[0].font = {
        .family = "Noto Serif", .size = 11.5, .italic = true};
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    layout.band(BandKind::Title)
        ->elements.push_back(
            {.kind = ElementKind::Picture, .width = 20, .height = 15, .picture = picture});
    // Goes once through the XML text and back, without a file in between.
    const Layout read = fromXml(toXml(layout));
    EXPECT_TRUE(read.page.landscape);
    EXPECT_EQ(read.band(BandKind::Title)->elements.back().picture.pixelColor(1, 1),
              QColor(Qt::red));
    // The picture was checked by one of its pixels. It is now cleared on both sides, so that the
    // comparison covers the other properties, among them the group, the printer and the font.
    layout.band(BandKind::Title)->elements.back().picture = {};
    Layout comparable = read;
    comparable.band(BandKind::Title)->elements.back().picture = {};
    EXPECT_EQ(comparable, layout);

    // Besides unknown kinds, a group that does not exist and values out of range, the list has
    // numbers that are not finite. These need a check of their own: a comparison with NaN is
    // false, so a test such as "height < 0" would let it through.
    for (const char* broken :
         {"", "<html/>", "<report><band kind=\"nirgends\"/></report>",
          "<report><band kind=\"groupHeader\" group=\"3\"/></report>",
          "<report><band kind=\"detail\" height=\"-4\"/></report>", "<report version=\"9\"/>",
          "<report><band kind=\"detail\" height=\"nan\"/></report>",
          "<report><page top=\"inf\"/></report>",
          "<report><band kind=\"detail\"><field x=\"-nan\"/></band></report>",
          "<report><band kind=\"detail\"><text size=\"NaN\"/></band></report>",
          "<report><band kind=\"detail\"><field size=\"201\">1</field></band></report>"})
        EXPECT_THROW(fromXml(broken), LayoutError) << broken;
}

TEST(ReportFile, WhatNoLayoutCanHoldIsRefusedWithoutBeingRead)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("riesig.FRX");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<report><!--");
    // 11 << 20 bytes are 11,534,336, above 10 MB whichever way a megabyte is counted. They stand
    // in a comment of otherwise well-formed XML, so the size is the only ground for the refusal.
    file.write(QByteArray(11 << 20, 'x'));
    file.write("--></report>");
    // Closing writes out what is still buffered, so that the reader sees the full size.
    file.close();
    const Result<Layout> read = readLayout(path);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.message(),
              path
                  + ": Das Berichtslayout ist größer als 10 MB und kann kein Berichtslayout sein.");
    // A named pipe would keep the reader waiting for ever.
    const QString pipe = folder.filePath("Rohr.FRX");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(readLayout(pipe).message(),
              "Das Berichtslayout " + pipe
                  + " ist keine gewöhnliche Datei und wird nicht gelesen.");

    // Bands count as elements along with what they hold: one band with 10,000 lines makes 10,001,
    // as many as 10,001 empty bands. Groups have a limit of their own.
    const std::pair<QByteArray, const char*> crowds[] = {
        {"<band kind=\"detail\">" + QByteArray("<line/>").repeated(10'000) + "</band>",
         "Das Berichtslayout hat mehr als 10.000 Elemente."},
        {QByteArray("<band kind=\"detail\"/>").repeated(10'001),
         "Das Berichtslayout hat mehr als 10.000 Elemente."},
        {QByteArray("<group expression=\"titel\"/>").repeated(51),
         "Das Berichtslayout hat mehr als 50 Gruppen."},
    };
    for (const auto& [crowd, refusal] : crowds) {
        try {
            fromXml("<report>" + crowd + "</report>");
            ADD_FAILURE() << refusal;
        } catch (const LayoutError& error) {
            EXPECT_STREQ(error.what(), refusal);
        }
    }
    // As many as may be are taken.
    EXPECT_EQ(fromXml("<report>" + QByteArray("<group expression=\"titel\"/>").repeated(50)
                      + "<band kind=\"detail\">" + QByteArray("<line/>").repeated(9'999)
                      + "</band></report>")
                  .groups.size(),
              50u);
}

TEST(ReportFile, IsFoundInAnyLetterCaseAndNeverOutsideItsFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(writeLayout(defaultLayout("A", {}), folder.filePath("Projekte.FRX")));
    // The answer carries the name as it is spelled on the disk, not as it was asked for, so it can
    // be opened where file names are case-sensitive.
    EXPECT_EQ(findLayoutFile(folder.path(), "PROJEKTE.frx"), folder.filePath("Projekte.FRX"));
    EXPECT_EQ(findLayoutFile(folder.path(), "fehlt.FRX"), "");
    // Refused are both kinds of slash, a colon as in a drive letter, names of blanks and the
    // parent folder, as each of them could lead to something other than a file in the folder.
    for (const char* name : {"../Projekte.FRX", "/etc/passwd", "a\\b.FRX", "", " ", "..", "x:y"})
        EXPECT_FALSE(isPlainFileName(name)) << name;
    EXPECT_TRUE(isPlainFileName("Bau 2026 (neu).FRX"));

    // A file that is not a layout is reported, and the daily clean-up passes it by.
    QFile other(folder.filePath("Kaputt.frx"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly) && other.write("kein XML") > 0);
    other.close();
    EXPECT_FALSE(readLayout(other.fileName()));
    Layout withPrinter = defaultLayout("B", {});
    withPrinter.printer = "Etage 3";
    ASSERT_TRUE(writeLayout(withPrinter, folder.filePath("b.lbx")));
    // Three files lie in the folder by now: one layout without a printer, one file that is no
    // layout, and b.lbx with a printer. The count covers the files that were changed, so it is 1,
    // and 0 on the second call.
    EXPECT_EQ(clearPrinters(folder.path()), 1);
    EXPECT_EQ(readLayout(folder.filePath("b.lbx"))->printer, "");
    EXPECT_EQ(clearPrinters(folder.path()), 0);
}

TEST(ReportFile, AFailedSaveLeavesTheOldFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("alt.FRX");
    ASSERT_TRUE(writeLayout(defaultLayout("Alt", {}), path));
    // The folder "fehlt" does not exist, so the save fails before a byte of the layout is written.
    const QString elsewhere = folder.filePath("fehlt/neu.FRX");
    const Outcome failed = writeLayout(defaultLayout("Neu", {}), elsewhere);
    ASSERT_FALSE(failed);
    // In the clerk's words, not in those of the system underneath.
    EXPECT_EQ(
        failed.message(),
        "Das Berichtslayout " + QDir::toNativeSeparators(elsewhere)
            + " konnte nicht gespeichert werden. Der Datenträger ist vielleicht voll oder "
              "der Ordner schreibgeschützt; ein bisheriges Berichtslayout bleibt, wie es war.");

    // The disk fills while a layout with a picture is written.
    Layout large = defaultLayout("Neu", {});
    // Noise hardly compresses, so the picture's 40,000 pixels take far more room than the limit
    // set below leaves. The sequence starts from a fixed state and wraps at 32 bits, which makes
    // the picture the same in each run.
    QImage noise(200, 200, QImage::Format_RGB32);
    quint32 state = 1;
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, state = state * 1'664'525 + 1'013'904'223);
    }
    large.band(BandKind::Title)
        ->elements.push_back({.kind = ElementKind::Picture, .picture = noise});
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // By default this signal ends the process when a write goes past the limit. Once it is
    // ignored, the write fails with an error instead, much as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    // The old file's size and 4096 bytes more are allowed, so that writing can begin but not
    // finish. Only the soft limit is lowered; the hard one stays, as an ordinary user could not
    // raise it again.
    const rlimit full{rlim_t(QFileInfo(path).size() + 4096), usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    const Outcome cut = writeLayout(large, path);
    // The limit is lifted before the checks: a failed ASSERT leaves the function at once, and
    // later tests would then run with the small limit.
    setrlimit(RLIMIT_FSIZE, &usual);
    ASSERT_FALSE(cut);
    EXPECT_TRUE(cut.message().endsWith("Der Datenträger ist vielleicht voll oder der Ordner "
                                       "schreibgeschützt; ein bisheriges Berichtslayout bleibt, "
                                       "wie es war."))
        << cut.message().toStdString();
    // The file at the path must still be readable and hold the old title, which would not be so if
    // the new layout had been written straight over it.
    EXPECT_EQ(readLayout(path)->title, "Alt");

    // Without the right to write in the folder, no file can be created or renamed there, though
    // the old layout itself can still be read.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    const Outcome refused = writeLayout(defaultLayout("Neu", {}), path);
    // Given back before the result is looked at, so that the temporary folder can be removed
    // whatever the outcome.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!refused) { // root may write anyway
        EXPECT_EQ(readLayout(path)->title, "Alt");
    }
}

} // namespace
} // namespace fondara
