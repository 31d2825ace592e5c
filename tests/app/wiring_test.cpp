/*
 * Runs the wired-up steps against real files and tables. The first test resets report layouts in a
 * temporary folder, the second builds a row for each listed relation, and the last runs the
 * archive repairs through the site fixture. That last test saves a snapshot, strips it by hand to
 * an older shape and then passes the same file from repair to repair, so each one starts from what
 * the one before it left.
 */
#include "app/wiring.h"
#include "base/clock.h"
#include "evaluations/logic/snapshots.h"
#include "office/report/layout_file.h"
#include "support/site_test.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace fondara {
namespace {

TEST(WiringTest, TheReorganisationForgetsThePrintersOfTheLayouts)
{
    QTemporaryDir folder;
    App app;
    // The array starts at 0, so a folder's slot is its enum value less one.
    app.aPfade[size_t(Pfad::Reports) - 1] = folder.path() + "/";
    report::Layout layout = report::defaultLayout("Projektliste", {{.name = "titel"}});
    layout.printer = "Kopierer 2. Stock";
    ASSERT_TRUE(report::writeLayout(layout, folder.filePath("PROJEKTE.FRX")));

    const BorrowedSteps steps = borrowedSteps();
    // Stops the test here if the step was never set, before the call below would use an empty one.
    ASSERT_TRUE(steps.resetReports);
    steps.resetReports(app);
    const Result<report::Layout> reset = report::readLayout(folder.filePath("PROJEKTE.FRX"));
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->printer, "");
    // The reset may clear the printer but must leave the bands as they were written.
    EXPECT_EQ(reset->bands, layout.bands);

    // A workstation without a report folder has nothing to reset.
    app.aPfade[size_t(Pfad::Reports) - 1].clear();
    steps.resetReports(app);
}

TEST(WiringTest, EveryTableAndViewOfTheProgramFitsARow)
{
    // A row keeps one bit for each of its fields, for so many fields only.
    ASSERT_GT(allRelations().size(), 100u);
    // The size check above keeps this loop from passing on an empty list.
    for (const Relation* relation : allRelations())
        EXPECT_NO_THROW(Row{*relation}) << relation->name().toStdString();
}

using ArchiveRepairTest = SiteTest;
ON_BOTH_ENGINES(ArchiveRepairTest);

// The repairs work on the workstation's own archive folder, in their order, and each ends with
// its message.
TEST_P(ArchiveRepairTest, EachRepairWorksOnTheArchiveAndEndsWithItsMessage)
{
    const auto clerk = started("AP1");
    const QString archive = clerk->pfad(Pfad::Archive);
    const QDate yesterday = Clock::today().addDays(-1);
    ASSERT_TRUE(saveAuswerteDats(clerk->data(), archive, yesterday));
    const QString awt1 = snapshotFile(archive, yesterday, 1);
    {
        // As an older program wrote it: without the building category.
        QSqlDatabase file = QSqlDatabase::addDatabase("QSQLITE", "older");
        file.setDatabaseName(awt1);
        // The column goes from the table and from its entry in layout, so that both agree on the
        // older shape.
        ASSERT_TRUE(file.open());
        for (const char* statement :
             {"ALTER TABLE AWT1 DROP COLUMN gkat_id", "DELETE FROM layout WHERE name = 'gkat_id'"})
            ASSERT_TRUE(QSqlQuery(file).exec(statement)) << statement;
        file.close();
    }
    // Qt requires that no database or query object still uses a connection when it is removed; the
    // block above has ended them.
    QSqlDatabase::removeDatabase("older");
    const struct
    {
        QString name;
        // Columns expected in the file after the repair: 43 after the first two, 44 from the third
        // on.
        qsizetype columns;
        QString message;
    } repairs[] = {
        {"korrarchv1", 43, "Archiv-Dateianpassung wurde durchgeführt. Weiter mit bel. Taste..."},
        {"korrarchv2", 43,
         "Archiv-Dateiaktualisierung wurde durchgeführt. Weiter mit bel. Taste..."},
        {"korrarchv3", 44, "Archiv-Dateianpassung wurde durchgeführt. Weiter mit bel. Taste..."},
        {"korrarchv4", 44,
         "Archiv-Dateiaktualisierung wurde durchgeführt. Weiter mit bel. Taste..."},
    };
    for (const auto& repair : repairs) {
        SCOPED_TRACE(repair.name.toStdString());
        // Emptied on each pass, so the comparison below proves exactly one message from this
        // repair.
        clerk->notices.clear();
        EXPECT_TRUE(runArchiveRepair(*clerk, repair.name));
        EXPECT_EQ(snapshotColumns(awt1).size(), repair.columns);
        EXPECT_EQ(clerk->notices, QStringList{repair.message});
    }
    // An unknown name is refused with false.
    EXPECT_FALSE(runArchiveRepair(*clerk, "korrarchv5"));
}

} // namespace
} // namespace fondara
