#include "evaluations/logic/layouts/list_layout.h"
#include "office/report/output.h"
#include "store/cursor.h"
#include "support/pdf_text.h"
#include "support/report_rows.h"

#include <QTemporaryDir>

namespace fondara {
namespace {

using namespace layouts;

/// The shape of the shipped lists, over rows of a parish, a title, an amount and a date.
class ListLayoutTest : public testing::Test
{
protected:
    /// The lines of each page, their blanks squeezed.
    std::vector<QStringList> printed(const ListLayout& list)
    {
        const report::Layout layout = listLayout(list);
        report::ReportRun run(layout, data);
        const QString path = folder.filePath("liste.pdf");
        const Result<int> pages = report::writePdf(run, path);
        EXPECT_TRUE(pages) << pages.message().toStdString();
        std::vector<QStringList> result;
        for (const QString& page : pdfText(path).split('\f')) {
            QStringList lines;
            for (const QString& line : page.split('\n')) {
                if (!line.simplified().isEmpty())
                    lines << line.simplified();
            }
            if (!lines.isEmpty())
                result.push_back(lines);
        }
        return result;
    }

    QTemporaryDir folder;
    Selection selection;
    Cursor cursor{posten, "posten", nullptr, selection};
    report::CursorRows rows{cursor};
    report::PrintData data = [this] {
        report::PrintData printed{.rows = &rows};
        printed.set("pdDate", QDate(2026, 12, 29));
        printed.set("pcDruckInfo", QString());
        return printed;
    }();
};

/// Only the first row of a parish names it, as a project's first row does in the list of
/// projects and accounts: a page that goes on with its rows names it again above them.
TEST_F(ListLayoutTest, APageThatGoesOnWithRowsThatBelongTogetherNamesThem)
{
    std::vector<Row> all;
    for (int parish = 1; parish <= 3; ++parish) {
        for (int n = 1; n <= 45; ++n)
            all.push_back(postenRow(n == 1 ? QString("Gemeinde%1").arg(parish) : QString(),
                                    QString("Konto%1").arg(n), 1_eur, QDate(2026, 1, parish)));
    }
    cursor.assign(std::move(all));
    const ListLayout list{.title = "Konten",
                          .columns = {{"Gemeinde", name(posten.gemeinde), 40},
                                      {"Konto", name(posten.titel), 40},
                                      {"Betrag", name(posten.betrag), 24, Shown::Amount}},
                          .total = false,
                          .continued =
                              ListContinued{.expression = name(posten.datum), .namingColumns = 1}};
    const std::vector<QStringList> pages = printed(list);
    ASSERT_GE(pages.size(), 3u);
    for (size_t page = 1; page < pages.size(); ++page) {
        const QStringList& lines = pages[page];
        ASSERT_GE(lines.size(), 3);
        ASSERT_EQ(lines[0], "Gemeinde Konto Betrag");
        // The first row of the page, or the name of the parish whose rows go on.
        EXPECT_TRUE(lines[1].contains(QRegularExpression("^Gemeinde\\d( Konto1 1,00)?$")))
            << "page " << page + 1 << ": " << qPrintable(lines.join(" | "));
    }
    int named = 0;
    for (const QStringList& lines : pages)
        named += int(lines.filter(QRegularExpression("^Gemeinde\\d$")).size());
    EXPECT_GE(named, 2) << "a page that goes on with a parish names it";
}

/// A column that is not there, such as a group account that the evaluation does not have, sums
/// to nothing rather than to 0,00 under an empty heading.
TEST_F(ListLayoutTest, AColumnThatIsNotThereHasNoSum)
{
    cursor.assign({postenRow("Altona", "Dach", 2_eur, QDate(2026, 1, 1)),
                   postenRow("Altona", "Turm", 3_eur, QDate(2026, 1, 1))});
    ListColumn missing{"", name(posten.betrag), 24, Shown::Amount, true};
    missing.shownWhen = "false";
    const ListLayout list{.title = "Posten",
                          .columns = {{"Titel", name(posten.titel), 40},
                                      {"Betrag", name(posten.betrag), 24, Shown::Amount, true},
                                      missing}};
    const std::vector<QStringList> pages = printed(list);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].contains("Summe 5,00")) << qPrintable(pages[0].join(" | "));
    EXPECT_TRUE(pages[0].contains("Dach 2,00"));
}

} // namespace
} // namespace fondara
