/*
 * Runs the data methods behind the detail lists, the section overview and two evaluations, and
 * checks the rows and the selection they leave. The fixture records a project in the store, then
 * opens the app's views on it, so that a test can tell whether a method depends on the state of
 * the windows or disturbs it. A method is found by name and called with the app; its rows are then
 * read from a result table in the local store. The print tests send those rows through a shipped
 * layout into a PDF and search its text.
 */
#include "base/clock.h"
#include "evaluations/logic/data_methods.h"
#include "evaluations/logic/layouts/shipped_layouts.h"
#include "evaluations/logic/result_table.h"
#include "evaluations/tables/result_table.h"
#include "evaluations/tables/work_tables.h"
#include "financing/tables/financing_views.h"
#include "office/report/output.h"
#include "office/report/report_run.h"
#include "projects/tables/sections.h"
#include "shell/logic/lookups.h"
#include "shell/tables/libraries.h"
#include "support/data_test.h"
#include "support/pdf_text.h"
#include "support/sample_project.h"

#include <QTemporaryDir>

namespace fondara {
namespace {

using namespace db;
using enum Buchungsart;

/// The section "Turm" has an approved plan with two positions, a cost position and four bookings
/// on its Baufonds position, one of them cancelled; the section "Schiff" has none. The windows
/// have the section log open, filtered to the other position, as the project window leaves it.
class DetailListTest : public DataTest
{
protected:
    DetailListTest() : sample(*store)
    {
        sample.recordCosts(true);
        sample.addCostPosition(4'000_eur, 3'500_eur);
        plan = sample.addPlan(Planstatus::Genehmigt,
                              {{sample.baufonds, 6'000_eur}, {sample.eigenmittel, 1'000_eur}});
        baufonds = sample.position(plan, sample.baufonds);
        eigenmittel = sample.position(plan, sample.eigenmittel);
        // A profile that pays nothing out is paid on approval.
        paidOnApproval = store->first(bpba, bpba.kto_id == eigenmittel).value().key();
        payout = sample.book(baufonds, Auszahlung, 100_eur);
        cancelled = sample.book(baufonds, Auszahlung, 250_eur);
        // The row stays in the table, so the lists have to leave it out by this flag.
        store->update(bpba, cancelled, {{bpba.storniert, true}});
        correction = sample.book(baufonds, Korrektur, 40_eur);
        // This also records a correction of its own, expected below under repayment + 1.
        repayment = sample.book(baufonds, Rueckzahlung, 30_eur);
        turm = sample.sectionId;
        schiff = sample.addSection("Schiff", 2'000_eur);

        static_cast<Selection&>(app) = selection;
        app.attachData(connect());
        // The result tables live in this store, apart from the project data.
        app.workspace().attach(Place::Local, Store::create(newLocation(), Place::Local));
        sample.select(app);
        app.nFpId = plan;
        app.openView(vbgbma).locateKey(turm);
        app.openView(vfiplan);
        Cursor& log = app.openView(bpabschnitt);
        // A method that read the log as the window shows it would miss the bookings on the
        // Baufonds position.
        log.setFilter(bpba.kto_id == eigenmittel);
        app.openView(projektev).locateKey(sample.projectId);
    }

    /// Prints the shipped layout `file` with the rows that `method` prepares into `pdf`, as the
    /// print form does: its number of pages.
    Result<int> printShipped(const QString& file, const char* method, const QString& pdf)
    {
        // `file` has to be in the list, since the search result is used as it stands.
        const layouts::ShippedLayout& shipped =
            *std::ranges::find(layouts::shippedLayouts(), file, &layouts::ShippedLayout::file);
        // Fills the result table, so it has to run before the rows are opened on it.
        findDataMethod(method)(app);
        const report::Layout layout = shipped.build();
        const report::CursorRows rows(*app.workspace().find(abfrage));
        // PrintData is given pointers, so the rows and the workspace have to outlive the run.
        report::PrintData data{.rows = &rows, .workspace = &app.workspace()};
        // A fixed date, so that the print does not depend on the day of the test.
        data.set("pdDate", QDate(2026, 12, 29));
        data.set("pcDruckInfo", QString());
        report::ReportRun run(layout, data);
        return report::writePdf(run, pdf);
    }

    /// Each row as "section/plan/cost/position/booking" and its first amount.
    std::vector<std::pair<QString, Money>> listed()
    {
        std::vector<std::pair<QString, Money>> all;
        for (const Row& row : app.workspace().find(abfrage)->rows()) {
            QStringList ids;
            for (const Column<int>* id :
                 {&abfrage.grp3, &abfrage.grp4, &abfrage.grp5, &abfrage.grp6, &abfrage.grp7})
                ids << QString::number(row[*id]);
            all.emplace_back(ids.join('/'), row[abfrage.btrg(1)]);
        }
        return all;
    }

    // Builds the same form as listed(): ids(3, 8, 5) gives "3/8/5/0/0", with 0 for a level that
    // the row does not have.
    static QString ids(int section, int plan = 0, int cost = 0, int position = 0, int booking = 0)
    {
        return QStringList{QString::number(section), QString::number(plan), QString::number(cost),
                           QString::number(position), QString::number(booking)}
            .join('/');
    }

    App app;
    SampleProject sample;
    int plan, baufonds, eigenmittel, paidOnApproval, payout, cancelled, correction, repayment, turm,
        schiff;
};
ON_BOTH_ENGINES(DetailListTest);

TEST_P(DetailListTest, TheProjectListShowsEveryBookingThatCountsWhateverTheWindowsShow)
{
    Cursor* const selected = app.workspace().selected();
    Cursor& log = *app.workspace().find(bpabschnitt);
    const int logPosition = log.position();
    const int logCount = log.count();
    app.nBaId = schiff; // the tree stands on the second section
    // The name is found in spite of its outer spaces and capitals; the print tests write it as
    // "prj_detailliste".
    findDataMethod(" PRJ_DetailListe ")(app);

    // Payments and corrections stand as negative amounts, the repayment as a positive one. The
    // cancelled 250 has no row.
    const std::vector<std::pair<QString, Money>> expected = {
        {ids(turm, plan, 5), 4'000_eur},              // head, plan and cost position
        {ids(turm, plan, 0, eigenmittel), 1'000_eur}, // "Gemeinde" sorts first
        {ids(turm, plan, 0, eigenmittel, paidOnApproval), -1'000_eur},
        {ids(turm, plan, 0, baufonds), 6'000_eur},
        {ids(turm, plan, 0, baufonds, payout), -100_eur},
        {ids(turm, plan, 0, baufonds, correction), -40_eur},
        {ids(turm, plan, 0, baufonds, repayment), 30_eur},
        {ids(turm, plan, 0, baufonds, repayment + 1), -30_eur}, // the repayment's correction
        {ids(turm), 4'000_eur},                                 // the section's sums
        {ids(schiff), 0_eur},
        {ids(schiff), 2'000_eur},
    };
    EXPECT_EQ(listed(), expected);

    const std::vector<Row> rows = app.workspace().find(abfrage)->rows();
    // The indexes follow the expected list above: 0 is the head row, 1 and 3 are the positions, 4
    // is the payout, 8 holds Turm's sums and 9 begins Schiff.
    EXPECT_EQ(rows.at(0)[abfrage.grp1], sample.objnr);
    EXPECT_EQ(rows.at(0)[abfrage.grp2], sample.projectId);
    EXPECT_EQ(rows.at(0)[abfrage.grptxt2], "Dachsanierung");
    EXPECT_EQ(rows.at(0)[abfrage.grptxt3], "Turm");
    EXPECT_EQ(rows.at(0)[abfrage.grptxt4], "Hauptfinanzierung - genehmigt");
    EXPECT_EQ(rows.at(0)[abfrage.text2], "geplant");
    EXPECT_EQ(rows.at(0)[abfrage.num3], 2026);
    EXPECT_TRUE(rows.at(0)[abfrage.grptxt1].startsWith("Marien - Lindau - "));
    // The heading stands on the first position's row; the second position, row 3, does not repeat
    // it.
    EXPECT_EQ(rows.at(1)[abfrage.grptxt6], "Finanzierungspositionen mit Buchungsprotokoll");
    EXPECT_EQ(rows.at(3)[abfrage.grptxt6], "");
    EXPECT_EQ(rows.at(4)[abfrage.datum1], Clock::today());
    EXPECT_EQ(rows.at(4)[abfrage.text3], getSBName(*store, 1));
    EXPECT_EQ(rows.at(4)[abfrage.num2], 0);
    EXPECT_TRUE(rows.at(8)[abfrage.summe]);
    EXPECT_FALSE(rows.at(9)[abfrage.summe]);
    EXPECT_EQ(rows.at(8)[abfrage.btrg(1)], 4'000_eur);
    // The two plan positions, 6,000 + 1,000.
    EXPECT_EQ(rows.at(8)[abfrage.btrg(3)], 7'000_eur);
    EXPECT_EQ(rows.at(8)[abfrage.btrg(4)], 70_eur);
    // 1,000 paid on approval plus the payout of 100 less the repayment of 30; the cancelled 250 is
    // left out here too.
    EXPECT_EQ(rows.at(8)[abfrage.btrg(5)], 1'070_eur);
    EXPECT_EQ(rows.at(8)[abfrage.btrg(6)], 3'500_eur);

    // The windows get back what they had.
    EXPECT_EQ(app.nBaId, schiff);
    EXPECT_EQ(app.nFpId, plan);
    EXPECT_EQ(app.workspace().selected(), selected);
    EXPECT_EQ(app.workspace().find(vbgbma)->key(), turm);
    // A log left without its filter would count the Baufonds bookings as well.
    EXPECT_EQ(log.count(), logCount);
    EXPECT_EQ(log.position(), logPosition);
    EXPECT_EQ(app.workspace().find(abfrage)->position(), 0);
}

TEST_P(DetailListTest, TheSectionListShowsTheCurrentSectionWithoutDatesOrSums)
{
    sample.sectionId = turm;
    const int followUp = sample.addPlan(Planstatus::Vorschlag, {{sample.denkmal, 500_eur}});
    // Phase 1 gives the caption "Nachfinanzierung Nr. 1" below; the approved plan, whose phase is
    // not touched here, reads "Hauptfinanzierung".
    store->update(fiplakopf, followUp, {{fiplakopf.fiphase, 1}});
    app.nBaId = turm;
    // No plan is chosen, yet the list covers both plans of the section, and the 0 is still there
    // afterwards.
    app.nFpId = 0;
    findDataMethod("ba_detailliste")(app);

    const std::vector<Row> rows = app.workspace().find(abfrage)->rows();
    // Eight rows for the approved plan (one cost position, two positions, five bookings), then the
    // head and the position of the follow-up plan. The project list would add a row of sums.
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.front()[abfrage.grptxt4], "Hauptfinanzierung - genehmigt");
    EXPECT_TRUE(rows.front()[abfrage.datum1].isNull());
    EXPECT_EQ(rows.front()[abfrage.ba_id], 0);
    EXPECT_EQ(rows.at(8)[abfrage.grp4], followUp);
    EXPECT_EQ(rows.at(8)[abfrage.grptxt4], "Nachfinanzierung Nr. 1 - Vorschlag");
    EXPECT_EQ(rows.at(9)[abfrage.grp6], sample.position(followUp, sample.denkmal));
    EXPECT_EQ(std::ranges::count_if(rows, [](const Row& row) { return row[abfrage.summe]; }), 0);
    EXPECT_EQ(app.nFpId, 0);
    EXPECT_LT(app.workspace().find(bpabschnitt)->count(),
              app.workspace().find(bpabschnitt)->unfilteredCount());

    // Another status has no caption here.
    store->update(fiplakopf, followUp, {{fiplakopf.status, Planstatus(5)}});
    findDataMethod("ba_detailliste")(app);
    EXPECT_EQ(app.workspace().find(abfrage)->rowAt(8)[abfrage.grptxt4], "");
}

TEST_P(DetailListTest, TheOverviewReadsThePositionsOfTheSectionAnew)
{
    Cursor* const selected = app.workspace().selected();
    Cursor& positions = app.openView(bafipos);
    // Opening the view can move the selection; it is put back, so that the check at the end tells
    // what the method itself leaves.
    app.workspace().select(selected);
    EXPECT_EQ(positions.count(), 2);
    sample.addPlan(Planstatus::Vorschlag, {{sample.denkmal, 500_eur}});
    findDataMethod("ba_uebersicht")(app);
    // The cursor opened before the plan was added now counts the new position, so the method has
    // read the open view again.
    EXPECT_EQ(positions.count(), 3);
    EXPECT_EQ(app.workspace().find(objektv)->key(), sample.objnr);
    EXPECT_EQ(app.workspace().selected(), selected);
}

TEST_P(DetailListTest, TheEvaluationMethodsOrderTheResultByItsParishAndSelectTheSums)
{
    Cursor* const selected = app.workspace().selected();
    makeAbfrTab(app.workspace());
    app.workspace().select(selected);
    Store& local = app.workspace().store(Place::Local);
    std::vector<Row> rows;
    for (const char* parish : {"Zell", "Aach", "Mitte"}) {
        rows.push_back(local.newRow(abfrage));
        rows.back().set(abfrage.grptxt2, QString(parish));
    }
    addResultRows(app.workspace(), std::move(rows));
    findDataMethod("alpha02")(app);
    EXPECT_EQ(app.workspace().selected(), selected) << "the layout names its table";
    QStringList order;
    for (const Row& row : app.workspace().find(abfrage)->rows())
        order << row[abfrage.grptxt2];
    EXPECT_EQ(order, (QStringList{"Aach", "Mitte", "Zell"}));

    local.dropTable(abfrgsum);
    local.createTable(abfrgsum);
    for (const char* clerk : {"Kruse", "Adler"})
        local.insert(abfrgsum, {{abfrgsum.kriterium, QString(clerk)}});
    findDataMethod("abfrgsum01")(app);
    // Unlike alpha02, this method selects its table. Kruse, inserted first, is still first below,
    // so the rows are not sorted by name.
    Cursor* const sums = app.workspace().selected();
    ASSERT_EQ(sums, app.workspace().find(abfrgsum));
    EXPECT_EQ(sums->count(), 2);
    EXPECT_EQ(sums->row()[abfrgsum.kriterium], "Kruse");
}

/// The detail lists print a booking's title whole, over as many lines as it takes, under a
/// heading for each of their columns, and a section's sums name the section, so that they read
/// right also at the top of a page.
TEST_P(DetailListTest, TheDetailListsPrintBookingTitlesWholeAndNameTheSectionOfItsSums)
{
    const QString title = "Projekt: Instandsetzung der Kirche BA: Dach und Dachstuhl, zweite "
                          "Abschlagszahlung an die Zimmerei nach Prüfung der Rechnung vom Mai";
    store->update(bpba, payout, {{bpba.titel, title}});
    // A cost group's title is longer than the result's text column.
    const QString costGroup =
        "Baukonstruktionen einschließlich Gerüstbau und Baustelleneinrichtung";
    store->update(lib_gew, 1, {{lib_gew.titel, costGroup}});
    for (const auto& [file, method, sums] :
         {std::tuple{"PROJEKTDETAILS.FRX", "prj_detailliste", true},
          {"BADETAILS.FRX", "ba_detailliste", false}}) {
        SCOPED_TRACE(file);
        QTemporaryDir folder;
        const QString pdf = folder.filePath("details.pdf");
        ASSERT_TRUE(printShipped(file, method, pdf));
        // A title printed over several lines has breaks in the text; simplified() turns each run
        // of white space into one space, so that the whole title can be found.
        const QString text = pdfText(pdf, {}).simplified();
        EXPECT_TRUE(text.contains(title)) << qPrintable(text);
        EXPECT_TRUE(text.contains(costGroup)) << qPrintable(text);
        EXPECT_TRUE(text.contains("Sachbearbeiter"));
        // Both sections have sums in the project list; the section list prints none.
        EXPECT_EQ(text.contains("Summen des Bauabschnitts Turm"), sums);
        EXPECT_EQ(text.contains("Summen des Bauabschnitts Schiff"), sums);
    }
}

/// A page that goes on with a section names the section and its plan again, with the section's
/// own number and start, as where it began.
TEST_P(DetailListTest, APageThatGoesOnWithASectionNamesItAndItsPlan)
{
    // Enough bookings to carry the section Turm past one page; the page count below guards this.
    for (int n = 0; n < 70; ++n)
        sample.book(baufonds, Auszahlung, 1_eur);
    store->update(bgabschnitte, turm, {{bgabschnitte.banr, 7}, {bgabschnitte.beginn, 2025}});
    QTemporaryDir folder;
    const QString pdf = folder.filePath("details.pdf");
    const Result<int> pages = printShipped("PROJEKTDETAILS.FRX", "prj_detailliste", pdf);
    ASSERT_TRUE(pages);
    ASSERT_GE(*pages, 2);
    // Form feeds part the pages, so texts[1] is the second page. The loop starts there, as the
    // first page has nothing to go on with.
    const QStringList texts = pdfText(pdf).split('\f');
    int named = 0;
    for (int page = 1; page < *pages; ++page) {
        QStringList lines;
        for (const QString& line : texts[page].split('\n')) {
            // With blank lines dropped, a page that goes on has the section in its second line,
            // number and start in the third and the plan in the fourth.
            if (!line.simplified().isEmpty())
                lines << line.simplified();
        }
        ASSERT_GE(lines.size(), 4) << page + 1;
        if (lines[1] != "Bauabschnitt: Turm")
            continue; // a page that begins with another section
        ++named;
        EXPECT_TRUE(lines[2].startsWith("Nr. 7 Beginn: 2025")) << qPrintable(lines[2]);
        EXPECT_TRUE(lines[3].startsWith("Hauptfinanzierung")) << qPrintable(lines[3]);
    }
    // If no page went on with Turm, the loop would have checked no heading at all.
    EXPECT_GT(named, 0) << qPrintable(texts.join("\f"));
}

} // namespace
} // namespace fondara
