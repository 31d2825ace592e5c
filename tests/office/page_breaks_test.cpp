#include "office/report/output.h"
#include "store/cursor.h"
#include "support/pdf_text.h"
#include "support/report_rows.h"

#include <QTemporaryDir>

namespace fondara {
namespace {

using namespace report;

/// A list of rows grouped by parish, whose pages are read back line by line.
class PageBreakTest : public testing::Test
{
protected:
    /// Rows of 1 € in each parish, titled by the parish's first letter and their number.
    void fill(const std::vector<std::pair<QString, int>>& parishes)
    {
        std::vector<Row> all;
        for (const auto& [gemeinde, count] : parishes) {
            for (int n = 1; n <= count; ++n)
                all.push_back(postenRow(gemeinde, QString("%1%2").arg(gemeinde.front()).arg(n),
                                        1_eur, QDate(2026, 12, 31)));
        }
        cursor.assign(std::move(all));
    }

    /// The header names the parish and its first row, the footer sums it; "Gesamt" sums all.
    static Layout grouped()
    {
        Layout layout =
            defaultLayout("Posten", {{.name = "titel", .heading = "Titel", .width = 90},
                                     {.name = "betrag", .heading = "Betrag", .isAmount = true}});
        const auto field = [](const QString& content, double x = 0) {
            return Element{.kind = ElementKind::Field, .x = x, .width = 90, .content = content};
        };
        const auto sum = [] {
            return Element{.kind = ElementKind::Field,
                           .x = 92,
                           .width = 30,
                           .content = "sum(betrag)",
                           .align = Align::Right,
                           .format = "99,999,999.99"};
        };
        layout.addGroup("gemeinde");
        layout.groups.front().reprintHeader = true;
        layout.band(BandKind::GroupHeader)->elements = {
            field("\"Gemeinde \" + gemeinde + \" ab \" + titel")};
        layout.band(BandKind::GroupFooter)->elements = {field("\"Summe \" + gemeinde"), sum()};
        layout.band(BandKind::Summary)->elements = {field("\"Gesamt\""), sum()};
        return layout;
    }

    /// The lines between the headings and the foot of each page, their blanks squeezed.
    std::vector<QStringList> bodies(const Layout& layout)
    {
        ReportRun run(layout, data);
        const QString path = folder.filePath("seiten.pdf");
        const Result<int> pages = writePdf(run, path);
        EXPECT_TRUE(pages) << pages.message().toStdString();
        std::vector<QStringList> result;
        for (int page = 1; pages && page <= *pages; ++page) {
            const QString text = pdfText(
                path, {"-layout", "-f", QString::number(page), "-l", QString::number(page)});
            QStringList lines;
            bool inBody = false;
            for (const QString& line : text.split('\n')) {
                const QString squeezed = line.simplified();
                if (squeezed.startsWith("Seite "))
                    break;
                if (inBody && !squeezed.isEmpty())
                    lines << squeezed;
                inBody = inBody || squeezed == "Titel Betrag";
            }
            result.push_back(lines);
        }
        return result;
    }

    QTemporaryDir folder;
    Selection selection;
    Cursor cursor{posten, "posten", nullptr, selection};
    CursorRows rows{cursor};
    PrintData data = [this] {
        PrintData printed{.rows = &rows};
        printed.set("pdDate", QDate(2026, 12, 29));
        printed.set("pcDruckInfo", QString());
        return printed;
    }();
};

/// However the rows fall, a page goes on with a group under its name and the values of the
/// group's first row, never ends in a header, and never holds a sum without a row above it.
TEST_F(PageBreakTest, EveryPageNamesItsGroupAndKeepsItsSumsWithARow)
{
    int sumsKept = 0, headersMoved = 0;
    for (int count = 40; count <= 90; ++count) {
        SCOPED_TRACE(count);
        fill({{"Altona", count}, {"Bergedorf", 3}});
        const std::vector<QStringList> pages = bodies(grouped());
        ASSERT_GE(pages.size(), 2u);
        QStringList all;
        for (size_t page = 0; page < pages.size(); ++page) {
            const QStringList& lines = pages[page];
            ASSERT_FALSE(lines.isEmpty()) << "page " << page + 1 << " holds only headings";
            EXPECT_TRUE(lines.first() == "Gemeinde Altona ab A1"
                        || lines.first() == "Gemeinde Bergedorf ab B1")
                << "page " << page + 1 << ": " << qPrintable(lines.join(" | "));
            EXPECT_FALSE(lines.last().startsWith("Gemeinde")) << "page " << page + 1;
            for (qsizetype n = 0; n < lines.size(); ++n) {
                if (lines[n].startsWith("Summe ")) {
                    EXPECT_TRUE(n > 0 && lines[n - 1].contains(" 1,00"))
                        << "page " << page + 1 << ": " << qPrintable(lines.join(" | "));
                }
            }
            if (page > 0 && lines.value(2).startsWith("Summe Altona"))
                ++sumsKept;
            if (page > 0 && lines.first() == "Gemeinde Bergedorf ab B1"
                && pages[page - 1].last().startsWith("Summe Altona"))
                ++headersMoved;
            all += lines;
        }
        for (int n = 1; n <= count; ++n)
            ASSERT_EQ(all.count(QString("A%1 1,00").arg(n)), 1) << n;
        EXPECT_TRUE(all.contains(QString("Summe Altona %1,00").arg(count)));
        EXPECT_EQ(all.last(), QString("Gesamt %1,00").arg(count + 3));
    }
    EXPECT_GT(sumsKept, 0) << "no count of rows made the last row go with its sums";
    EXPECT_GT(headersMoved, 0) << "no count of rows left a header at the foot of a page";
}

/// A row whose every field is hidden, such as one that only carries its group's sums, takes no
/// room: the rows that show fill the page, and no page is left with only the headings.
TEST_F(PageBreakTest, RowsThatShowNothingTakeNoRoomNorAPageOfTheirOwn)
{
    Layout layout =
        defaultLayout("Posten", {{.name = "titel", .heading = "Titel", .width = 90},
                                 {.name = "betrag", .heading = "Betrag", .isAmount = true}});
    layout.removeBand(BandKind::Summary);
    for (Element& element : layout.band(BandKind::Detail)->elements)
        element.printWhen = "not (titel == \"leer\")";
    fill({{"A", 200}});
    const size_t shown = bodies(layout).size();
    std::vector<Row> all = cursor.rows();
    for (int n = 0; n < 100; ++n)
        all.insert(all.begin() + 2 * n + 1, postenRow("A", "leer", 0_eur, QDate(2026, 12, 31)));
    for (int n = 0; n < 60; ++n)
        all.push_back(postenRow("A", "leer", 0_eur, QDate(2026, 12, 31)));
    cursor.assign(std::move(all));
    const std::vector<QStringList> pages = bodies(layout);
    EXPECT_EQ(pages.size(), shown);
    for (const QStringList& lines : pages)
        EXPECT_FALSE(lines.isEmpty());
}

/// A title that runs longer than a page goes on over the pages it needs, and the headings and
/// rows follow its end.
TEST_F(PageBreakTest, ATitleTallerThanAPageGoesOnOverPages)
{
    QStringList words;
    for (int n = 1; n <= 2500; ++n)
        words << QString("Vermerk%1").arg(n);
    data.set("pcDruckInfo", words.join(' '));
    fill({{"Altona", 5}});
    const Layout layout = grouped();
    ReportRun run(layout, data);
    const QString path = folder.filePath("titel.pdf");
    const Result<int> pages = writePdf(run, path);
    ASSERT_TRUE(pages) << pages.message().toStdString();
    ASSERT_GE(*pages, 2);
    const QString text = pdfText(path).simplified();
    for (int n = 1; n <= 2500; ++n)
        ASSERT_TRUE(text.contains(QString("Vermerk%1 ").arg(n))) << n;
    const qsizetype end = text.indexOf("Vermerk2500");
    EXPECT_GT(text.indexOf("Titel Betrag", end), end);
    EXPECT_GT(text.indexOf("A5 1,00", end), end);
    EXPECT_TRUE(text.contains("Gesamt 5,00"));
}

/// Headings and feet that leave no room for a line are refused with what each of them takes.
TEST_F(PageBreakTest, HeadingsThatFillThePageAreRefusedWithTheHeightOfEach)
{
    fill({{"Altona", 5}});
    Layout layout = grouped();
    layout.band(BandKind::PageHeader)->height = 280;
    ReportRun run(layout, data);
    const Result<int> pages = writePdf(run, folder.filePath("kopf.pdf"));
    ASSERT_FALSE(pages);
    EXPECT_EQ(pages.message(), "Der Seitenkopf (280 mm) und der Seitenfuß (8 mm) lassen auf der "
                               "Seite keinen Platz für die Zeilen des Berichts.");
}

} // namespace
} // namespace fondara
