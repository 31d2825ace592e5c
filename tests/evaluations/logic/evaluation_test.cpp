/*
 * Runs evaluations over the example data and compares the rows that they leave in the local store,
 * and the pages printed from them, with sums that the tests work out on their own from the plain
 * tables. The fixture reads the financing positions once into `positions`. A test may then change
 * the store, and with it the entry in `positions` where its expectation depends on the change. It
 * stores a definition with define(), evaluates it with run() and reads the rows with result(). A
 * successful run replaces the rows of the one before, so rows that are needed later must be
 * fetched first. printResult() prints what the last run left, and so must follow it.
 */
#include "evaluations/logic/evaluation.h"

#include "evaluations/logic/layouts/list_layout.h"
#include "evaluations/logic/layouts/shipped_layouts.h"
#include "office/report/layout_file.h"
#include "office/report/output.h"
#include "office/report/report_run.h"

#include "accounts/tables/account.h"
#include "accounts/tables/budget_year.h"
#include "base/clock.h"
#include "evaluations/logic/data_methods.h"
#include "evaluations/logic/result_table.h"
#include "evaluations/logic/snapshot_files.h"
#include "evaluations/logic/snapshots.h"
#include "evaluations/tables/work_tables.h"
#include "example/example.h"
#include "financing/tables/positions.h"
#include "objects/tables/objects.h"
#include "projects/tables/projects.h"
#include "projects/tables/sections.h"
#include "shell/tables/libraries.h"
#include "support/data_test.h"
#include "support/layout_checks.h"
#include "support/pdf_text.h"
#include "support/snapshot_file.h"

#include <QProcess>

#include <future>
#include <numeric>
#include <sys/stat.h>
#include <thread>

namespace fondara {
namespace {

using db::abfrage;
using db::sysabfragen;

/// A financing position with what the evaluations read of it, taken straight from the tables.
struct Position
{
    // `section` and `kp` hold what the position itself says, even where no such row exists.
    // `project` and `swv` stay 0 without a section, `fmag` and `fma` stay 0 without an account
    // profile.
    int id, section, project, year, fmag, fma, kp, swv;
    // `hasProject` implies `hasSection`, as the project is reached through the section alone.
    // `binding` is false where the position's plan is not found.
    bool hasSection, hasProject, binding;
    Money approved, paid, corrections;
    QDate date;
    QDate planApproved; ///< when its plan was approved; null where it has none

    // The amount that most sums here are built on. It falls below zero when the corrections exceed
    // the approval: 100 approved and 150 corrected give -50, a case that several tests bring about
    // on purpose.
    Money net() const { return approved - corrections; }
};

/// The example data, a local store, and a definition of each type over the years 2024 to 2026.
class EvaluationTest : public DataTest
{
protected:
    // The workspace and the runs share one `selection`, which is also passed to the views that the
    // tests read directly, so all of them see the same limits.
    EvaluationTest() : workspace(selection)
    {
        example::fill(*store, example::Size::Demo);
        // The data store is opened a second time at its location: the evaluation reads through the
        // workspace's own store, while the tests write through `store`.
        workspace.attach(Place::Data, Store::open(store->location(), Place::Data));
        workspace.attach(Place::Local, Store::create(newLocation(), Place::Local));
        // The order of this view decides which column a group account gets, so the ids must come
        // from here and not from the table behind it.
        for (const Row& row : store->rows(db::vfmaglib, selection))
            accounts.push_back(row.key());
        // Rows by id, so that a position whose section, project, profile or plan is missing can be
        // told by a failed lookup instead of ending the setup.
        std::map<int, Row> plans, sections, projects, profiles;
        for (Row& row : store->rows(db::fiplakopf))
            plans.emplace(row.key(), row);
        for (Row& row : store->rows(db::bgabschnitte))
            sections.emplace(row.key(), row);
        for (Row& row : store->rows(db::bgprojekte))
            projects.emplace(row.key(), row);
        for (Row& row : store->rows(db::ktoprofil))
            profiles.emplace(row.key(), row);
        for (const Row& row : store->rows(db::fiplapos)) {
            // Value initialization sets the numbers to 0 and the flags to false, which the lookups
            // below rely on when they find nothing.
            Position p{};
            p.id = row.key();
            p.section = row[db::fiplapos.ba_id];
            p.year = row[db::fiplapos.hhj_id];
            p.kp = row[db::fiplapos.kp_id];
            p.approved = row[db::fiplapos.genehmigt];
            p.paid = row[db::fiplapos.gebucht];
            p.corrections = row[db::fiplapos.korrektur];
            p.date = row[db::fiplapos.datum1];
            const auto section = sections.find(p.section);
            p.hasSection = section != sections.end();
            if (p.hasSection) {
                p.project = section->second[db::bgabschnitte.proj_id];
                p.swv = section->second[db::bgabschnitte.swv_id];
                // The project id is kept even if no project has it; this flag tells the two cases
                // apart.
                p.hasProject = projects.contains(p.project);
            }
            if (const auto profile = profiles.find(p.kp); profile != profiles.end()) {
                p.fmag = profile->second[db::ktoprofil.fmag_id];
                p.fma = profile->second[db::ktoprofil.fma_id];
            }
            if (const auto plan = plans.find(row[db::fiplapos.fp_id]); plan != plans.end()) {
                p.planApproved = plan->second[db::fiplakopf.genehmigungVom];
                const Planstatus status = plan->second[db::fiplakopf.status];
                // A plan binds from the status Genehmigt upwards, and while it is in Planung if it
                // is also marked as reserved. A plan in Planung without that mark leaves the flag
                // false.
                p.binding =
                    status >= Planstatus::Genehmigt
                    || (status == Planstatus::Planung && plan->second[db::fiplakopf.reserviert]);
            }
            // The same years that define() stores, so the tests need not filter by year when they
            // add up what they expect.
            if (p.year >= 2024 && p.year <= 2026)
                positions.push_back(p);
        }
    }

    // Stores a definition and gives its id. Without a criterion and a reference it suits the list
    // types; the grouped types give an empty result then. A test that needs further switches
    // updates the stored row before it calls run().
    int define(Auswertungstyp type, Kriterium criterion = {}, Kriterium reference = {},
               QDate until = QDate(2026, 12, 31))
    {
        return store->transaction([&] {
            return store->insert(sysabfragen, {{sysabfragen.abfr_id, type},
                                               {sysabfragen.titel, QString("Test")},
                                               {sysabfragen.jahr1, 2024},
                                               {sysabfragen.jahr2, 2026},
                                               {sysabfragen.azrvon, QDate(1990, 1, 1)},
                                               {sysabfragen.azrbis, until},
                                               {sysabfragen.kriterium, criterion},
                                               {sysabfragen.bezug, reference}});
        });
    }

    // The day is passed in so that results do not depend on the clock. With the default, a period
    // up to 31.12.2026 is still running and is read from the live tables, while one up to
    // 14.06.2026 has ended and lets a cross table read its snapshot.
    Result<> run(int definition, QDate today = QDate(2026, 6, 15))
    {
        // The definition is read from the store here, at the time of the run, so updates made
        // after define() count. The id must exist, as the found row is dereferenced.
        EvaluationRun evaluation{*store,
                                 workspace,
                                 selection,
                                 *store->find(sysabfragen, definition),
                                 archive.path() + "/",
                                 today};
        // The texts pile up over several runs; a test that looks at one run has to clear the list
        // before it.
        evaluation.progress = [this](const QString& text) { progress << text; };
        Result<> result = runEvaluation(evaluation);
        // Copied whether the run succeeded or not, because tests also check after a refused run
        // that no snapshot counts as read.
        readSnapshot = evaluation.readSnapshot;
        accountFilter = evaluation.accountFilter;
        repId = evaluation.repId;
        return result;
    }

    // Reads the table anew at each call and gives the rows by value, so a vector kept from an
    // earlier call still shows the earlier run.
    std::vector<Row> result() { return workspace.store(Place::Local).rows(abfrage); }

    /// The first sum of the result's rows, less its rows of sums.
    Money total()
    {
        Money sum;
        for (const Row& row : result()) {
            // Rows of sums repeat amounts of the group rows; adding them too would count these
            // amounts twice.
            if (!row[abfrage.summe])
                sum += row[abfrage.sum1];
        }
        return sum;
    }

    /// The net amounts of the distinct rows that a cost statement reads, in its eleven columns.
    std::vector<Money> costStatementRows() const
    {
        // The set drops repeated rows: two positions of 500 that agree in section, year, date,
        // account and type of funds count as 500, not 1,000. If they differ in one of these, say
        // the date, both count. The net amount is part of the key as its scaled integer.
        std::set<std::tuple<int, int, QDate, int, int, qint64>> rows;
        for (const Position& p : positions) {
            // Whether the plan is binding does not matter here, unlike in the expectations for the
            // cross table.
            if (p.hasSection && column(p.fmag) <= 11)
                rows.insert({p.section, p.year, p.date, p.fmag, p.fma, p.net().scaled()});
        }
        std::vector<Money> amounts;
        for (const auto& row : rows)
            amounts.push_back(Money::fromScaled(std::get<5>(row)));
        return amounts;
    }

    /// The titles of the group accounts, which the evaluation window passes to the layouts as it
    /// has them: empty past the last.
    QStringList accountTitles() const
    {
        QStringList titles;
        for (const Row& row : store->rows(db::vfmaglib, selection))
            titles << row[db::fmag.titel].trimmed();
        return titles;
    }

    /// The result of the last run of `definition` printed as the print form does it, on a
    /// workstation of its own over the same stores: the layout's data method, then the layout
    /// over the rows that it names. Gives the text of the pages; the file is `printedPdf`.
    QStringList printResult(const layouts::ShippedLayout& shipped, int definition)
    {
        // A separate App has its own workspace, so the cursors opened, moved or filtered for
        // printing leave those of the fixture alone.
        App printing;
        printing.attachData(connect());
        printing.workspace().attach(
            Place::Local, Store::open(workspace.store(Place::Local).location(), Place::Local));
        Workspace& desk = printing.workspace();
        // The definition's row must be current before the data method and the layout run, as
        // nothing else in this function tells them which definition they print.
        EXPECT_TRUE(desk.open(db::sysabfragenv).locateKey(definition));
        // The data method may change the order of the rows, so it has to run before the rows are
        // collected for the layout.
        if (!shipped.methode.isEmpty())
            findDataMethod(shipped.methode)(printing);
        const report::Layout layout = shipped.build();
        const Relation* alias = findRelation(layout.alias);
        // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a
        // value; hence the early return below.
        EXPECT_TRUE(alias) << qPrintable(layout.alias);
        if (!alias)
            return {};
        Cursor& printed = desk.open(*alias);
        // This view is read directly and needs the run's account filter to show the marked
        // accounts alone. The relations are single objects, so comparing addresses tells which one
        // the layout reads.
        if (&printed.relation() == &db::kplst1v)
            printed.setFilter(accountFilter);
        const report::CursorRows rows(printed);
        report::PrintData data{.rows = &rows, .workspace = &desk};
        data.set("pdDate", QDate(2026, 12, 29));
        data.set("pcDruckInfo", QString());
        const QStringList titles = accountTitles();
        // The layouts get a title for each possible amount column. With eight group accounts,
        // paKtoName8 holds the last title and paKtoName9 onwards are empty.
        for (int n = 1; n <= db::Abfrage::amountCount; ++n)
            data.set("paKtoName" + QString::number(n), n <= titles.size() ? titles[n - 1] : "");
        report::ReportRun run(layout, data);
        printedPdf = archive.filePath(shipped.file + ".pdf");
        const Result<int> pages = report::writePdf(run, printedPdf);
        EXPECT_TRUE(pages) << qPrintable(pages.message());
        // A form feed separates the pages, and one after the last page leaves an empty text at the
        // end, which is no page. A single empty text is kept, since it may stand for one blank
        // page.
        QStringList texts = pdfText(printedPdf).split('\f');
        if (texts.size() > 1 && texts.last().trimmed().isEmpty())
            texts.removeLast();
        // A failed print gives -1 here, which no number of texts equals, so the comparison fails
        // as well.
        EXPECT_EQ(texts.size(), pages ? *pages : -1);
        expectWithinMarginsAndBands(layout);
        return texts;
    }

    /// The lines of the pages, their blanks squeezed.
    static QStringList linesOf(const QStringList& pages)
    {
        // Squeezed to single blanks, the cells of a table row can be compared with expected values
        // joined by one blank, whatever the distance between the columns.
        QStringList lines;
        for (const QString& page : pages) {
            for (const QString& line : page.split('\n'))
                lines << line.simplified();
        }
        return lines;
    }

    // Finds a layout by its file name without the extension. The name must be that of a shipped
    // layout, because the result of the search is dereferenced.
    static const layouts::ShippedLayout& shippedLayout(const QString& file)
    {
        return *std::ranges::find(layouts::shippedLayouts(), file + report::reportExtension,
                                  &layouts::ShippedLayout::file);
    }

    // The column of a group account, counted from 1. An id that is not in `accounts` gives one
    // more than their number, so 9 with eight accounts; that is still within the 11 or 20 columns,
    // which is why some tests compare with `accounts.size()` instead.
    int column(int fmag) const
    {
        return int(std::find(accounts.begin(), accounts.end(), fmag) - accounts.begin()) + 1;
    }

    Workspace workspace;
    // Holds the snapshots and the printed files, and is removed with the fixture.
    QTemporaryDir archive;
    // Ids of the group accounts in column order. A test that adds accounts and then uses column()
    // has to bring this list up to date itself.
    std::vector<int> accounts;
    // What the expectations are computed from. It does not follow the store: a test that changes a
    // position there must change its entry here too, or leave it on purpose to keep the old
    // amounts.
    std::vector<Position> positions;
    bool readSnapshot = false;
    // Which accounts the last run lets through; printResult() applies it to the account view.
    Predicate accountFilter;
    QStringList progress; ///< what the runs showed while they computed
    int repId = 0;
    QString printedPdf;
};
ON_BOTH_ENGINES(EvaluationTest);

// Compares the amounts, case counts and shares of a cross table by budget year and section status
// with sums over the binding positions, then checks that a single year yields no total rows.
TEST_P(EvaluationTest, CrossTableSumsEachGroupAccountPerYearAndStatus)
{
    ASSERT_TRUE(run(define(Auswertungstyp::Kreuztabelle, Kriterium::Haushaltsjahr,
                           Kriterium::StatusBaumassnahme)));
    std::map<std::tuple<int, int, int>, Money> expected; // year, status, column
    std::map<std::pair<int, int>, std::set<int>> cases;
    for (const Position& p : positions) {
        if (!p.hasSection)
            continue;
        // A case is a section, counted once per year and status however many positions it has.
        // Positions without a binding plan count here but not in the amounts, so a group may show
        // cases with amounts of zero.
        cases[{p.year, p.swv}].insert(p.section);
        if (p.binding && column(p.fmag) <= 20)
            expected[{p.year, p.swv, column(p.fmag)}] += p.net();
    }
    const std::vector<Row> rows = result();
    int groupRows = 0;
    Money overall;
    for (const Row& row : rows) {
        const int year = row[abfrage.grp1], status = row[abfrage.grp2];
        Money sum1;
        for (int n = 1; n <= 20; ++n) {
            if (!row[abfrage.summe]) {
                // Looking up a key that is not there yields a zero amount, so columns without an
                // account or without positions are checked to be zero as well.
                EXPECT_EQ(row[abfrage.btrg(n)], (expected[{year, status, n}]));
            }
            sum1 += row[abfrage.btrg(n)];
        }
        // Total rows must add up across their columns too, so this stands outside the check for
        // group rows.
        EXPECT_EQ(row[abfrage.sum1], sum1);
        if (row[abfrage.summe]) {
            overall += row[abfrage.sum1];
            continue;
        }
        ++groupRows;
        EXPECT_EQ(row[abfrage.grptxt1], "HHJ " + QString::number(year));
        EXPECT_EQ(row[abfrage.num1], int(cases[{year, status}].size()));
    }
    // Since a group exists as soon as it has a case, the number of cases entries is also the
    // number of group rows.
    EXPECT_EQ(groupRows, int(cases.size()));

    // Shares: of each account in its row, and of each row in its criterion group's positive total.
    std::map<int, Money> criterionTotals;
    for (const Row& row : rows) {
        // Negative rows stay out of the base. If a year has rows of 300, 100 and -50, the base is
        // 400; the first row's share is 75 percent, the second's 25, and the third is not checked.
        if (!row[abfrage.summe] && row[abfrage.sum1] > Money())
            criterionTotals[row[abfrage.grp1]] += row[abfrage.sum1];
    }
    for (const Row& row : rows) {
        if (row[abfrage.summe] || row[abfrage.sum1] <= Money())
            continue;
        EXPECT_EQ(row[abfrage.przb(1)], percentOf(row[abfrage.btrg(1)], row[abfrage.sum1]));
        EXPECT_EQ(row[abfrage.przs1],
                  percentOf(row[abfrage.sum1], criterionTotals[row[abfrage.grp1]]));
    }
    Money binding;
    for (const Position& p : positions) {
        if (p.hasSection && p.binding && column(p.fmag) <= 20)
            binding += p.net();
    }
    // The total rows together make up the whole binding amount, each part of it once.
    EXPECT_EQ(overall, binding);

    // With one year, one criterion group: no total rows.
    const int oneYear = define(Auswertungstyp::Kreuztabelle, Kriterium::Haushaltsjahr,
                               Kriterium::StatusBaumassnahme);
    store->transaction([&] { store->update(sysabfragen, oneYear, {{sysabfragen.jahr1, 2026}}); });
    ASSERT_TRUE(run(oneYear));
    const std::vector<Row> single = result();
    EXPECT_FALSE(single.empty());
    EXPECT_TRUE(std::ranges::none_of(single, [](const Row& row) { return row[abfrage.summe]; }));
}

// A group account marked as split gets extra rows in a side table, one amount for each year,
// status and type of funds. The test pushes one position below zero and expects it to be missing
// there.
TEST_P(EvaluationTest, ASplitGroupAccountIsListedPerTypeOfFundsWithPositiveAmountsOnly)
{
    const int group = accounts.front();
    // One of its positions is corrected below nothing.
    const auto negative = std::ranges::find_if(positions, [&](const Position& p) {
        return p.fmag == group && p.binding && p.hasSection && p.net() > Money();
    });
    ASSERT_NE(negative, positions.end());
    // Net becomes -50. The entry in `positions` and the row in the store are changed together, so
    // the expectation below leaves the position out as the evaluation must.
    negative->corrections = negative->approved + 50_eur;
    store->transaction([&] {
        store->update(db::fmag, group, {{db::fmag.splitten, true}});
        store->update(db::fiplapos, negative->id,
                      {{db::fiplapos.korrektur, negative->corrections}});
    });
    ASSERT_TRUE(run(define(Auswertungstyp::Kreuztabelle, Kriterium::Haushaltsjahr,
                           Kriterium::StatusBaumassnahme)));

    std::map<std::tuple<int, int, int>, Money> expected, listed; // year, status, type of funds
    for (const Position& p : positions) {
        if (p.hasSection && p.fmag == group && p.binding && p.net() > Money())
            expected[{p.year, p.swv, p.fma}] += p.net();
    }
    for (const Row& row : workspace.store(Place::Local).rows(db::awt1ktodtls)) {
        EXPECT_EQ(row[db::awt1ktodtls.fmag_id], group);
        // Adds up, so the comparison looks at the amount per key and not at the number of rows
        // that make it up.
        listed[{row[db::awt1ktodtls.grp1], row[db::awt1ktodtls.grp2],
                row[db::awt1ktodtls.fma_id]}] += row[db::awt1ktodtls.betrag];
    }
    ASSERT_FALSE(expected.empty());
    // Comparing the whole maps also catches keys that are listed but not expected.
    EXPECT_EQ(listed, expected);
}

TEST_P(EvaluationTest, CostStatementCountsEqualRowsOnce)
{
    ASSERT_TRUE(run(define(Auswertungstyp::Kostenaufstellung, Kriterium::Haushaltsjahr,
                           Kriterium::StatusBaumassnahme)));
    Money expected;
    for (Money amount : costStatementRows())
        expected += amount;
    Money total, totals;
    int totalRows = 0;
    for (const Row& row : result()) {
        // In a cost statement the group rows carry a criterion id. Rows with 0 there are total
        // rows and must have no reference id either.
        if (row[abfrage.grp1] != 0)
            total += row[abfrage.sum1];
        else
            EXPECT_EQ(row[abfrage.grp2], 0) << "a total row";
        // This type does not mark its total rows as sums, so they can be told by their text or by
        // the missing criterion id, but not by the flag.
        EXPECT_FALSE(row[abfrage.summe]);
        // Its total rows name no reference id, and sum only the group rows.
        if (row[abfrage.grptxt1] == "Summenbildung über alles!!!") {
            ++totalRows;
            totals += row[abfrage.sum1];
            EXPECT_EQ(row[abfrage.grp2], 0);
        }
    }
    // The two total rows come to the whole sum together, not each alone.
    EXPECT_EQ(totalRows, 2);
    EXPECT_EQ(total, expected);
    EXPECT_EQ(totals, expected);
}

// Marks every cost class, runs both grouped types, and looks for the progress text of each group
// row; for the cost statement it also compares the total with its own classification of the
// amounts.
TEST_P(EvaluationTest, ACostClassIsShownByItsBoundsWhileItIsComputed)
{
    QString marks;
    std::vector<std::pair<Money, Money>> classes;
    for (const Row& row : store->rows(db::lib_koklav, selection)) {
        // A marked list is stored as ids in angle brackets, such as "<1><2>".
        marks += "<" + QString::number(row.key()) + ">";
        classes.emplace_back(row[db::lib_kokla.min], row[db::lib_kokla.max]);
    }
    // Type 2 puts each of its distinct rows into the classes of its own amount.
    Money classified;
    for (Money net : costStatementRows()) {
        for (const auto& [low, high] : classes) {
            // The lower bound is outside the class and the upper one inside: with classes up to
            // and from 50,000, an amount of exactly 50,000 belongs to the lower class. An amount
            // outside all classes adds nothing.
            if (net > low && net <= high)
                classified += net;
        }
    }
    for (const Auswertungstyp type :
         {Auswertungstyp::Kreuztabelle, Auswertungstyp::Kostenaufstellung}) {
        SCOPED_TRACE(int(type));
        const int definition = define(type, Kriterium::Kostenklasse, Kriterium::StatusBaumassnahme);
        store->transaction([&] {
            store->update(sysabfragen, definition, {{sysabfragen.kostenklassen.marks, marks}});
        });
        // Without this, texts of the first type could satisfy the check of the second.
        progress.clear();
        ASSERT_TRUE(run(definition));
        int groupRows = 0;
        Money total;
        for (const Row& row : result()) {
            if (row[abfrage.grptxt1] == "Summenbildung über alles!!!")
                continue;
            ++groupRows;
            total += row[abfrage.sum1];
            // Type 1 with a blank before "€", type 2 without, as in their rows.
            EXPECT_TRUE(progress.contains("Datenermittlung für " + row[abfrage.grptxt1] + " "
                                          + QString::number(row[abfrage.grp1])))
                << qPrintable(row[abfrage.grptxt1]) << "\n"
                << qPrintable(progress.join("\n"));
        }
        // Makes sure that the loop above had rows to check.
        EXPECT_GT(groupRows, 1);
        if (type == Auswertungstyp::Kostenaufstellung) {
            EXPECT_EQ(total, classified);
        }
    }
}

TEST_P(EvaluationTest, TheGroupedTypesWithoutCriterionOrReferenceGiveAnEmptyResult)
{
    for (const Auswertungstyp type :
         {Auswertungstyp::Kreuztabelle, Auswertungstyp::Kostenaufstellung}) {
        SCOPED_TRACE(int(type));
        // Fills the result first, so that an empty one afterwards shows that the run cleared it
        // and not that it was empty before.
        ASSERT_TRUE(run(define(type, Kriterium::Haushaltsjahr, Kriterium::StatusBaumassnahme)));
        ASSERT_FALSE(result().empty());
        for (const auto& [criterion, reference] : {std::pair{Kriterium{}, Kriterium{}},
                                                   {Kriterium::Haushaltsjahr, Kriterium{}},
                                                   {Kriterium{}, Kriterium::StatusBaumassnahme}}) {
            // A missing criterion or reference is no failure: the run succeeds and leaves no rows.
            EXPECT_TRUE(run(define(type, criterion, reference)));
            EXPECT_TRUE(result().empty());
        }
    }
}

TEST_P(EvaluationTest, GroupAccountsPastTheirNumberOfColumnsAreLeftOut)
{
    // Adds up the total rows of a cross table but the group rows of a cost statement. For both
    // this is the overall sum, and the cost statement cannot be asked for rows flagged as sums.
    const auto total = [&](Auswertungstyp type) {
        EXPECT_TRUE(run(define(type, Kriterium::Haushaltsjahr, Kriterium::StatusBaumassnahme)));
        Money sum;
        for (const Row& row : result()) {
            if (type == Auswertungstyp::Kreuztabelle ? bool(row[abfrage.summe])
                                                     : row[abfrage.grp1] != 0)
                sum += row[abfrage.sum1];
        }
        return sum;
    };
    // New group accounts come last in the fixed order; some get a position in a binding plan.
    const Position& p = *std::ranges::find_if(
        positions, [](const Position& p) { return p.hasProject && p.binding; });
    const int plan = (*store->find(db::fiplapos, p.id))[db::fiplapos.fp_id];
    // Goes on counting over both types below, as the accounts added for the first are still there
    // for the second.
    int count = int(accounts.size());
    // Adds a group account with one profile and, if an amount is given, a position on it. Titles
    // such as "Zz 09" have two digits, so that they sort in the order of their creation.
    const auto addAccount = [&](std::optional<Money> amount) {
        store->transaction([&] {
            const int group = store->insert(
                db::fmag, {{db::fmag.titel, QString("Zz %1").arg(++count, 2, 10, QChar('0'))}});
            const int profile = store->insert(
                db::ktoprofil, {{db::ktoprofil.fmag_id, group}, {db::ktoprofil.fma_id, p.fma}});
            if (amount) {
                store->insert(db::fiplapos, {{db::fiplapos.fp_id, plan},
                                             {db::fiplapos.ba_id, p.section},
                                             {db::fiplapos.kp_id, profile},
                                             {db::fiplapos.hhj_id, p.year},
                                             {db::fiplapos.genehmigt, *amount},
                                             {db::fiplapos.datum1, p.date}});
            }
        });
    };
    // The type with fewer columns comes first, because accounts are only added. From the example's
    // eight accounts, two are added without a position, the eleventh gets 1,000 and the twelfth 7.
    // Then the list is filled up to nineteen, the twentieth gets 1,000 and the twenty-first 7.
    for (const auto& [type, columns] :
         {std::pair{Auswertungstyp::Kostenaufstellung, 11}, {Auswertungstyp::Kreuztabelle, 20}}) {
        SCOPED_TRACE(int(type));
        while (count < columns - 1)
            addAccount({});
        // Taken after the filling up, so for the cross table it already includes the 7 on the
        // twelfth account, which has a column there.
        const Money before = total(type);
        addAccount(1'000_eur); // the last that has a column
        addAccount(7_eur);     // the first that has none
        EXPECT_EQ(total(type), before + 1'000_eur);
    }
}

// The alpha list has one row per section with its amounts by group account, and flagged rows that
// sum per budget year and account profile. Both kinds are checked against the positions.
TEST_P(EvaluationTest, AlphaListHasARowPerSectionAndSumsPerYearAndProfile)
{
    ASSERT_TRUE(run(define(Auswertungstyp::Alphaliste)));
    std::map<std::pair<int, int>, Money> bySection; // section, column
    std::map<std::pair<int, int>, Money> byProfile; // year, profile
    for (const Position& p : positions) {
        // A position that does not bind counts as zero but still creates its entry, since its
        // section is listed all the same.
        const Money counted = p.binding ? p.net() : Money();
        if (column(p.fmag) <= 20)
            bySection[{p.section, column(p.fmag)}] += counted;
        // Outside the column check: the sums per profile are not tied to the columns of the
        // section rows.
        byProfile[{p.year, p.kp}] += counted;
    }
    std::set<int> sections;
    int sumRows = 0;
    for (const Row& row : result()) {
        if (row[abfrage.summe]) {
            ++sumRows;
            EXPECT_EQ(row[abfrage.btrg(1)], (byProfile[{row[abfrage.num1], row[abfrage.num2]}]));
            // Sums of zero or below get no row, which the count at the end also takes into
            // account.
            EXPECT_GT(row[abfrage.btrg(1)], Money());
            continue;
        }
        sections.insert(row[abfrage.ba_id]);
        for (int n = 1; n <= 20; ++n)
            EXPECT_EQ(row[abfrage.btrg(n)], (bySection[{row[abfrage.ba_id], n}]));
    }
    std::set<int> expectedSections;
    // Positions whose section does not exist belong here too; the list keeps a row for them.
    for (const Position& p : positions)
        expectedSections.insert(p.section);
    EXPECT_EQ(sections, expectedSections);
    EXPECT_EQ(sumRows, std::count_if(byProfile.begin(), byProfile.end(),
                                     [](const auto& entry) { return entry.second > Money(); }));
}

// When a section is missing, the lists must keep its positions with placeholder texts rather than
// drop them, or their amounts would vanish from the sums.
TEST_P(EvaluationTest, PositionsOfASectionThatIsGoneKeepTheirRowAndSums)
{
    // The positions of one section point to a section that no longer exists.
    const Position& moved = *std::ranges::find_if(positions, [&](const Position& p) {
        return p.hasProject && p.binding && p.net() > Money();
    });
    const int gone = 999999;
    Money counted;
    store->transaction([&] {
        for (const Position& p : positions) {
            // The whole section is moved, and `positions` keeps the old ids, which this comparison
            // needs while the loop runs.
            if (p.section != moved.section)
                continue;
            store->update(db::fiplapos, p.id, {{db::fiplapos.ba_id, gone}});
            // Only what falls into the one column checked below: binding positions on the same
            // group account as the chosen one.
            if (p.binding && p.fmag == moved.fmag)
                counted += p.net();
        }
    });

    ASSERT_TRUE(run(define(Auswertungstyp::Alphaliste)));
    const std::vector<Row> rows = result();
    const auto row = std::ranges::find_if(
        rows, [&](const Row& r) { return !r[abfrage.summe] && r[abfrage.ba_id] == gone; });
    ASSERT_NE(row, rows.end());
    // Texts that would come from the missing section, its project or its clerk show question
    // marks.
    EXPECT_EQ((*row)[abfrage.grptxt1], "Ebene3 ??");
    EXPECT_EQ((*row)[abfrage.text1], "Standort ??");
    EXPECT_EQ((*row)[abfrage.text4], "??");
    EXPECT_EQ((*row)[abfrage.text7], "Projekt ??");
    EXPECT_EQ((*row)[abfrage.btrg(column(moved.fmag))], counted);
    // The side table with sums per section and profile must keep the missing section as well.
    EXPECT_FALSE(workspace.store(Place::Local)
                     .rows(db::sumuk, db::sumuk.ba == gone && db::sumuk.kp == moved.kp)
                     .empty());

    // The projects' list gives them a head of no project, with no texts.
    ASSERT_TRUE(run(define(Auswertungstyp::ProjektlisteGruppen)));
    const std::vector<Row> groups = result();
    // The value 1 in the second group field marks the row that heads a project. The one wanted
    // here is known by its empty texts, where the alpha list shows question marks.
    const auto head = std::ranges::find_if(groups, [](const Row& r) {
        return r[abfrage.grp2] == 1 && r[abfrage.text1].isEmpty() && r[abfrage.text4].isEmpty();
    });
    ASSERT_NE(head, groups.end());
    EXPECT_GT((*head)[abfrage.btrg(1)], Money());
}

// Checks which of several rows supplies the date, the clerk and the title that a list shows once
// for a section or project, and how each list shows a clerk who is gone.
TEST_P(EvaluationTest, AListTakesTheHeadOfASectionOrProjectFromItsFirstRow)
{
    // A section with positions in two budget years, the earlier one in a plan approved later.
    std::map<int, std::set<int>> years;
    for (const Position& p : positions) {
        if (p.hasProject)
            years[p.section].insert(p.year);
    }
    const auto found =
        std::ranges::find_if(years, [](const auto& s) { return s.second.size() > 1; });
    ASSERT_NE(found, years.end());
    // The set is ordered, so its first element is the earliest budget year of the section.
    const int section = found->first, first = *found->second.begin();
    // The order of the dates is turned round: the earliest year gets the plan of 05.05.2026, the
    // other years that of 02.01.2020. Taking the head from the earliest plan would show 2020,
    // taking it from the first row by year shows 2026.
    store->transaction([&] {
        const int later =
            store->insert(db::fiplakopf, {{db::fiplakopf.ba_id, section},
                                          {db::fiplakopf.status, Planstatus::Genehmigt},
                                          {db::fiplakopf.datum1, QDate(2026, 5, 5)}});
        const int earlier =
            store->insert(db::fiplakopf, {{db::fiplakopf.ba_id, section},
                                          {db::fiplakopf.status, Planstatus::Genehmigt},
                                          {db::fiplakopf.datum1, QDate(2020, 1, 2)}});
        for (const Position& p : positions) {
            if (p.section == section)
                store->update(db::fiplapos, p.id,
                              {{db::fiplapos.fp_id, p.year == first ? later : earlier}});
        }
        // Its clerk is gone.
        store->update(db::bgabschnitte, section, {{db::bgabschnitte.sb_id, 0}});
    });

    ASSERT_TRUE(run(define(Auswertungstyp::Alphaliste)));
    const std::vector<Row> rows = result();
    const auto row = std::ranges::find_if(
        rows, [&](const Row& r) { return !r[abfrage.summe] && r[abfrage.ba_id] == section; });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ((*row)[abfrage.datum1], QDate(2026, 5, 5));
    EXPECT_EQ((*row)[abfrage.text4], "??");

    // The project groups name the clerk of the section that heads a project as it is stored.
    int project = 0;
    for (const Position& p : positions) {
        if (p.section == section)
            project = p.project;
    }
    // The section with the lowest id heads its project, which need not be the section used above.
    int head = section;
    for (const Position& p : positions) {
        if (p.hasProject && p.project == project)
            head = std::min(head, p.section);
    }
    store->transaction([&] {
        // The title is a mark by which the head row is found again in the result; the clerk id 0
        // belongs to nobody.
        store->update(db::bgabschnitte, head,
                      {{db::bgabschnitte.sb_id, 0}, {db::bgabschnitte.titel, "Ohne Bearbeiter"}});
    });
    ASSERT_TRUE(run(define(Auswertungstyp::ProjektlisteGruppen)));
    const std::vector<Row> groups = result();
    const auto headRow = std::ranges::find_if(groups, [](const Row& r) {
        return r[abfrage.grp2] == 1 && r[abfrage.text4] == "Ohne Bearbeiter";
    });
    ASSERT_NE(headRow, groups.end());
    EXPECT_EQ((*headRow)[abfrage.text3], "");
}

// Follows one split group account through two types of evaluation: the side table of the cross
// table, and the closing block of the project groups, where the account is replaced by its
// profiles.
TEST_P(EvaluationTest, ASplitGroupAccountIsSharedByItsProfiles)
{
    // The busiest group account is split, and one of its approved positions is corrected below 0.
    std::map<int, int> used;
    for (const Position& p : positions)
        ++used[p.fmag];
    // max_element gives an iterator into `accounts`, compared by how many positions use each
    // account; the index 0 reads the id that it points to.
    const int split = std::ranges::max_element(accounts, {}, [&](int a) { return used[a]; })[0];
    Position* negative = nullptr;
    for (Position& p : positions) {
        // The last condition keeps the first match, so exactly one position is corrected.
        if (p.fmag == split && p.binding && p.hasSection && p.net() > Money() && !negative)
            negative = &p;
    }
    ASSERT_TRUE(negative);
    // Net becomes -100 here and, through the update below, in the store.
    negative->corrections = negative->approved + 100_eur;
    store->transaction([&] {
        store->update(db::fmag, split, {{db::fmag.splitten, true}});
        store->update(db::fiplapos, negative->id,
                      {{db::fiplapos.korrektur, negative->corrections}});
    });

    // Type 1: the column sums every net amount, the side table only the positive ones per type.
    ASSERT_TRUE(run(define(Auswertungstyp::Kreuztabelle, Kriterium::Haushaltsjahr,
                           Kriterium::StatusBaumassnahme)));
    std::map<std::tuple<int, int, int>, Money> positive; // year, status, type of funds
    std::map<std::pair<int, int>, Money> net;            // year, status
    for (const Position& p : positions) {
        if (!p.hasSection || p.fmag != split || !p.binding)
            continue;
        // The two sums part at the corrected position: with positions of 300 and -100 on the same
        // year, status and type of funds, the column shows 200 and the side table 300.
        net[{p.year, p.swv}] += p.net();
        if (p.net() > Money())
            positive[{p.year, p.swv, p.fma}] += p.net();
    }
    for (const Row& row : result()) {
        if (!row[abfrage.summe]) {
            EXPECT_EQ(row[abfrage.btrg(column(split))],
                      (net[{row[abfrage.grp1], row[abfrage.grp2]}]));
        }
    }
    std::map<std::tuple<int, int, int>, Money> stored;
    for (const Row& row : workspace.store(Place::Local).rows(db::awt1ktodtls)) {
        EXPECT_EQ(row[db::awt1ktodtls.fmag_id], split);
        // Assigns instead of adding, so amounts spread over two rows of the same key would not
        // match the expected sum.
        stored[{row[db::awt1ktodtls.grp1], row[db::awt1ktodtls.grp2],
                row[db::awt1ktodtls.fma_id]}] = row[db::awt1ktodtls.betrag];
    }
    EXPECT_FALSE(positive.empty());
    EXPECT_EQ(stored, positive);

    // Type 5: the closing block has a row per profile of the split account, else per account.
    std::map<std::pair<int, int>, Money> perProject; // project, profile or account
    for (const Position& p : positions) {
        // Negative ids stand for profiles of the split account and positive ones for whole
        // accounts, so both fit into one map without clashing. Positions without a binding plan
        // count in this type too.
        if (p.hasSection)
            perProject[{p.project, p.fmag == split ? -p.kp : p.fmag}] += p.net();
    }
    std::map<int, Money> expected; // a profile as its negative id
    for (const auto& [key, amount] : perProject) {
        // The sum per project decides, not the single position: an account with 500 in one project
        // and -200 in another counts 500. A profile has the column of the account it belongs to.
        if (amount > Money() && column(key.second < 0 ? split : key.second) <= int(accounts.size()))
            expected[key.second] += amount;
    }
    ASSERT_TRUE(run(define(Auswertungstyp::ProjektlisteGruppen)));
    std::map<int, Money> closing;
    Money others;
    int otherRows = 0;
    for (const Row& row : result()) {
        // Rows with 2 in the first group field form the closing block; the others belong to the
        // projects.
        if (row[abfrage.grp1] != 2)
            continue;
        // A closing row of a split account names its profile here. Rows of whole accounts have 0,
        // so they are compared by their sum and number alone.
        if (row[abfrage.num3] != 0) {
            closing[-row[abfrage.num3]] = row[abfrage.btrg(1)];
        } else {
            others += row[abfrage.btrg(1)];
            ++otherRows;
        }
    }
    Money expectedOthers;
    int expectedOtherRows = 0;
    for (auto [key, amount] : expected) {
        if (key > 0) {
            expectedOthers += amount;
            ++expectedOtherRows;
        } else {
            // A profile missing from the result is read as zero here, and this lookup also adds it
            // to `closing`.
            EXPECT_EQ(closing[key], amount) << "profile " << -key;
        }
    }
    EXPECT_FALSE(closing.empty());
    EXPECT_EQ(int(closing.size()), int(expected.size()) - expectedOtherRows);
    EXPECT_EQ(others, expectedOthers);
    EXPECT_EQ(otherRows, expectedOtherRows);
}

// A cross table evaluates twenty group accounts and a cost statement eleven. One position is moved
// to the twelfth account, which has a column in the first type only, and one to the twenty-first,
// which has none in either.
TEST_P(EvaluationTest, GroupAccountsPastTheLastColumnCountForNothing)
{
    // Twenty-one group accounts; one position moves to the twelfth, one to the last.
    store->transaction([&] {
        for (int n = int(accounts.size()) + 1; n <= 21; ++n)
            store->insert(db::fmag, {{db::fmag.titel, QString("Zz Fonds %1").arg(n)}});
    });
    // The new accounts are read through the view, so that column() follows the order that the
    // evaluation uses.
    accounts.clear();
    for (const Row& row : store->rows(db::vfmaglib, selection))
        accounts.push_back(row.key());
    ASSERT_EQ(accounts.size(), 21u);
    Money twelfth;
    int moved = 0;
    for (Position& p : positions) {
        if (!p.hasSection || !p.binding || p.net() <= Money() || moved == 2)
            continue;
        // Index 11 is the twelfth account, index 20 the twenty-first.
        const int account = accounts[moved == 0 ? 11 : 20];
        store->transaction([&] {
            // A position names its account through a profile, so each move needs a new profile.
            // The type of funds is kept, and the entry in `positions` follows so that the
            // expectations see the move.
            p.kp = store->insert(db::ktoprofil,
                                 {{db::ktoprofil.fmag_id, account}, {db::ktoprofil.fma_id, p.fma}});
            store->update(db::fiplapos, p.id, {{db::fiplapos.kp_id, p.kp}});
        });
        p.fmag = account;
        if (moved++ == 0)
            twelfth = p.net();
    }
    ASSERT_EQ(moved, 2);

    ASSERT_TRUE(run(define(Auswertungstyp::Kreuztabelle, Kriterium::Haushaltsjahr,
                           Kriterium::StatusBaumassnahme)));
    Money expected, shown, inTwelfth;
    for (const Position& p : positions) {
        if (p.hasSection && p.binding && column(p.fmag) <= 20)
            expected += p.net();
    }
    for (const Row& row : result()) {
        if (!row[abfrage.summe]) {
            shown += row[abfrage.sum1];
            inTwelfth += row[abfrage.btrg(12)];
        }
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(inTwelfth, twelfth);

    ASSERT_TRUE(run(define(Auswertungstyp::Kostenaufstellung, Kriterium::Haushaltsjahr,
                           Kriterium::StatusBaumassnahme)));
    // Both sums start again from zero for the second type. Its expectation now leaves out both
    // moved positions, as costStatementRows() stops at column 11.
    expected = shown = Money();
    for (Money amount : costStatementRows())
        expected += amount;
    for (const Row& row : result()) {
        if (row[abfrage.grp1] != 0)
            shown += row[abfrage.sum1];
        // The result table has the twelfth amount field for this type as well, and it must stay
        // empty.
        EXPECT_EQ(row[abfrage.btrg(12)], Money());
    }
    EXPECT_EQ(shown, expected);
}

// A position whose account profile does not exist must still be summed by the alpha list and
// listed by the clerk list, with empty texts where the titles would stand.
TEST_P(EvaluationTest, AMissingAccountProfileLeavesItsTitlesEmpty)
{
    const auto found = std::ranges::find_if(positions, [](const Position& p) {
        return p.hasProject && p.binding && p.net() > Money();
    });
    ASSERT_NE(found, positions.end());
    store->transaction([&] {
        // No other position has this id, so a single row can be expected in both results.
        store->update(db::fiplapos, found->id, {{db::fiplapos.kp_id, 999999}});
    });

    // The alpha list still sums it per year and profile, without titles.
    ASSERT_TRUE(run(define(Auswertungstyp::Alphaliste)));
    const auto sums =
        workspace.store(Place::Local)
            .rows(db::asumawt3, db::asumawt3.kp == 999999 && db::asumawt3.hhj == found->year);
    ASSERT_EQ(sums.size(), 1u);
    // The amount does not need the profile and stays whole; the titles and the id of the group
    // account, which do, are empty and 0.
    EXPECT_EQ(sums.front()[db::asumawt3.betrag1], found->net());
    EXPECT_EQ(sums.front()[db::asumawt3.fmag], "");
    EXPECT_EQ(sums.front()[db::asumawt3.fmagid], 0);

    // The clerk list shows the position without its profile's texts and amounts.
    ASSERT_TRUE(run(define(Auswertungstyp::ProjektlisteDetails)));
    const auto rows = workspace.store(Place::Local).rows(abfrage, abfrage.num2 == 999999);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front()[abfrage.ba_id], found->section);
    EXPECT_EQ(rows.front()[abfrage.text5], "");
    EXPECT_EQ(rows.front()[abfrage.text6], "");
    // In this list the missing profile costs the position its amount as well, although its row
    // stays.
    EXPECT_EQ(rows.front()[abfrage.btrg(1)], Money());
}

TEST_P(EvaluationTest, TheMonumentTextIsTheStatesTitleOnlyAboveTheFirst)
{
    // The first state stands for none.
    std::map<int, QString> titles;
    for (const Row& state : store->rows(db::lib_bula))
        titles[state.key()] = state[db::lib_bula.titel].trimmed();
    ASSERT_TRUE(titles.contains(1));
    // The map is ordered by id, so its last entry is the state with the highest id, standing for
    // those above the first.
    const int listed = std::prev(titles.end())->first;
    std::map<int, int> stateOf;
    store->transaction([&] {
        for (const Row& object : store->rows(db::objekte)) {
            // Objects get the first and the last state in turn. The size is read before the object
            // is entered, so the first object gets state 1, the second the last state, and so on.
            const int state = stateOf.size() % 2 == 0 ? 1 : listed;
            store->update(db::objekte, object.key(), {{db::objekte.bula_id, state}});
            stateOf[object.key()] = state;
        }
    });
    ASSERT_TRUE(run(define(Auswertungstyp::Alphaliste)));
    std::set<int> seen;
    for (const Row& row : result()) {
        if (row[abfrage.summe])
            continue;
        const Row section = *store->find(db::bgabschnitte, row[abfrage.ba_id]);
        // The state belongs to the object, which a list row reaches through its section and then
        // its project.
        const Row project = *store->find(db::bgprojekte, section[db::bgabschnitte.proj_id]);
        const int state = stateOf[project[db::bgprojekte.obj_id]];
        EXPECT_EQ(row[abfrage.text3].trimmed(), state > 1 ? titles[state] : QString());
        seen.insert(state);
    }
    // Both cases must have come up, or the comparison in the loop would have tested just one of
    // them.
    EXPECT_EQ(seen, (std::set<int>{1, listed}));
}

// The clerk list has one row per position, and a side table that sums the approved amounts of the
// binding ones.
TEST_P(EvaluationTest, ClerkListsSumPerClerkYearAndProfile)
{
    // A section whose project is gone lists none of its positions.
    const auto orphan = std::ranges::find_if(positions, &Position::hasProject);
    ASSERT_NE(orphan, positions.end());
    const int orphaned = orphan->section;
    store->transaction([&] {
        // The section itself remains and merely points to a project that does not exist, so its
        // positions lose their rows through the missing project alone.
        store->update(db::bgabschnitte, orphaned, {{db::bgabschnitte.proj_id, 999999}});
    });
    ASSERT_TRUE(run(define(Auswertungstyp::ProjektlisteDetails)));
    Money approved;
    int rows = 0;
    for (const Position& p : positions) {
        if (p.hasProject && p.section != orphaned) {
            ++rows;
            // The rows include positions that do not bind, while the sums take the binding ones,
            // with the approved amount before corrections.
            if (p.binding)
                approved += p.approved;
        }
    }
    EXPECT_EQ(int(result().size()), rows);
    EXPECT_TRUE(std::ranges::none_of(
        result(), [&](const Row& row) { return row[abfrage.ba_id] == orphaned; }));
    Money summed;
    for (const Row& row : workspace.store(Place::Local).rows(db::abfrgsum))
        summed += row[db::abfrgsum.btrg1];
    EXPECT_EQ(summed, approved);
}

TEST_P(EvaluationTest, ProjectGroupsEndInTheirDistributionOverTheAccounts)
{
    ASSERT_TRUE(run(define(Auswertungstyp::ProjektlisteGruppen)));
    // Each group account counts per project where its sum there is positive.
    std::map<std::pair<int, int>, Money> sums;
    for (const Position& p : positions) {
        if (p.hasSection)
            sums[{p.project, p.fmag}] += p.net();
    }
    Money expected;
    for (const auto& [key, amount] : sums) {
        // A negative sum in one project does not lessen the positive ones of others: 500 in one
        // and -200 in another give 500, not 300. Positions without an account of their own fall
        // out by the column check.
        if (amount > Money() && column(key.second) <= int(accounts.size()))
            expected += amount;
    }
    const std::vector<Row> rows = result();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back()[abfrage.grp1], 2);
    EXPECT_TRUE(rows.back()[abfrage.summe]);
    // The second amount of the closing block's last row holds the sum over the whole block.
    EXPECT_EQ(rows.back()[abfrage.btrg(2)], expected);
}

/// A project's head row holds the amounts of the whole project, and so it names the project, not
/// the section that heads it; the printed list heads that column so.
TEST_P(EvaluationTest, ProjectGroupsNameTheProjectWhoseAmountsTheyHold)
{
    const int definition = define(Auswertungstyp::ProjektlisteGruppen);
    ASSERT_TRUE(run(definition));
    std::set<QString> projects, named;
    for (const Position& p : positions) {
        // The titles are collected as a set, so projects that share a title count once on both
        // sides.
        if (p.hasProject)
            projects.insert(store->find(db::bgprojekte, p.project).value()[db::bgprojekte.titel]);
    }
    for (const Row& row : result()) {
        if (row[abfrage.grp2] == 1 && !row[abfrage.grptxt3].isEmpty())
            named.insert(row[abfrage.grptxt3]);
    }
    EXPECT_EQ(named, projects);
    const QStringList lines = linesOf(printResult(shippedLayout("awt5"), definition));
    const auto headings = std::ranges::find_if(
        lines, [](const QString& line) { return line.startsWith("Standort "); });
    ASSERT_NE(headings, lines.end());
    EXPECT_TRUE(headings->contains("Projekt")) << qPrintable(*headings);
    EXPECT_FALSE(headings->contains("Bauabschnitt")) << qPrintable(*headings);
}

// The extended account list groups by profile, year and section, and shows approvals, corrections
// and payments side by side.
TEST_P(EvaluationTest, ExtendedAccountListSumsPerProfileYearAndSection)
{
    ASSERT_TRUE(run(define(Auswertungstyp::FinanzierungskontenErweitert)));
    std::map<std::tuple<int, int, int>, std::array<Money, 3>> expected;
    for (const Position& p : positions) {
        auto& sums = expected[{p.kp, p.year, p.section}];
        // Each position is added, whether its plan binds or not and whether its section exists or
        // not. The three amounts stay apart; no net amount is formed.
        sums[0] += p.approved;
        sums[1] += p.corrections;
        sums[2] += p.paid;
    }
    const std::vector<Row> rows = result();
    EXPECT_EQ(rows.size(), expected.size());
    for (const Row& row : rows) {
        const auto& sums = expected[{row[abfrage.grp1], row[abfrage.num1], row[abfrage.ba_id]}];
        EXPECT_EQ(row[abfrage.btrg(1)], sums[0]);
        EXPECT_EQ(row[abfrage.btrg(2)], sums[1]);
        EXPECT_EQ(row[abfrage.btrg(3)], sums[2]);
    }
}

TEST_P(EvaluationTest, ExtendedAccountListDatesAGroupByItsEarliestApprovedPlan)
{
    // A group whose plans were approved on several days takes the first; one without an
    // approval date passes over it.
    std::map<std::tuple<int, int, int>, QDate> expected;
    std::map<std::tuple<int, int, int>, std::set<QDate>> dates;
    for (const Position& p : positions) {
        // A new entry starts as a null date, so a group in which no plan has an approval date is
        // expected to show none.
        QDate& first = expected[{p.kp, p.year, p.section}];
        dates[{p.kp, p.year, p.section}].insert(p.planApproved);
        // The null date has to be tested on both sides before the comparison, or a missing
        // approval could pass for the earliest one.
        if (p.planApproved.isValid() && (!first.isValid() || p.planApproved < first))
            first = p.planApproved;
    }
    // The test needs a group that mixes plans with and without an approval date. Should the
    // example data lose its last such group, this stops the test instead of letting it pass
    // without the case.
    ASSERT_TRUE(std::ranges::any_of(dates, [](const auto& group) {
        return group.second.size() > 1 && group.second.contains(QDate());
    })) << "the example has no group with a plan not yet approved beside an approved one";
    ASSERT_TRUE(run(define(Auswertungstyp::FinanzierungskontenErweitert)));
    const std::vector<Row> rows = result();
    EXPECT_EQ(rows.size(), expected.size());
    for (const Row& row : rows) {
        EXPECT_EQ(row[abfrage.datum1],
                  (expected[{row[abfrage.grp1], row[abfrage.num1], row[abfrage.ba_id]}]))
            << row[abfrage.grp1] << " " << row[abfrage.num1] << " " << row[abfrage.ba_id];
    }
}

// Applies the limits of period, building and building category one after another to the same
// definition and compares which groups remain.
TEST_P(EvaluationTest, TheExtendedAccountListKeepsToPeriodBuildingAndCategory)
{
    using Key = std::tuple<int, int, int>; // profile, year, section
    const auto listed = [&] {
        std::set<Key> keys;
        for (const Row& row : result())
            keys.insert({row[abfrage.grp1], row[abfrage.num1], row[abfrage.ba_id]});
        return keys;
    };
    // Takes the rule that a position must meet. A group is expected as soon as one of its
    // positions meets it, even if the others do not.
    const auto expected = [&](const std::function<bool(const Position&)>& keep) {
        std::set<Key> keys;
        for (const Position& p : positions) {
            if (keep(p))
                keys.insert({p.kp, p.year, p.section});
        }
        return keys;
    };

    // Up to a day among the positions' dates.
    std::vector<QDate> dates;
    for (const Position& p : positions)
        dates.push_back(p.date);
    std::ranges::sort(dates);
    // The limit is the date of an existing position, so the test also shows that the last day
    // belongs to the period.
    const QDate middle = dates[dates.size() / 2];
    const int definition = define(Auswertungstyp::FinanzierungskontenErweitert, {}, {}, middle);
    ASSERT_TRUE(run(definition));
    const std::set<Key> early = expected([&](const Position& p) { return p.date <= middle; });
    const std::set<Key> all = expected([](const Position&) { return true; });
    ASSERT_FALSE(early.empty());
    // If the limit removed nothing, the comparison below would pass without any filtering; the
    // same check follows for the other two limits.
    ASSERT_NE(early, all);
    EXPECT_EQ(listed(), early);

    // The objects of one building.
    const Position& first =
        *std::ranges::find_if(positions, [](const Position& p) { return p.hasProject; });
    const int object = (*store->find(db::bgprojekte, first.project))[db::bgprojekte.obj_id];
    store->transaction([&] {
        // The building id is given to one object alone, so the expected groups are those of its
        // projects. The update beneath also lifts the limit of the period, so that the building is
        // the single condition left.
        store->update(db::objekte, object, {{db::objekte.geb_id, 4711}});
        store->update(sysabfragen, definition,
                      {{sysabfragen.azrbis, QDate(2026, 12, 31)}, {sysabfragen.gebaeudeId, 4711}});
    });
    ASSERT_TRUE(run(definition));
    std::map<int, int> objectOfSection;
    for (const Row& section : store->rows(db::bgabschnitte)) {
        const auto owner = store->find(db::bgprojekte, section[db::bgabschnitte.proj_id]);
        // Sections without a project get 0, which is not the id of the chosen object.
        objectOfSection[section.key()] = owner ? int((*owner)[db::bgprojekte.obj_id]) : 0;
    }
    const std::set<Key> ofBuilding =
        expected([&](const Position& p) { return objectOfSection[p.section] == object; });
    ASSERT_FALSE(ofBuilding.empty());
    ASSERT_NE(ofBuilding, all);
    EXPECT_EQ(listed(), ofBuilding);

    // The objects of category B.
    store->transaction([&] {
        store->update(db::objekte, object, {{db::objekte.gkat_id, Gebaeudekategorie::B}});
        // Building 0 switches the building filter off again. The category needs both the general
        // switch and the one for B.
        store->update(sysabfragen, definition,
                      {{sysabfragen.gebaeudeId, 0},
                       {sysabfragen.nachKategorie, true},
                       {sysabfragen.kategorieB, true}});
    });
    ASSERT_TRUE(run(definition));
    std::map<int, Gebaeudekategorie> categoryOf;
    // Read after the update, as further objects may belong to category B already and then count
    // too.
    for (const Row& row : store->rows(db::objekte))
        categoryOf[row.key()] = row[db::objekte.gkat_id];
    const std::set<Key> ofCategory = expected([&](const Position& p) {
        return categoryOf[objectOfSection[p.section]] == Gebaeudekategorie::B;
    });
    ASSERT_FALSE(ofCategory.empty());
    ASSERT_NE(ofCategory, all);
    EXPECT_EQ(listed(), ofCategory);
}

// This type yields a filter instead of result rows: the list is the account view read with that
// filter.
TEST_P(EvaluationTest, AccountListsShowOnlyTheMarkedGroupAccounts)
{
    const int definition = define(Auswertungstyp::Finanzierungskonten);
    ASSERT_GE(accounts.size(), 3u);
    // The first and the third account are marked and the second is left out, so a filter that took
    // a range from the lowest to the highest mark would be noticed.
    const QString marks =
        "<" + QString::number(accounts[0]) + "><" + QString::number(accounts[2]) + ">";
    store->transaction([&] {
        store->update(sysabfragen, definition, {{sysabfragen.gruppenkonten.marks, marks}});
    });
    // Sets the switch of the list, runs the evaluation and gives the group accounts that the view
    // then shows. The marks stay stored whichever way the switch stands.
    const auto shown = [&](bool listOn) {
        store->transaction([&] {
            store->update(sysabfragen, definition, {{sysabfragen.gruppenkonten.isOn, listOn}});
        });
        EvaluationRun evaluation{*store,
                                 workspace,
                                 selection,
                                 *store->find(sysabfragen, definition),
                                 archive.path() + "/",
                                 QDate(2026, 6, 15)};
        EXPECT_TRUE(runEvaluation(evaluation));
        EXPECT_EQ(evaluation.repId, 305);
        std::set<int> groups;
        // The view is read through the same `selection` that the run was given, together with the
        // run's filter.
        for (const Row& row : store->rows(db::kplst1v, selection, evaluation.accountFilter))
            groups.insert(row[db::kplst1v.fmag_id]);
        return groups;
    };
    EXPECT_EQ(shown(true), (std::set<int>{accounts[0], accounts[2]}));
    EXPECT_GT(shown(false).size(), 2u) << "without its switch the list takes no part";
    // After a run the shared selection must hold the years of the definition, since the view is
    // read with it.
    EXPECT_EQ(selection.nJahrMin, 2024);
    EXPECT_EQ(selection.nJahrMax, 2026);
}

// Changes a position after a snapshot was saved: a cross table over a period that has ended must
// keep the old sum, while a cost statement and a cross table over a running period show the new
// one.
TEST_P(EvaluationTest, ACrossTableOverAPeriodThatHasEndedReadsItsSnapshot)
{
    // One day before the day that run() assumes by default, so a period ending here has just
    // ended.
    const QDate yesterday(2026, 6, 14);
    ASSERT_TRUE(saveAuswerteDats(*store, archive.path(), yesterday));
    EXPECT_TRUE(QFile::exists(snapshotFile(archive.path(), yesterday, 7)));
    EXPECT_FALSE(QFile::exists(snapshotFile(archive.path(), yesterday, 6)));

    // A cost statement always reads the live tables.
    const auto costs = [&] {
        EXPECT_TRUE(run(define(Auswertungstyp::Kostenaufstellung, Kriterium::Haushaltsjahr,
                               Kriterium::StatusBaumassnahme, yesterday)));
        Money sum;
        for (const Row& row : result()) {
            if (row[abfrage.grptxt1] != "Summenbildung über alles!!!")
                sum += row[abfrage.sum1];
        }
        return sum;
    };
    const Money costsBefore = costs();

    // A change after the snapshot shows only in live data.
    const Position& changed =
        *std::find_if(positions.begin(), positions.end(), [&](const Position& p) {
            return p.binding && p.hasSection && p.year == 2026 && column(p.fmag) <= 20
                   && p.date <= yesterday;
        });
    // `positions` is deliberately left as it was, so the sum computed from it below is the one
    // from before the change, the state that the snapshot holds.
    store->transaction([&] {
        store->update(db::fiplapos, changed.id,
                      {{db::fiplapos.genehmigt, changed.approved + 100_eur}});
    });
    Money before;
    for (const Position& p : positions) {
        if (p.hasSection && p.binding && column(p.fmag) <= 20 && p.date <= yesterday)
            before += p.net();
    }
    const int definition = define(Auswertungstyp::Kreuztabelle, Kriterium::Haushaltsjahr,
                                  Kriterium::StatusBaumassnahme, yesterday);
    EXPECT_EQ(costs(), costsBefore + 100_eur);
    ASSERT_TRUE(run(definition));
    EXPECT_TRUE(readSnapshot);
    EXPECT_EQ(total(), before);

    // On the day itself the period has not ended yet.
    ASSERT_TRUE(run(definition, yesterday));
    EXPECT_FALSE(readSnapshot);
    EXPECT_EQ(total(), before + 100_eur);
}

// Damages the snapshot file in many ways, one at a time, and expects each to be refused with a
// message that names the file and the reason. The largest values within the limits must still be
// read.
TEST_P(EvaluationTest, ADamagedSnapshotIsRefusedWithTheNameOfItsFile)
{
    const QDate yesterday(2026, 6, 14);
    ASSERT_TRUE(saveAuswerteDats(*store, archive.path(), yesterday));
    // The file with the number 1 is the one that the cross table reads.
    const QString file = snapshotFile(archive.path(), yesterday, 1);
    QFile original(file);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // Each damage starts from this copy, so that they do not add up and each message belongs to a
    // single cause.
    const QByteArray intact = original.readAll();
    original.close();
    const int definition = define(Auswertungstyp::Kreuztabelle, Kriterium::Haushaltsjahr,
                                  Kriterium::StatusBaumassnahme, yesterday);
    const QString refused = "Die Auswertedaten " + QDir::toNativeSeparators(file)
                            + " sind beschädigt und werden "
                              "nicht gelesen.\n";
    // A damage without a statement cuts the file in the middle.
    const std::vector<std::pair<QString, QString>> damages{
        {"UPDATE layout SET places = -1 WHERE name = 'betrag2'",
         "Die Spalte »betrag2« hat -1 Nachkommastellen."},
        {"UPDATE layout SET places = 19 WHERE name = 'betrag6'",
         "Die Spalte »betrag6« hat 19 Nachkommastellen."},
        {"UPDATE layout SET places = 40 WHERE name = 'lfdnr'",
         "Die Spalte »lfdnr« hat 40 Nachkommastellen."},
        {"UPDATE layout SET kind = 'X' WHERE name = 'ort'",
         "Die Spalte »ort« hat die unbekannte Art »X«."},
        {"UPDATE layout SET kind = NULL WHERE name = 'hhj_id'",
         "Die Spalte »hhj_id« hat die unbekannte Art »«."},
        // Read as the file says, they would make each amount a hundred times as large, or a
        // tenth of it, without a word.
        {"UPDATE layout SET places = 0 WHERE name = 'betrag2'",
         "Die Spalte »betrag2« hat 0 Nachkommastellen statt 2."},
        {"UPDATE layout SET places = 3 WHERE name = 'betrag6'",
         "Die Spalte »betrag6« hat 3 Nachkommastellen statt 2."},
        {"UPDATE layout SET kind = 'C' WHERE name = 'hhj_id'",
         "Die Spalte »hhj_id« hat die Art »C« statt »I«."},
        {"UPDATE AWT1 SET hhj_id = 'x' WHERE rowid = 2",
         "Ein Wert der Spalte »hhj_id« ist ein Text statt einer ganzen Zahl."},
        {"UPDATE AWT1 SET datum1 = x'00'",
         "Ein Wert der Spalte »datum1« ist ein Blob statt eines Textes."},
        {"UPDATE AWT1 SET datum1 = '2026-13-45'", "Ein Wert der Spalte »datum1« ist kein Datum."},
        {"UPDATE AWT1 SET datum1 = '2026-06-01T12:00' WHERE rowid = 3",
         "Ein Wert der Spalte »datum1« ist kein Datum."},
        {"UPDATE AWT1 SET betrag2 = betrag2 + 0.25 WHERE rowid = 4",
         "Ein Wert der Spalte »betrag2« ist eine Gleitkommazahl statt einer ganzen Zahl."},
        {"UPDATE AWT1 SET betrag2 = 9223372036854775807",
         "Ein Wert der Spalte »betrag2« ist zu groß."},
        {"UPDATE AWT1 SET hhj_id = 3000000000", "Ein Wert der Spalte »hhj_id« ist zu groß."},
        {"UPDATE AWT1 SET hhj_id = 2147483648 WHERE rowid = 5",
         "Ein Wert der Spalte »hhj_id« ist zu groß."},
        {"UPDATE AWT1 SET hhj_id = -2147483649 WHERE rowid = 5",
         "Ein Wert der Spalte »hhj_id« ist zu groß."},
        {"UPDATE AWT1 SET betrag2 = 1000000000000 WHERE rowid = 5",
         "Ein Wert der Spalte »betrag2« ist zu groß."},
        // Such amounts would overflow the sums of the evaluation.
        {"UPDATE AWT1 SET betrag6 = 1.5e300",
         "Ein Wert der Spalte »betrag6« ist eine Gleitkommazahl statt einer ganzen Zahl."},
        {"UPDATE AWT1 SET betrag6 = -100000000000000",
         "Ein Wert der Spalte »betrag6« ist zu groß."},
        // Rows without end would fill the local store until the disk is full.
        {"DROP TABLE AWT1; CREATE VIEW AWT1 AS WITH RECURSIVE n(lfdnr) AS "
         "(SELECT 1 UNION ALL SELECT lfdnr + 1 FROM n) SELECT lfdnr FROM n",
         "Die Datei enthält mehr, als das Programm schreibt: die Sicht »AWT1«."},
        {"DROP TABLE layout", "Die Tabelle »layout« fehlt."},
        {"", "Die Datei kann nicht gelesen werden."},
    };
    for (const auto& [damage, reason] : damages) {
        QFile copy(file);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Half of the bytes stand for a file whose writing or copying broke off.
        copy.write(damage.isEmpty() ? intact.left(intact.size() / 2) : intact);
        copy.close();
        if (!damage.isEmpty()) {
            // The snapshot is opened in a block of its own, so that the test has let go of the
            // file when the run reads it.
            snapshot::SnapshotFile snapshot(file);
            // An entry may hold several statements separated by semicolons; they are run one by
            // one, and each must succeed for the damage to be the intended one.
            for (const QString& statement : damage.split(';'))
                ASSERT_TRUE(snapshot.run(statement)) << qPrintable(statement);
        }
        const Result<> result = run(definition);
        EXPECT_EQ(result.message(), refused + reason) << qPrintable(damage);
        // A refused file must not be reported as read.
        EXPECT_FALSE(readSnapshot);
    }
    // The largest values that the store holds are read.
    QFile copy(file);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    copy.write(intact);
    copy.close();
    {
        snapshot::SnapshotFile snapshot(file);
        // Both signs are tried at their limits: the amounts at plus and minus the largest value,
        // the whole numbers at the ends of the 32-bit range.
        ASSERT_TRUE(snapshot.run("UPDATE AWT1 SET betrag2 = 999999999999, betrag6 = "
                                 "-999999999999, lfdnr = 2147483647, ma_id = -2147483648"));
    }
    EXPECT_TRUE(run(definition));
}

/// Another workstation's hold on a snapshot file: its lock, taken at once and let go after a while.
class HeldFile
{
public:
    // Returns once the lock is held, not merely when the thread has started, so that a run begun
    // right afterwards meets the lock. The path and the time are captured by value because the
    // thread outlives the constructor; the promise is a local one, and the constructor waits for
    // it.
    HeldFile(const QString& path, std::chrono::milliseconds held)
    {
        std::promise<bool> taken;
        std::future<bool> isTaken = taken.get_future();
        m_holding = std::thread([&taken, path, held] {
            snapshot::SnapshotFile file(path);
            // In SQLite an exclusive transaction takes the lock at once, without waiting for the
            // first write. Its success is handed to the constructor, which checks it.
            taken.set_value(file.run("BEGIN EXCLUSIVE"));
            std::this_thread::sleep_for(held);
            file.run("COMMIT");
        });
        EXPECT_TRUE(isTaken.get());
    }
    HeldFile(const HeldFile&) = delete;
    // Waits until the lock is released. A std::thread destroyed while it can still be joined would
    // end the whole program.
    ~HeldFile() { m_holding.join(); }

private:
    std::thread m_holding;
};

TEST_P(EvaluationTest, ASnapshotThatAnotherWorkstationHoldsIsReadAtOnceAndAPipeInItsPlaceIsRefused)
{
    const QDate yesterday(2026, 6, 14);
    ASSERT_TRUE(saveAuswerteDats(*store, archive.path(), yesterday));
    const QString file = snapshotFile(archive.path(), yesterday, 1);
    const int definition = define(Auswertungstyp::Kreuztabelle, Kriterium::Haushaltsjahr,
                                  Kriterium::StatusBaumassnahme, yesterday);
    ASSERT_TRUE(run(definition));
    const Money intact = total();
    {
        // A finished snapshot never changes, and is read without a lock.
        const HeldFile held(file, std::chrono::milliseconds(1000));
        ASSERT_TRUE(run(definition));
        EXPECT_TRUE(readSnapshot);
        EXPECT_EQ(total(), intact);
    }

    // A named pipe in its place would keep the evaluation waiting for ever.
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_EQ(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    EXPECT_EQ(run(definition).message(),
              QDir::toNativeSeparators(file)
                  + " ist keine gewöhnliche Datei und wird nicht gelesen.");
}

// Each run writes the conditions that it derives from the definition's switches as text into the
// definition. The test lists switches with the text expected for them.
TEST_P(EvaluationTest, EachRunStoresTheTextOfItsConditions)
{
    // An object type from the view of types, so that the marked id is one that the list offers.
    const int type = store->rows(db::lib_oav, selection).front().key();
    const QString typeMark = "<" + QString::number(type) + ">";
    using A = Assignments;
    // One definition to try: its type and groups, the switches set on top of what define() stores,
    // and the expected text.
    struct Case
    {
        Auswertungstyp type;
        Kriterium criterion, reference;
        A switches;
        QString text;
    };
    // The pairs of entries show what the text depends on. One of the switches for outside and
    // inside gives a condition; both together give none for the alpha list, but a range from 1 to
    // 3 for the extended account list. The second range of postcodes counts only beside the first:
    // alone it gives an empty text.
    const Case cases[] = {
        {Auswertungstyp::Kreuztabelle, {}, {}, {}, "fmag_id=lnFmagID"},
        {Auswertungstyp::Alphaliste, {}, {}, {}, ""},
        // The list that gives the groups filters nothing; the list types filter by it.
        {Auswertungstyp::Kreuztabelle, Kriterium::Objektart, Kriterium::Propstei,
         A{{sysabfragen.objektarten.isOn, true}, {sysabfragen.objektarten.marks, typeMark}},
         "fmag_id=lnFmagID"},
        {Auswertungstyp::Alphaliste,
         {},
         {},
         A{{sysabfragen.objektarten.isOn, true}, {sysabfragen.objektarten.marks, typeMark}},
         "oa_id=" + QString::number(type)},
        {Auswertungstyp::Alphaliste, {}, {}, A{{sysabfragen.aussen, true}}, "bereich=1"},
        {Auswertungstyp::Alphaliste,
         {},
         {},
         A{{sysabfragen.aussen, true}, {sysabfragen.innen, true}},
         ""},
        {Auswertungstyp::FinanzierungskontenErweitert,
         {},
         {},
         A{{sysabfragen.aussen, true}, {sysabfragen.innen, true}},
         "between(bereich,1,3)"},
        {Auswertungstyp::Alphaliste, {}, {}, A{{sysabfragen.instandsetzung, true}}, "swv_id=0"},
        {Auswertungstyp::Alphaliste,
         {},
         {},
         A{{sysabfragen.plz1Von, 20000}, {sysabfragen.plz1Bis, 29999}},
         "BETWEEN(plz,20000,29999)"},
        {Auswertungstyp::Alphaliste,
         {},
         {},
         A{{sysabfragen.plz1Von, 20000},
           {sysabfragen.plz1Bis, 29999},
           {sysabfragen.plz2Von, 30000},
           {sysabfragen.plz2Bis, 39999}},
         "(BETWEEN(plz,20000,29999) OR BETWEEN(plz,30000,39999))"},
        {Auswertungstyp::Alphaliste,
         {},
         {},
         A{{sysabfragen.plz2Von, 30000}, {sysabfragen.plz2Bis, 39999}},
         ""},
    };
    for (const Case& c : cases) {
        const int definition = define(c.type, c.criterion, c.reference);
        // Entries without switches skip the update, as there is nothing to assign.
        if (!c.switches.empty())
            store->transaction([&] { store->update(sysabfragen, definition, c.switches); });
        (void)run(definition);
        // This reads the text field of the definition, not the result table of the same name.
        EXPECT_EQ((*store->find(sysabfragen, definition))[sysabfragen.abfrage], c.text)
            << int(c.type) << " " << c.text.toStdString();
    }
}

// Marks so many object types that the text of the conditions grows too long. The run must refuse,
// and must do so before it touches the rows of the previous result.
TEST_P(EvaluationTest, TooManyConditionsKeepThePreviousResult)
{
    ASSERT_TRUE(run(define(Auswertungstyp::Alphaliste)));
    const size_t before = result().size();
    QString marks;
    // Of 200 new types every second one is marked, so about a hundred are marked and a hundred are
    // not. A list can be written as its marked ids or as the exclusion of its unmarked ones; with
    // halves of this size both forms are long.
    store->transaction([&] {
        for (int n = 0; n < 200; ++n) {
            const int type =
                store->insert(db::lib_oa, {{db::lib_oa.titel, QString("Art %1").arg(n)}});
            if (n % 2 == 0)
                marks += "<" + QString::number(type) + ">";
        }
    });
    const int definition = define(Auswertungstyp::Alphaliste);
    store->transaction([&] {
        store->update(
            sysabfragen, definition,
            {{sysabfragen.objektarten.isOn, true}, {sysabfragen.objektarten.marks, marks}});
    });
    EXPECT_EQ(
        run(definition).message(),
        "Zu viele Filterbedingungen ausgewählt. Bitte reduzieren Sie Ihre Auswertekriterien!");
    // Compared by number of rows with the result of the first run in this test.
    EXPECT_EQ(result().size(), before);
    // The definition keeps the long text.
    EXPECT_GT((*store->find(sysabfragen, definition))[sysabfragen.abfrage].size(), 960);
}

TEST_P(EvaluationTest, AnUnmarkedListExcludesRowsWithoutAValueAndPassesUnknownOnes)
{
    // Two of three marked: "none of the unmarked", which a position without section fails too.
    const std::vector<int> ids = {1, 2, 3};
    // With two of three ids marked, the shorter form is chosen: the one unmarked id is excluded
    // instead of naming the two marked ones.
    const auto condition = listCondition(ids, "<1><2>", "swv_id");
    ASSERT_TRUE(condition);
    EXPECT_EQ(condition->text, "swv_id!=3");
    const EvaluationSource source = liveSource(*store);
    // This position has no section and so no status. In SQL, a comparison of NULL with 3 is not
    // true, whichever way it is put, so the row drops out although it does not have the excluded
    // value.
    const int orphan = store->transaction([&] {
        return store->insert(db::fiplapos,
                             {{db::fiplapos.ba_id, 999999}, {db::fiplapos.hhj_id, 2026}});
    });
    // A section whose status the list does not know passes.
    const Position& known =
        *std::ranges::find_if(positions, [](const Position& p) { return p.hasProject; });
    store->transaction([&] {
        // Status 77 is in neither part of the list. As it differs from 3, it passes the exclusion,
        // whereas naming 1 and 2 would have dropped it.
        store->update(db::bgabschnitte, known.section, {{db::bgabschnitte.swv_id, 77}});
    });
    // The source gives a position's id under the name lfdnr, so the ids found can be compared with
    // those of the two positions.
    const auto found = store->values(source.rows.where(condition->build(source.columns)),
                                     source.get<int>("lfdnr"));
    EXPECT_EQ(std::count(found.begin(), found.end(), orphan), 0);
    EXPECT_EQ(std::count(found.begin(), found.end(), known.id), 1);
}

// After a run the workspace's cursor on the result table must hold the new rows in their stored
// order and stand on the first. The plain account list is missing from the types, as its rows come
// from a view with a filter.
TEST_P(EvaluationTest, TheResultWindowShowsTheRowsAsStored)
{
    for (const Auswertungstyp type :
         {Auswertungstyp::Kreuztabelle, Auswertungstyp::Kostenaufstellung,
          Auswertungstyp::Alphaliste, Auswertungstyp::ProjektlisteDetails,
          Auswertungstyp::ProjektlisteGruppen, Auswertungstyp::FinanzierungskontenErweitert}) {
        SCOPED_TRACE(int(type));
        ASSERT_TRUE(run(define(type, Kriterium::Haushaltsjahr, Kriterium::StatusBaumassnahme)));
        const Cursor& shown = *workspace.find(abfrage);
        EXPECT_GT(shown.count(), 0);
        EXPECT_TRUE(shown.rows() == result());
        EXPECT_EQ(shown.position(), 0);
    }
}

/// Each layout of the results printed with the result of its type, in the example's sizes: the
/// headings that name the group accounts break between words or, with a hyphen, between
/// syllables, and no heading or cell takes a smaller font to fit.
TEST_P(EvaluationTest, EveryResultLayoutPrintsItsHeadingsWholeAndInOneFont)
{
    const QStringList titles = accountTitles();
    ASSERT_TRUE(titles.contains("Denkmalpflegefonds"));
    for (const layouts::ShippedLayout& shipped : layouts::shippedLayouts()) {
        // Layouts outside these report ids do not print a result of an evaluation type.
        if (shipped.repId < 300 || shipped.repId > 306)
            continue;
        SCOPED_TRACE(qPrintable(shipped.file));
        // Report id 300 prints type 1, and so on.
        const int definition = define(Auswertungstyp(shipped.repId - 299), Kriterium::Haushaltsjahr,
                                      Kriterium::StatusBaumassnahme);
        store->transaction([&] {
            store->update(sysabfragen, definition,
                          {{sysabfragen.titel, QString("Sitzung März")},
                           {sysabfragen.repkopf, QString("Vorlage für den Bauausschuss")},
                           {sysabfragen.repfuss, QString("Gezeichnet: Bauabteilung")}});
        });
        ASSERT_TRUE(run(definition));
        EXPECT_EQ(repId, shipped.repId) << "the run names the layout of its type";
        const QStringList pages = printResult(shipped, definition);
        ASSERT_FALSE(pages.isEmpty());
        const QString all = pages.join('\f');
        const report::Layout layout = shipped.build();
        EXPECT_TRUE(all.contains(layout.title));
        for (const char* expected :
             {"Sitzung März", "Vorlage für den Bauausschuss", "Gezeichnet: Bauabteilung"})
            EXPECT_TRUE(all.contains(expected)) << expected;
        // QString::arg() fills in both places with the same number, so with three pages the text
        // looked for is "Seite 3 von 3", the one on the last page.
        EXPECT_TRUE(all.contains(QString("Seite %1 von %1").arg(pages.size())));
        if (shipped.file.startsWith("awt1")) {
            ASSERT_GE(titles.size(), 8);
            for (const QString& title : titles.mid(0, 8)) {
                for (const QString& word : title.split(' ')) {
                    bool found = all.contains(word);
                    // A word that is not found whole may be broken with a hyphen at any place that
                    // leaves two letters on both sides: "Denkmal-" and "pflegefonds" together
                    // count as found.
                    for (qsizetype at = 2; at <= word.size() - 2; ++at)
                        found =
                            found
                            || (all.contains(word.left(at) + "-") && all.contains(word.mid(at)));
                    EXPECT_TRUE(found) << qPrintable(word);
                }
            }
        }

        // The title and the group headers are larger, the foot of the page smaller.
        const std::vector<PdfWord> words = pdfWords(printedPdf);
        // The label of the print date is set in the size of normal text and serves as the measure
        // for the other words.
        const auto body = std::ranges::find(words, "Druckdatum:", &PdfWord::text);
        ASSERT_NE(body, words.end());
        // The upper edge of the page footer; words from there on may be smaller.
        const double foot = layout.page.height() - layout.page.marginBottom
                            - layout.band(report::BandKind::PageFooter)->height;
        int smaller = 0;
        for (const PdfWord& word : words) {
            // One percent of tolerance absorbs differences from measuring. Larger words are
            // accepted, as titles are meant to be larger.
            if (word.box.top() < foot && word.box.height() < body->box.height() * 0.99) {
                ADD_FAILURE() << qPrintable(word.text) << " on page " << word.page;
                // A layout with a wrong size would otherwise report nearly each of its words.
                if (++smaller == 5)
                    break;
            }
        }
    }
}

/// Both alpha lists print each section with its amount in every group account, and after all
/// sections the sums per budget year and account profile under headings of their own.
TEST_P(EvaluationTest, TheAlphaListsPrintEveryGroupAccountAndTheirSumsApart)
{
    const int definition = define(Auswertungstyp::Alphaliste);
    ASSERT_TRUE(run(definition));
    // The eight amounts per section compared below rest on this number of accounts.
    ASSERT_EQ(accountTitles().size(), 8);
    for (const QString file : {"awt3", "awt3kg"}) {
        SCOPED_TRACE(qPrintable(file));
        const QStringList lines = linesOf(printResult(shippedLayout(file), definition));
        // The order in which the layout prints the rows, which its data method may change.
        App reading;
        reading.workspace().attach(
            Place::Local, Store::open(workspace.store(Place::Local).location(), Place::Local));
        const auto& method = shippedLayout(file).methode;
        if (!method.isEmpty())
            findDataMethod(method)(reading);
        const std::vector<Row> rows = reading.workspace().open(abfrage).rows();
        ASSERT_GT(rows.size(), 10u);
        const auto isSum = [](const Row& row) { return bool(row[abfrage.summe]); };
        // All section rows come before the first row of sums; the layout can print the sums as a
        // block at the end because of this.
        EXPECT_TRUE(std::ranges::is_partitioned(rows, std::not_fn(isSum)));
        // The budget year and the profile of each row of sums, in order. A data method may sort
        // the sections anew but must leave this sequence alone.
        const auto profiles = [&](const std::vector<Row>& all) {
            std::vector<std::pair<int, int>> years;
            for (const Row& row : all | std::views::filter(isSum))
                years.emplace_back(row[abfrage.num1], row[abfrage.num2]);
            return years;
        };
        EXPECT_EQ(profiles(rows), profiles(result())) << "the sums keep their order";

        // The last line matched. Each search starts after it, so the rows must appear in the
        // printed text in the order of `rows`, and two equal rows need two lines.
        qsizetype at = -1;
        // Section lines are compared by their ending, since texts stand before the amounts;
        // headings and sums must match a whole line. Without a match the position becomes -1,
        // which the callers' checks catch.
        const auto nextLine = [&](const QString& text, bool atEnd) {
            for (qsizetype n = at + 1; n < lines.size(); ++n) {
                if (atEnd ? lines[n].endsWith(text) : lines[n] == text)
                    return at = n;
            }
            return at = -1;
        };
        const auto amount = [](const Row& row, int n) {
            return report::formatValue(row[abfrage.btrg(n)], layouts::amountFormat);
        };
        bool sums = false;
        Money approved, paid;
        for (const Row& row : rows) {
            // Reached at the first row of sums: the heading must stand after the last section line
            // and before that row.
            if (row[abfrage.summe] && !sums) {
                sums = true;
                ASSERT_GE(nextLine("Summen je Haushaltsjahr und Konto", false), 0)
                    << "the sums follow the last section";
            }
            QStringList expected;
            if (sums) {
                expected = {QString::number(row[abfrage.num1]), row[abfrage.text1].trimmed(),
                            row[abfrage.text2].trimmed(), amount(row, 1), amount(row, 2)};
                // Approved and paid amounts are added up along the way for the last line, which
                // must follow the final row.
                approved += row[abfrage.btrg(1)];
                paid += row[abfrage.btrg(2)];
            } else {
                for (int n = 1; n <= 8; ++n)
                    expected << amount(row, n);
            }
            ASSERT_GE(nextLine(expected.join(' '), !sums), 0)
                << qPrintable(expected.join(' ')) << " after line " << at;
        }
        EXPECT_TRUE(sums);
        const QString total =
            QStringList{"Summe", report::formatValue(approved, layouts::amountFormat),
                        report::formatValue(paid, layouts::amountFormat)}
                .join(' ');
        EXPECT_GE(nextLine(total, false), 0) << qPrintable(total);
    }
}

/// Where there are fewer group accounts than the page has columns, the columns past the last
/// are not printed at all.
TEST_P(EvaluationTest, AGroupAccountThatDoesNotExistHasNoColumn)
{
    // Three of the eight group accounts are removed, which leaves five.
    store->transaction([&] {
        store->removeOnly(db::fmag, db::fmag.titel == "Klimaschutzfonds"
                                        || db::fmag.titel == "Orgel- und Glockenfonds"
                                        || db::fmag.titel == "Zuschüsse Dritter");
    });
    ASSERT_EQ(accountTitles().size(), 5);
    for (const auto& [file, type] : {std::pair{"awt1", Auswertungstyp::Kreuztabelle},
                                     {"awt2", Auswertungstyp::Kostenaufstellung},
                                     {"awt3", Auswertungstyp::Alphaliste}}) {
        SCOPED_TRACE(file);
        const int definition =
            define(type, Kriterium::Haushaltsjahr, Kriterium::StatusBaumassnahme);
        ASSERT_TRUE(run(definition));
        const QStringList lines = linesOf(printResult(shippedLayout(file), definition));
        int rows = 0;
        for (const Row& row : result()) {
            const bool isList = type == Auswertungstyp::Alphaliste;
            if (isList && row[abfrage.summe])
                continue;
            // The status of the section or the number of cases, then the amounts.
            QStringList ending{isList ? row[abfrage.text8].trimmed()
                                      : QString::number(row[abfrage.num1])};
            for (int n = 1; n <= 5; ++n)
                ending << report::formatValue(row[abfrage.btrg(n)], layouts::amountFormat);
            if (!isList)
                ending << report::formatValue(row[abfrage.sum1], layouts::amountFormat);
            EXPECT_TRUE(std::ranges::any_of(lines, [&](const QString& line) {
                return line.endsWith(" " + ending.join(' '));
            })) << qPrintable(ending.join(' '));
            ++rows;
        }
        EXPECT_GT(rows, 3);
    }
}

/// The amounts that a printed line shows, in cents, from the left.
std::vector<qint64> printedAmounts(const QString& line)
{
    // Matches amounts in German notation with two decimals: "-1.234,56" becomes -123456. Years,
    // counts and four digits without a dot, as in "1234,56", do not match.
    static const QRegularExpression amount(R"(^-?\d{1,3}(\.\d{3})*,\d\d$)");
    std::vector<qint64> amounts;
    for (const QString& word : line.split(' ', Qt::SkipEmptyParts)) {
        if (amount.match(word).hasMatch())
            amounts.push_back(QString(word).remove('.').remove(',').toLongLong());
    }
    return amounts;
}

// The scaled value of an amount with two places is its number of cents, the unit in which
// printedAmounts() reads the pages.
qint64 cents(Money amount)
{
    return amount.scaled();
}

/// With more group accounts than a page has columns for, the last column holds the rest and a
/// line under the title names them: every row still adds up to its sum, and the columns of the
/// alpha list to the sums per budget year and account profile.
TEST_P(EvaluationTest, WithMoreThanEightGroupAccountsEveryRowAddsUpToItsSum)
{
    // Each new group account takes a position of a binding plan from the example's accounts.
    auto from = positions.begin();
    const auto addAccounts = [&](int count) {
        // `accounts` grows by one in each pass, which ends the loop and also numbers the titles:
        // with eight accounts the next is "Zz Fonds 09".
        while (int(accounts.size()) < count) {
            from = std::find_if(from, positions.end(), [](const Position& p) {
                return p.hasProject && p.binding && p.net() > Money();
            });
            // In a lambda, ASSERT leaves just the lambda; the comparison of the number of titles
            // below stops the test itself.
            ASSERT_NE(from, positions.end());
            store->transaction([&] {
                const int group = store->insert(
                    db::fmag,
                    {{db::fmag.titel,
                      QString("Zz Fonds %1").arg(accounts.size() + 1, 2, 10, QChar('0'))}});
                from->kp = store->insert(db::ktoprofil, {{db::ktoprofil.fmag_id, group},
                                                         {db::ktoprofil.fma_id, from->fma}});
                store->update(db::fiplapos, from->id, {{db::fiplapos.kp_id, from->kp}});
                from->fmag = group;
                accounts.push_back(group);
            });
            ++from;
        }
    };
    for (const int count : {9, 20}) {
        addAccounts(count);
        const QStringList titles = accountTitles();
        ASSERT_EQ(titles.size(), count);
        // The third value is how many group accounts the type evaluates at all, which is more than
        // the eight columns that a page has for them.
        for (const auto& [file, type, evaluated] :
             {std::tuple{"awt1", Auswertungstyp::Kreuztabelle, 20},
              {"awt2", Auswertungstyp::Kostenaufstellung, 11},
              {"awt3", Auswertungstyp::Alphaliste, 20}}) {
            SCOPED_TRACE(qPrintable(QString("%1 with %2 group accounts").arg(file).arg(count)));
            const int definition =
                define(type, Kriterium::Haushaltsjahr, Kriterium::StatusBaumassnahme);
            ASSERT_TRUE(run(definition));
            const QStringList lines = linesOf(printResult(shippedLayout(file), definition));
            const QString all = lines.join('\n');
            // Seven accounts have columns of their own and the eighth column holds the rest. With
            // 20 accounts the cost statement evaluates 11, so the note names four, the eighth to
            // the eleventh.
            const QStringList rest = titles.mid(7, std::min(count, evaluated) - 7);
            EXPECT_TRUE(all.contains("Weitere Gruppenkonten: " + rest.join(", ")))
                << "the note names the group accounts that the last column holds";
            // Accounts past the evaluated ones must appear neither as a column nor in the note.
            // With 20 accounts these are the twelfth to the twentieth in the cost statement and
            // none in the other two.
            for (const QString& title : titles.mid(std::min(count, evaluated)))
                EXPECT_FALSE(all.contains(title)) << qPrintable(title) << " is not evaluated";
            EXPECT_EQ(
                all.contains(QString("Die Auswertung umfasst nur die ersten %1 Gruppenkonten.")
                                 .arg(evaluated)),
                count > evaluated);

            // The printed amounts of each row, from the first group account to the rest.
            const auto printed = [&](const Row& row) {
                std::vector<qint64> amounts(8);
                // Fields 1 to 7 go to their own places, and fields 8 and above are added to the
                // eighth, as the printed column does.
                for (int n = 1; n <= db::Abfrage::amountCount; ++n)
                    amounts[std::min(n, 8) - 1] += cents(row[abfrage.btrg(n)]);
                return amounts;
            };
            // Moves forward over all rows, so their lines must follow one another in the order of
            // the result.
            qsizetype at = 0;
            qint64 columns = 0; // of the alpha list's sections
            for (const Row& row : result()) {
                const bool isSectionSum = type == Auswertungstyp::Alphaliste && row[abfrage.summe];
                // The sums of the alpha list come last and have other columns; they are compared
                // after the loop.
                if (isSectionSum)
                    break;
                std::vector<qint64> expected = printed(row);
                for (qint64 amount : expected)
                    columns += amount;
                if (type != Auswertungstyp::Alphaliste) {
                    const qint64 sum = cents(row[abfrage.sum1]);
                    // Checks the row itself before its print: what the eight columns hold must be
                    // the stored sum, with nothing lost in the rest.
                    EXPECT_EQ(std::accumulate(expected.begin(), expected.end(), qint64()), sum);
                    expected.push_back(sum);
                }
                // Compares the whole list of amounts in a line, so a line with one amount more or
                // less does not match.
                while (at < lines.size() && printedAmounts(lines[at]) != expected)
                    ++at;
                ASSERT_LT(at, lines.size()) << "a row of " << expected.size() << " amounts";
                ++at;
            }
            if (type == Auswertungstyp::Alphaliste) {
                Money approved;
                for (const Row& row : result())
                    approved += row[abfrage.summe] ? row[abfrage.btrg(1)] : Money();
                // The sections across all their columns come to the same as the approved amounts
                // per year and profile, which the first amount of the printed sum line must show
                // as well.
                EXPECT_EQ(columns, cents(approved));
                const auto sums = std::ranges::find_if(
                    lines, [](const QString& line) { return line.startsWith("Summe "); });
                ASSERT_NE(sums, lines.end());
                EXPECT_EQ(printedAmounts(*sums).front(), columns);
            }
        }
    }
}

/// The rows that sum over all criteria, and the rows that distribute a project list over its
/// accounts, follow the last of the others under a bold title, their own headings and a rule,
/// with their sum under them, as the alpha list's sums do.
TEST_P(EvaluationTest, TheTotalsOfAResultPrintAsABlockOfTheirOwn)
{
    for (const auto& [file, type, title] :
         {std::tuple{"awt1", Auswertungstyp::Kreuztabelle, "Summenbildung über alles"},
          {"awt2", Auswertungstyp::Kostenaufstellung, "Summenbildung über alles"},
          {"awt5", Auswertungstyp::ProjektlisteGruppen, "Aufteilung auf Konten"}}) {
        SCOPED_TRACE(file);
        const int definition =
            define(type, Kriterium::Haushaltsjahr, Kriterium::StatusBaumassnahme);
        ASSERT_TRUE(run(definition));
        const QStringList lines = linesOf(printResult(shippedLayout(file), definition));
        // The project groups know their closing block by the first group field, the other two
        // types by the text of the total rows. That text serves for both, since the cost statement
        // does not flag its totals as sums.
        const auto isTotal = [&](const Row& row) {
            return type == Auswertungstyp::ProjektlisteGruppen
                       ? row[abfrage.grp1] == 2
                       : row[abfrage.grptxt1].trimmed() == "Summenbildung über alles!!!";
        };
        const std::vector<Row> rows = result();
        // The block can stand at the end of the print only if its rows also come last in the
        // result.
        ASSERT_TRUE(std::ranges::is_partitioned(rows, std::not_fn(isTotal)));
        const auto first = std::ranges::find_if(rows, isTotal);
        ASSERT_NE(first, rows.end());

        // Where each row prints: the line that ends in its amount.
        const auto lineOf = [&](const Row& row, qsizetype from) {
            // The amount at the end of the line is the second one for the project groups and the
            // row's sum for the others.
            const Money amount = type == Auswertungstyp::ProjektlisteGruppen ? row[abfrage.btrg(2)]
                                                                             : row[abfrage.sum1];
            const QString ending = " " + report::formatValue(amount, layouts::amountFormat);
            for (qsizetype n = from; n < lines.size(); ++n) {
                if (lines[n].endsWith(ending))
                    return n;
            }
            return qsizetype(-1);
        };
        const qsizetype lastRow = lineOf(*(first - 1), 0);
        // Searched from the last ordinary row onwards, and as a whole line, since indexOf() on a
        // list compares entire entries.
        const qsizetype heading = lines.indexOf(title, lastRow);
        ASSERT_GE(lastRow, 0);
        ASSERT_GT(heading, lastRow) << "the block follows the rows under its title";
        qsizetype at = heading;
        for (auto row = first; row != rows.end(); ++row) {
            at = lineOf(*row, at + 1);
            // At least one line of headings lies between the title and the first row of the block.
            // A row that was not found gives -1 and fails here as well.
            ASSERT_GT(at, heading + 1) << "under the block's headings";
        }
        EXPECT_FALSE(lines.join('\n').contains("!!!")) << "the rows do not repeat their kind";
        EXPECT_EQ(lines.join('\n').count(title), 1);
        // Steps over empty lines to the first one with text after the block, which must be its
        // sum.
        while (++at < lines.size() && lines[at].isEmpty()) {
        }
        ASSERT_LT(at, lines.size());
        EXPECT_TRUE(lines[at].startsWith("Summe ")) << qPrintable(lines[at]);

        // The title is bold and larger than the rows.
        const std::vector<PdfWord> words = pdfWords(printedPdf);
        const auto word = [&](const QString& text) {
            return std::ranges::find(words, text, &PdfWord::text);
        };
        // The words of a page are found singly, so the first word of the title stands for all of
        // it.
        ASSERT_NE(word(QString(title).split(" ").front()), words.end());
        // At least five percent taller than normal text, beyond what measuring could explain.
        EXPECT_GT(word(QString(title).split(" ").front())->box.height(),
                  word("Druckdatum:")->box.height() * 1.05);
    }

    // With one criterion there is nothing to sum over all, and no block.
    const int definition = define(Auswertungstyp::Kreuztabelle, Kriterium::Haushaltsjahr,
                                  Kriterium::StatusBaumassnahme);
    // From 2026 to 2026 there is one criterion group, so the cross table has no total rows to
    // print.
    store->update(sysabfragen, definition, {{sysabfragen.jahr1, 2026}});
    ASSERT_TRUE(run(definition));
    ASSERT_FALSE(std::ranges::any_of(result(), [](const Row& row) { return row[abfrage.summe]; }));
    const QStringList pages = printResult(shippedLayout("awt1"), definition);
    // With a single page the count of the heading below cannot be raised by headings repeated on a
    // further page.
    ASSERT_EQ(pages.size(), 1);
    EXPECT_FALSE(pages.front().contains("Summenbildung")) << qPrintable(pages.front());
    EXPECT_EQ(pages.front().count("Fälle"), 1) << "the headings stand once, over the rows";
}

} // namespace
} // namespace fondara
