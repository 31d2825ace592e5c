#include "app/wiring.h"
#include "office/report/layout_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace fondara {
namespace {

TEST(WiringTest, TheReorganisationForgetsThePrintersOfTheLayouts)
{
    QTemporaryDir folder;
    App app;
    app.aPfade[size_t(Pfad::Reports) - 1] = folder.path() + "/";
    report::Layout layout = report::defaultLayout("Projektliste", {{.name = "titel"}});
    layout.printer = "Kopierer 2. Stock";
    ASSERT_TRUE(report::writeLayout(layout, folder.filePath("PROJEKTE.FRX")));

    const BorrowedSteps steps = borrowedSteps();
    ASSERT_TRUE(steps.resetReports);
    steps.resetReports(app);
    const Result<report::Layout> reset = report::readLayout(folder.filePath("PROJEKTE.FRX"));
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->printer, "");
    EXPECT_EQ(reset->bands, layout.bands);

    // A workstation without a report folder has nothing to reset.
    app.aPfade[size_t(Pfad::Reports) - 1].clear();
    steps.resetReports(app);
}

} // namespace
} // namespace fondara
