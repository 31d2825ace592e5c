#include "framework/extra_toolbars.h"
#include "framework/host_form.h"
#include "projects/tables/filter_sets.h"

namespace fondara {
namespace {

using ExtraToolbarsTest = HostFormTest;
ON_SQLITE(ExtraToolbarsTest);

/// Stands where a module's window would, and shows what it was opened with.
struct Module : BaseForm
{
    // Key 6 with the text "Zum Projekt" gives the title "6Zum Projekt"; -1 would show that no key
    // was passed.
    Module(Desk& desk, const Arguments& arguments)
        : BaseForm(desk, "module",
                   QString::number(arguments.get(0, -1)) + arguments.get<QString>(1))
    {
        // Keeps the address command enabled while this form is active, so that a second click can
        // reach the box saying the module is already open.
        vkid_adressen = 1;
    }
};

TEST_P(ExtraToolbarsTest, TheModulesOpenForTheActiveForm)
{
    start();
    for (const char* name : {"objektadressen", "dmm", "auswverw"})
        ui.desk().registry().add<Module>(name);
    const auto opens = [&](const char* action) {
        ui.toolbar(action);
        const QString opened = ui.form().windowTitle();
        ui.toolbar("cmd_cancel");
        return opened;
    };
    ui.expectBox("Bitte vorher ein Formular öffnen!").toolbar("cb_adressen");
    ui.expectBox("Bitte vorher ein Formular öffnen!").toolbar("cb_archiv");
    EXPECT_EQ(opens("cb_dmm"), "0");

    host([](HostForm&) { return Item("Leer"); });
    EXPECT_FALSE(ui.isEnabled("cb_adressen") || ui.isEnabled("cb_archiv"));
    // The module is told whether a form was open: 0 before, 1 now.
    EXPECT_EQ(opens("cb_dmm"), "1");
    // A form without an address key has the command disabled. Setting the key enables it, and the
    // form's text becomes its tooltip.
    ui.run([&] {
        ui.form().vkid_adressen = 6;
        ui.form().ttt_adressen = "Zum Projekt";
    });
    EXPECT_EQ(ui.desk().commands()["cb_adressen"].toolTip(), "Zum Projekt");
    ui.toolbar("cb_adressen");
    EXPECT_EQ(ui.form().windowTitle(), "6Zum Projekt");
    ui.expectBox("Adressenmodul ist schon aktiv!").toolbar("cb_adressen");
    ui.toolbar("cb_ausw");
    ui.expectBox("Auswertemodul ist schon aktiv!").toolbar("cb_ausw");

    // The right named is the one this user lacks, so addresses are disabled and the archive is
    // not.
    addUser("Gast", {Right::Addresses});
    start("Gast");
    EXPECT_FALSE(ui.isEnabled("cb_adressen"));
    EXPECT_TRUE(ui.isEnabled("cb_archiv"));
}

struct FilteredList : FormLu
{
    FilteredList(Desk& desk, QStringList* calls) : FormLu(desk, "list", "Liste"), calls(*calls)
    {
        lFilter = true;
    }
    void setFilter() override { calls << "edit"; }
    // Logs the title on which the cursor stands, which shows that the set was switched before the
    // call.
    void refreshFilter() override { calls << sets[db::sysfilter.titel]; }

    QStringList& calls;
    Cursor& sets = app().reopenView(db::sysfilterv);
};

TEST_P(ExtraToolbarsTest, TheFilterListFollowsItsFormAndSwitchesItsSet)
{
    store->insert(db::sysfilter, {{db::sysfilter.titel, "Dächer"}});
    start();
    const QWidget& list = *ui.desk().findChild<QWidget*>("cbFilter");
    EXPECT_FALSE(list.isVisible());
    QStringList calls;
    ui.run([&] { ui.desk().doForm<FilteredList>(&calls); });
    ui.choose("cbFilter", "Dächer");
    // Choosing the same set again makes no second call.
    ui.choose("cbFilter", "Dächer");
    EXPECT_EQ(calls, QStringList{"Dächer"});
    // A right click edits the filter first and then refreshes with it.
    ui.rightClick("cbFilter");
    EXPECT_EQ(calls, QStringList({"Dächer", "edit", "Dächer"}));

    // This form has no filter, so the list hides; closing it brings the list back with its set
    // still chosen.
    ui.open("hilfetb");
    EXPECT_FALSE(list.isVisible());
    ui.toolbar("cmd_cancel");
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(ui.text("cbFilter"), "Dächer");

    // The cursor now stands on no row, and the choice must still find its set.
    ui.run([&] { ui.app().workspace().find(db::sysfilterv)->movePastLast(); });
    ui.choose("cbFilter", "Alle Projekte");
    EXPECT_EQ(calls.back(), "Alle Projekte");
}

} // namespace
} // namespace fondara
