#include "financing/tables/financing_views.h"
#include "objects/tables/din277.h"
#include "projects/tables/project_views.h"
#include "support/window_test.h"

namespace fondara {
namespace {

using namespace db;

/// Each window prints its standard layout on the demo data, as a clerk would: its print button,
/// "Seitenansicht", "Ausführen". Any box on the way fails the test.
class PrintFromWindowsTest : public WindowTest
{
protected:
    void previewFrom(const QString& window, const Arguments& arguments = {})
    {
        SCOPED_TRACE(window.toStdString());
        ui.open(window, arguments);
        const QString opened = ui.formName();
        ui.toolbar("cmd_print");
        ASSERT_EQ(ui.formName(), "sysreports");
        ASSERT_FALSE(ui.cells("lstBerichte", "Berichtslayout").isEmpty());
        ui.click("Option1");
        ui.click("cmdAusfuehren");
        ASSERT_EQ(ui.formName(), "reportpreview");
        for (int wait = 0; wait < 200 && ui.text("lblSeite").endsWith("..."); ++wait)
            ui.wait(std::chrono::milliseconds(20));
        EXPECT_TRUE(ui.text("lblSeite").startsWith("Seite 1 von "))
            << ui.text("lblSeite").toStdString();
        ui.press("Esc");
        ui.press("Esc");
        EXPECT_EQ(ui.formName(), opened);
        ui.toolbar("cmd_cancel");
    }
};
ON_SQLITE(PrintFromWindowsTest);

TEST_P(PrintFromWindowsTest, EveryWindowWithAReportShowsItsStandardLayout)
{
    loadDemo();
    start();
    previewFrom("projverw");
    previewFrom("ktoverw");
    previewFrom("ktoprofil");
    previewFrom("makestru");
    previewFrom("suchobj", {0});
    ui.run([&] {
        App& app = ui.app();
        app.nObjId = app.data().value(from(din277rm), minimum(din277rm.obj_id));
        app.nBaId = app.data().value(from(bgabschnitte), minimum(bgabschnitte.lfdnr));
        app.nProjektId = app.data().find(bgabschnitte, app.nBaId).value()[bgabschnitte.proj_id];
        app.reopenView(projektev).locateKey(app.nProjektId);
        app.reopenView(vbgbma).locateKey(app.nBaId);
    });
    previewFrom("objekt", {false, 1});
    previewFrom("projekt");
    previewFrom("bgba");
}

} // namespace
} // namespace fondara
