/*
 * Checks the account viewer, which lists the accounts a clerk is entitled to and, on its pages,
 * the sections, bookings and sums belonging to the current row. Its buttons open other forms in
 * view mode, after setting the current object, project and section. The last test opens it beside
 * the management form, because both show bookings in a grid of the same name and must not mix them
 * up.
 */
#include "accounts/ui/financed_accounts_test.h"
#include "shell/tables/clerks.h"
#include "shell/tables/users.h"

namespace fondara {
namespace {

using namespace db;

/// The user's clerk is entitled to "Baufonds" alone.
class KtoViewTest : public FinancedAccountsTest
{
protected:
    // The entitlement is stored before the start, so the program never runs with other rights in
    // these tests.
    KtoViewTest()
    {
        store->update(sachbear, 1, {{sachbear.fit, false}});
        store->insert(kprechte, {{kprechte.kp_id, project.baufonds}, {kprechte.sb_id, 1}});
        start();
    }
};
ON_BOTH_ENGINES(KtoViewTest);

TEST_P(KtoViewTest, ItsPagesFollowTheChosenAccountAndYear)
{
    book(Buchungsart::Budget, 111_eur, 2027);
    // Fills in details the section row prints further down, such as G-7 and the date 04.03.2026.
    store->update(objekte, project.objnr,
                  {{objekte.denkmal, true}, {objekte.bula_id, 8}, {objekte.identnr, "G-7"}});
    store->update(bgabschnitte, tower, {{bgabschnitte.bereich, Bereich::AussenUndInnen}});
    store->update(fiplakopf, plan, {{fiplakopf.datum1, QDate(2026, 3, 4)}});
    ui.open("ktoview");

    EXPECT_EQ(ui.form().windowTitle(),
              "Kontenviewer für SB: " + store->find(sysuser, 1).value()[sysuser.name]);
    QStringList accounts = ui.cells("grdkpbalist", "Konto");
    accounts.removeDuplicates();
    EXPECT_EQ(accounts, QStringList{"Landeskirche - Baufonds"});
    // The lock of 200 does not count here.
    EXPECT_EQ(current("grdkpbalist"), "2026|Landeskirche - Baufonds|20.000|3.000|5.500|700|12.200");
    EXPECT_EQ(current("grdkp_ba_list"), "Lindau|Marien|"
                                            + store->find(lib_oa, 1).value()[lib_oa.titel]
                                            + "|G-7|H|04.03.2026|1|K|Turm|10.000|5.500|1.000");
    EXPECT_EQ(ui.cells("grdkp_ba_list", "Bauabschnitt"), (QStringList{"Turm", "Schiff"}));

    ui.turnTo("Page3");
    EXPECT_EQ(printed(), "3|Landeskirche - Baufonds|20.000,00|akpbalst|5");
    EXPECT_EQ(rowText(ui, "grdkp_ktosum", 0), "Gemeinde|Eigenmittel|4.000|0|4.000|0");
    EXPECT_EQ(rowText(ui, "grdkp_ktosum", 1), "Landeskirche|Baufonds|8.500|0|1.000|7.500");

    ui.turnTo("Page2");
    EXPECT_EQ(printed(), "13|Landeskirche - Baufonds|20.000,00|bpktoprofilv|5");
    EXPECT_TRUE(current("Grdbpktoprofilv").contains("|20.000,00|"));
    EXPECT_EQ(ui.cells("Grdbpktoprofilv", "Betrag").size(), 5);
    // The key moves on to the account's 2027 row although page 2 is showing, and the bookings
    // follow.
    ui.press("Down");
    EXPECT_EQ(ui.app().pnAktJahr, 2027);
    EXPECT_EQ(ui.cells("Grdbpktoprofilv", "Betrag"), QStringList{"111,00"});
}

TEST_P(KtoViewTest, ItChangesNothingAndShowsNothingWithoutASection)
{
    ui.app().pnAktJahr = 1980;
    // An account the clerk is not entitled to. With no row for 1980 the viewer must reset it to 0
    // instead of keeping it.
    ui.app().nKpId = project.denkmal;
    ui.open("ktoview");
    EXPECT_EQ(current("grdkpbalist"), "");
    EXPECT_EQ(ui.app().nKpId, 0);

    ui.doubleClickCell("grdkpbalist", ui.rowOf("grdkpbalist", "HHJ", "2027"));
    EXPECT_EQ(ui.formName(), "frmKtoView");
    for (const auto& [action, message] : {std::pair{"cmd_new", "Neuanlage ist nicht möglich!"},
                                          {"cmd_Copy", "Neuanlage durch Kopie ist nicht möglich!"},
                                          {"cmd_delete", "Löschen ist nicht möglich!"},
                                          {"cmd_export", "Keine Exportfunktion vorhanden!"},
                                          {"Cbbase1", "Finanzierungsplan wurde nicht gefunden!"},
                                          {"cb_projekt", "Bitte Bauabschnitt auswählen!"},
                                          {"cb_BA", "Bitte Bauabschnitt auswählen!"}})
        ui.expectBox(message).toolbar(action);
}

TEST_P(KtoViewTest, ItsToolbarShowsWhatTheCurrentSectionOrBookingBelongsTo)
{
    ui.open("ktoview");
    // Presses a button, checks that the form opens in view mode for the expected section, and
    // closes it, so the next call starts from the viewer again.
    const auto view = [&](const char* button, const char* form, int section) {
        ui.toolbar(button);
        ASSERT_EQ(ui.formName(), form);
        EXPECT_TRUE(ui.form().viewModus);
        EXPECT_EQ(std::tuple(ui.app().nObjId, ui.app().nProjektId, ui.app().nBaId),
                  std::tuple(project.objnr, project.projectId, section));
        ui.toolbar("cmd_cancel");
    };

    // Row 1 is Schiff, the project's own section. The booking clicked later belongs to the tower
    // instead, so the two sources can be told apart.
    ui.clickCell("grdkp_ba_list", 1);
    view("cb_projekt", "efrmprojekt", project.sectionId);
    view("cb_BA", "efrmbgba", project.sectionId);
    ui.turnTo("Page2");
    ui.expectBox("Bitte Bauabschnitt auswählen!").toolbar("cb_projekt"); // a budget booking
    ui.clickCell("Grdbpktoprofilv", 1);
    view("cb_BA", "efrmbgba", tower);
    view("Cbbase1", "frmFiPla01", tower);
    EXPECT_EQ(ui.app().nFpId, plan);
    ui.turnTo("Page3");
    ui.clickCell("grdkp_ktosum", 0);
    view("cb_BA", "efrmbgba", project.sectionId); // of the section list, not of the booking
}

TEST_P(KtoViewTest, ViewerAndManagementEachGetTheirOwnBookingsBack)
{
    ui.open("ktoview");
    ui.turnTo("Page2");
    ui.open("ktoverw");
    ui.clickNode("oletree", "Denkmalfonds");
    ui.turnTo("Page2");
    EXPECT_EQ(ui.cells("Grdbpktoprofilv", "Betrag").size(), 0);

    // Brings the viewer to the front again. It must show the five bookings of Baufonds although
    // the management form has just listed the empty Denkmalfonds, and closing it must give that
    // form its empty list back.
    ui.run([&] { ui.desk().activateNext(); });
    EXPECT_EQ(ui.cells("Grdbpktoprofilv", "Betrag").size(), 5);
    ui.toolbar("cmd_cancel");
    EXPECT_EQ(ui.formName(), "frmKtoVerw");
    EXPECT_EQ(ui.cells("Grdbpktoprofilv", "Betrag").size(), 0);
}

} // namespace
} // namespace fondara
