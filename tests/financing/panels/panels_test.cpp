/*
 * Places the financing panels on a small host form and reads back what their controls show. The
 * sample data and the user have to be prepared before startOnSample; openHost then chooses the
 * account and builds the form on top of the running application. From there the tests change the
 * current object or press a toolbar button and compare texts, colours and enabled states.
 */
#include "financing/panels/booking_log_grid.h"
#include "financing/panels/objektkopf.h"
#include "financing/panels/toolbars.h"
#include "framework/form_lu.h"
#include "support/project_window_test.h"

namespace fondara {
namespace {

using namespace db;

class Host : public FormLu
{
public:
    explicit Host(Desk& desk) : FormLu(desk, "host", "Host")
    {
        app().reopenView(vbgbma);
        VBox{objektkopf(app(), Objektkopf::Shows::Section),
             grdBpktoprofilv(app().reopenView(bpktoprofilv))}
            .attachTo(this);
        addTbAuswert(*this);
    }
    // Replaces the chart with a message box, so a test can see that the toolbar button reaches the
    // form it was added to.
    void graph() override { app().msgBox("Grafik"); }
};

class PanelsTest : public ProjectWindowTest
{
protected:
    void openHost()
    {
        // The account is set first because Host's constructor already reopens the views.
        ui.app().nKpId = sample.baufonds;
        ui.run([&] { ui.desk().doForm<Host>(); });
    }
};
ON_SQLITE(PanelsTest);

TEST_P(PanelsTest, TheHeaderFollowsTheCurrentObject)
{
    // With the titles overwritten, the header shows Sanierung and Dach; the booking tests read
    // Dachsanierung and Turm from the same sample.
    store->update(bgprojekte, sample.projectId, {{bgprojekte.titel, ""}});
    store->update(bgabschnitte, sample.sectionId, {{bgabschnitte.titel, ""}});
    startOnSample();
    openHost();
    EXPECT_EQ(ui.text("txtE23"), "Nord - Altstadt");
    EXPECT_EQ(ui.text("txtOrt"), "Lindau");
    EXPECT_EQ(ui.text("cbObjekt"), "Kirche");
    EXPECT_TRUE(ui.isEnabled("cbObjekt"));
    EXPECT_EQ(ui.text("txtProjekt"), "Sanierung");
    EXPECT_EQ(ui.text("txtBA"), "Dach");

    // Makes a new object current and refreshes the open form, so the header has to follow without
    // being rebuilt.
    const auto show = [&](const Assignments& object) {
        ui.app().nObjId = store->insert(objekte, object);
        ui.run([&] { ui.form().refresh(); });
    };
    show({{objekte.ort, "Lindau"}, {objekte.wopla, "Aeschach"}});
    EXPECT_EQ(ui.text("txtOrt"), "Lindau - Aeschach");
    EXPECT_EQ(ui.text("cbObjekt"), "Objektart: ??");
    // The kind comes from oa_id, and the lock is appended to the same button text.
    show({{objekte.oa_id, 2}, {objekte.sperre, true}});
    EXPECT_EQ(ui.text("cbObjekt"), "Kapelle- gesperrt");
}

TEST_P(PanelsTest, RightsColoursAndTheChartButton)
{
    sample.addPlan(Planstatus::Planung, {{sample.baufonds, 700_eur}});
    addUser("Gast", {Right::Objects});
    startOnSample("Gast");
    openHost();
    EXPECT_FALSE(ui.isEnabled("cbObjekt"));
    EXPECT_EQ(ui.cell("Grdbpktoprofilv", 0, "Betrag"), "-700,00");
    EXPECT_EQ(ui.cellColour("Grdbpktoprofilv", 0, "Betrag"), QColor(255, 0, 0));
    // The colour goes by cell: in one row the negative amount is red while the kind has a colour
    // of its own.
    EXPECT_EQ(ui.cellColour("Grdbpktoprofilv", 0, "Art"), QColor(0, 128, 128));
    ui.expectBox("Grafik").toolbar("Cbbase1");
}

} // namespace
} // namespace fondara
