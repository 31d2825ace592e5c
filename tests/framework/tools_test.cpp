/*
 * Tests the small tools: conversions of time, age and colour, the slider, the grip that resizes a
 * window and the search for moved files. The conversions are checked on plain values. The slider
 * stands alone and gets its mouse events directly, while the grip and the file search run inside a
 * host form.
 */
#include "framework/host_form.h"
#include "framework/tools/cont_file_seek.h"
#include "framework/tools/fp_slider.h"
#include "framework/tools/sizer.h"
#include "framework/tools/utilities.h"

#include <QTest>

namespace fondara {
namespace {

using namespace utilities;

TEST(UtilitiesTest, Conversions)
{
    EXPECT_EQ(sekToStdString(45, false), 45);
    // Digits stand for hours, minutes and seconds: 125 s is 2:05, so 205. 3725 s is 1:02:05 and
    // loses its seconds with false, giving 102. 400,000 s is over 111 hours and stops at 99:59:59.
    EXPECT_EQ(sekToStdString(125), 205);
    EXPECT_EQ(sekToStdString(3725, false), 102);
    EXPECT_EQ(sekToStdString(400'000), 995959);
    // Here the decimals are seconds: 124.5 s is 2 min 4.5 s, rounded to 2.05.
    EXPECT_EQ(sekToMinFormat(124.5_dec), 2.05_dec);
    EXPECT_EQ(minFormatToSek(2.5_dec), 170_dec);
    // 75 seconds after the point count as 60 at most, so the result is 180 and not 195.
    EXPECT_EQ(minFormatToSek(2.75_dec), 180_dec);
    for (const auto& [max, distance] :
         {std::pair{9999, 500}, {10000, 1000}, {20000, 1000}, {80000, 4000}, {200000, 5000}})
        EXPECT_EQ(setSliderTf(max), distance);
    EXPECT_EQ(getAge("15.03.1980", QDate(2020, 3, 14)), 39);
    EXPECT_EQ(getAge("15.03.1980", QDate(2020, 3, 15)), 40);
    // The lowest byte is red, so 256 is one step of green.
    EXPECT_EQ(makeRgb(256), QColor(0, 1, 0));
}

using ToolsTest = HostFormTest;
ON_SQLITE(ToolsTest);

TEST_P(ToolsTest, TheSliderFollowsTheMouseAndKeepsTheEarliestStart)
{
    FpSlider slider("slider");
    slider.resize(220, 34);
    EXPECT_EQ(slider.ticks(), std::vector({50, 90, 130, 170, 210}));
    // The numbers fit a track from x = 10 to 210 for 0 to 10000: 60 is a quarter of the way, 2500,
    // shown as "2,5". The release at 219 lies past the end and gives the maximum.
    QTest::mousePress(&slider, Qt::LeftButton, {}, {60, 17});
    EXPECT_EQ(slider.labelText(), "2,5");
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, {219, 17});
    EXPECT_EQ(slider.wert(), 10000);

    slider.makeStart(3000);
    slider.makePause();
    // After a pause the later start does not replace the 3000. Only stopping clears it, to -1.
    slider.makeStart(5000);
    EXPECT_EQ(slider.startPos(), 3000);
    slider.makeStop();
    EXPECT_EQ(slider.startPos(), -1);
}

TEST_P(ToolsTest, TheGripResizesTheWindowAndItsType)
{
    host([](HostForm& form) {
        new Sizer(form);
        return Item(label("text", "Probe"));
    });
    const QSize designed = ui.form().size();
    const qreal points = ui.widget("text").font().pointSizeF();
    ui.expectMenu("Größe 125%").rightClick("sizer");
    EXPECT_EQ(ui.form().size(), designed * 1.25);
    EXPECT_NEAR(ui.widget("text").font().pointSizeF(), points * 1.25, 0.1);
    // The grip has to move along with the corner, or it could not be used again.
    EXPECT_EQ(ui.widget("sizer").geometry().bottomRight(), ui.form().rect().bottomRight());

    ui.act([&] {
        QTest::mousePress(&ui.widget("sizer"), Qt::LeftButton);
        // A drag far past the upper left corner stops at half the designed size.
        QTest::mouseRelease(&ui.widget("sizer"), Qt::LeftButton, {}, {-2000, -2000});
    });
    EXPECT_EQ(ui.form().size(), designed / 2);
    // The type ends at 0.625 of its first size, which is half of the 125% set before.
    EXPECT_NEAR(ui.widget("text").font().pointSizeF(), points * 0.625, 0.1);
}

TEST_P(ToolsTest, PathsMoveToTheChosenDriveWhereTheirFilesAre)
{
    const QString drive = site.home() + "/neu/";
    QDir().mkpath(drive + "plan");
    // Only this file exists below the new folder, so "fehlt.pdf" cannot be found there and its
    // path must stay as it is.
    QFile(drive + "plan/a.pdf").open(QFile::WriteOnly);
    // The second path has backslashes and a drive that is not among the folders offered, and is
    // still moved.
    const QStringList paths{"/alt/plan/a.pdf", "D:\\plan\\a.pdf", "/alt/plan/fehlt.pdf"};
    for (qsizetype index = 0; const int key : fillLibrary({"1", "2", "3"}))
        store->update(library, key, {{library.info, paths[index++]}});
    host([&](HostForm& form) {
        return Item(*new ContFileSeek("seek", form.app().openView(libraryView), library.info,
                                      {"/alt", drive}));
    });
    // cleanPath() strips the trailing slash, which is put back to match the entry in the list.
    ui.choose("CbDriveSel", QDir::cleanPath(drive) + '/');
    ui.click("CBFileSeek");
    ui.toolbar("cmd_save");
    const QString found = QDir::cleanPath(drive + "plan/a.pdf");
    EXPECT_EQ(store->values(from(library).orderBy({library.lfdnr}), library.info),
              (std::vector{found, found, paths[2]}));
}

} // namespace
} // namespace fondara
