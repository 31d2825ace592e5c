#include "evaluations/logic/chart_data.h"

#include "evaluations/logic/result_table.h"
#include "evaluations/tables/work_tables.h"
#include "support/engines.h"

namespace fondara {
namespace {

using db::abfrage;

class ChartDataTest : public EngineTest
{
protected:
    ChartDataTest() : workspace(none)
    {
        workspace.attach(Place::Local, Store::create(newLocation(), Place::Local));
        makeAbfrTab(workspace);
    }

    Store& local() { return workspace.store(Place::Local); }

    const Selection none;
    Workspace workspace;
};
ON_SQLITE(ChartDataTest);

TEST_P(ChartDataTest, ACrossTableChartsItsSumAndTheAccountsThatExist)
{
    local().insert(abfrage, {{abfrage.grptxt2, QString(" Turm ")},
                             {abfrage.sum1, 123.56_eur},
                             {abfrage.btrg(1), -10.50_eur}});
    // Three group accounts: the sheet has three account series, not eight.
    const auto sheet = makeChartSheet(workspace, "MakeTab300", {"Baufonds", "Denkmal", "Gemeinde"});
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->series, (QStringList{"Summe", "Baufonds", "Denkmal", "Gemeinde"}));
    EXPECT_EQ(sheet->text(),
              " \tSumme\tBaufonds\tDenkmal\tGemeinde\r\n\r\nTurm\t123\t-10\t0\t0\r\n");
    EXPECT_EQ(ChartSheet::parse(sheet->text()).text(), sheet->text());
    // A cost statement charts its result the same way, rather than a chart stored earlier.
    EXPECT_EQ(makeChartSheet(workspace, "MakeTab301", {"Baufonds"})->text(),
              " \tSumme\tBaufonds\r\n\r\nTurm\t123\t-10\r\n");
}

TEST_P(ChartDataTest, MoreThan255RowsAreRefused)
{
    std::vector<Row> rows(256, Row::initial(abfrage, none));
    local().insertAll(abfrage, std::vector<Row>(rows.begin(), rows.begin() + 255));
    EXPECT_TRUE(makeChartSheet(workspace, "MakeTab300", {}));
    local().insertAll(abfrage, {rows.back()});
    EXPECT_EQ(makeChartSheet(workspace, "MakeTab300", {}).message(),
              "Graph unterstützt maximal 255 Datensätze. Verfeinern Sie bitte die Kriterien.");
    // A method that is not in the list prepares nothing and says nothing.
    const auto unknown = makeChartSheet(workspace, "MakeTab999", {});
    EXPECT_FALSE(unknown);
    EXPECT_TRUE(unknown.message().isEmpty());
}

TEST_P(ChartDataTest, TheListTypesChartTheirOwnSums)
{
    // Before a run of type 4 there are no sums to chart.
    EXPECT_EQ(makeChartSheet(workspace, "MakeTab303", {}).message(),
              "Diagrammtabelle konnte nicht geöffnet werden!");
    // Type 4 from its sums per clerk, rounded.
    local().dropTable(db::abfrgsum);
    local().createTable(db::abfrgsum);
    local().insert(db::abfrgsum, {{db::abfrgsum.hhj, QString("Hhj 2026:")},
                                  {db::abfrgsum.fmag, QString("Landeskirche")},
                                  {db::abfrgsum.fma, QString("Baufonds")},
                                  {db::abfrgsum.btrg1, 99.50_eur}});
    EXPECT_EQ(makeChartSheet(workspace, "MakeTab303", {})->categories.front().values.front(),
              100_eur);
    // Type 5 from the distribution that closes its result.
    local().insert(abfrage, {{abfrage.grp1, 1}, {abfrage.btrg(1), 5_eur}});
    local().insert(
        abfrage,
        {{abfrage.grp1, 2}, {abfrage.text7, QString("Baufonds")}, {abfrage.btrg(1), 7.49_eur}});
    const auto groups = makeChartSheet(workspace, "MakeTab304", {});
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->categories.size(), 1u);
    EXPECT_EQ(groups->categories.front().label, "Baufonds: ");
    EXPECT_EQ(groups->categories.front().values.front(), 7_eur);
}

} // namespace
} // namespace fondara
