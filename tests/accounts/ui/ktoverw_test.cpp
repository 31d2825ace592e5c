/*
 * Drives the account management form through its window: the tree picks the level (root, group or
 * account), the page picks the kind of list, and the tests read grids, tab titles, report numbers
 * and the store behind them. The figures come from the sample project of the base fixture, whose
 * account Baufonds has five bookings in 2026; a test that needs other data writes it to the store
 * directly. Totals are stored figures, so a deleted booking leaves them only after a recompute at
 * that level.
 */
#include "accounts/ui/financed_accounts_test.h"
#include "framework/forms.h"
#include "store/statistics.h"
#include "support/back_door.h"

#include <QProcess>

namespace fondara {
namespace {

using namespace db;

class KtoVerwTest : public FinancedAccountsTest
{
protected:
    // Starts the program only if it is not running, so a test can first start it as another user
    // or set the year. With both arguments empty the form stays on the root's first list.
    void open(const QString& node = {}, const QString& page = {})
    {
        if (!ui.isRunning())
            start();
        ui.open("ktoverw");
        if (!node.isEmpty())
            ui.clickNode("oletree", node);
        if (!page.isEmpty())
            ui.turnTo(page);
    }

    // Pages count from 1 here, as in "Page1", while the tab widget counts from 0. The ampersand of
    // a shortcut letter is removed.
    QString tab(int page) const
    {
        return ui.control<PageFrame>("pfkv").tabText(page - 1).remove('&');
    }
    void recompute() { ui.expectBox("Die Summenbildung ist beendet.").click("Cbbase1"); }
    void chooseBooking(const QString& amount)
    {
        ui.clickCell("Grdbpktoprofilv", ui.rowOf("Grdbpktoprofilv", "Betrag", amount));
    }
};
ON_BOTH_ENGINES(KtoVerwTest);

TEST_P(KtoVerwTest, PageAndLevelChooseOneOfSixLists)
{
    open();
    const MyTree& tree = ui.control<MyTree>("oletree");
    EXPECT_EQ(tree.getTvText("1_00000000"), "auszahlbare Finanzierungskonten");
    EXPECT_EQ(tree.childKeys("1_00000000").size(), 1); // "Gemeinde" is not payable

    struct Case
    {
        const char* node;
        int page;
        const char* grid;
        int report;
        const char* overview;
        const char* row;
    };
    // The balance in the last cell adds up: for Baufonds 20.000 + 700 - 3.000 - 5.500 - 200 =
    // 12.000. The root starts from the group's 50.000 and reaches 42.000. In the group's rows
    // 30.000 is what the accounts have not received, 50.000 - 20.000.
    for (const Case& c : std::initializer_list<Case>{
             {"1_00000000", 1, "grdvhhj", 1, "Gruppenkonten Jahresübersicht 2026",
              "2026|01.01.2026|31.12.2026|50.000|20.000|700|3.000|5.500|200|42.000"},
             {"Landeskirche", 1, "grdve1fmag", 2, "Finanzierungskonten 2026 zu Landeskirche",
              "2026|50.000|20.000|30.000|700|3.000|5.500|200|12.000"},
             {"Baufonds", 1, "grdve2fma", 3, "Buchungsprotokoll 2026 zu Baufonds",
              "2026|20.000|700|3.000|5.500|200|12.000"},
             {"Denkmalfonds", 1, "grdve2fma", 3, "Buchungsprotokoll 2026 zu Denkmalfonds",
              "2026||||||0"},
             {"1_00000000", 2, "grdfmag", 11, "Gruppenkonten Jahresübersicht 2026",
              "Landeskirche|50.000|20.000|30.000|700|3.000|5.500|200|12.000"},
             {"Landeskirche", 2, "grdfma", 12, "Finanzierungskonten 2026 zu Landeskirche",
              "Baufonds|20.000|700|3.000|5.500|200|12.000"},
         }) {
        // The page turns while the previous case's node is still chosen, so page and level must
        // select the list together.
        ui.turnTo("Page" + QString::number(c.page));
        ui.clickNode("oletree", c.node);
        EXPECT_EQ(current(c.grid), c.row);
        EXPECT_EQ(ui.focusName(), c.grid);
        EXPECT_EQ(ui.form().irepid, c.report);
        EXPECT_EQ(tab(2), c.overview);
    }

    // The table above ends on page 2, where an account shows its single bookings. -6.000 + 500
    // make up the 5.500 of the year list, and the list opens on its last row.
    ui.clickNode("oletree", "Baufonds");
    EXPECT_EQ(tab(1), "Jahresliste zu Baufonds");
    EXPECT_EQ(ui.form().irepid, 13);
    EXPECT_EQ(ui.cells("Grdbpktoprofilv", "Betrag"),
              (QStringList{"20.000,00", "-6.000,00", "500,00", "-3.000,00", "700,00"}));
    EXPECT_EQ(ui.text("ebInfo"), "Vermerk 700,00");
    ui.toolbar("cmd_first");
    EXPECT_EQ(ui.text("ebInfo"), "Vermerk 20.000,00");
}

TEST_P(KtoVerwTest, TheChosenYearDecidesOnBookingsAndManagers)
{
    book(Buchungsart::Budget, 111_eur, 2027);
    // The term covers all of 2026 without starting or ending in it, so the manager is missing from
    // that year and appears in 2027, where the term ends.
    store->insert(ktofuehrer, {{ktofuehrer.kp_id, project.baufonds},
                               {ktofuehrer.kf_id, 1},
                               {ktofuehrer.von, QDate(2025, 3, 1)},
                               {ktofuehrer.bis, QDate(2027, 6, 30)},
                               {ktofuehrer.info, "Vertretung"}});
    open("Baufonds");
    EXPECT_EQ(ui.cells("grdvktof", "von"), QStringList()); // neither begins nor ends in 2026

    ui.press("Down");
    EXPECT_EQ(ui.app().pnAktJahr, 2027);
    EXPECT_EQ(ui.cells("grdvktof", "von"), QStringList{"01.03.2025"});
    EXPECT_EQ(ui.text("ebInfo2"), "Vertretung");
    EXPECT_EQ(tab(2), "Buchungsprotokoll 2027 zu Baufonds");
    ui.turnTo("Page2");
    EXPECT_EQ(ui.cells("Grdbpktoprofilv", "Betrag"), QStringList{"111,00"});
}

TEST_P(KtoVerwTest, TheTreeIsWalkedByKeyAndStartsAtTheRootAfterARefill)
{
    open();
    ui.press("Shift+Tab");
    ui.press("Shift+Tab");
    ASSERT_EQ(ui.focusName(), "oletree");
    for (const char* key : {"Down", "Right", "Down", "Down"})
        ui.press(key);
    EXPECT_EQ(ui.app().nKpId, project.denkmal);
    EXPECT_TRUE(ui.isVisible("grdve2fma"));

    ui.toolbar("cmd_cancel");
    open();
    // The tree still marks Denkmalfonds while the list shown is the root's. Clicking the node
    // already selected must bring up its list, so reacting to changes of selection alone is not
    // enough.
    EXPECT_EQ(ui.control<MyTree>("oletree").selectedItems().value(0)->text(0), "Denkmalfonds");
    EXPECT_TRUE(ui.isVisible("grdvhhj"));
    ui.clickNode("oletree", "Denkmalfonds");
    EXPECT_TRUE(ui.isVisible("grdve2fma"));
}

TEST_P(KtoVerwTest, OnlyTheFirstPageMakesAMissingYearRowAndOnlyAfter1990)
{
    // A year row for an account number the sample project does not use; it must be gone once the
    // form is open.
    store->insert(hhj_fma, {{hhj_fma.kp_id, 999}, {hhj_fma.hhj_id, 2026}});
    start();
    ui.app().pnAktJahr = 1991;
    open("1_00000000", "Page2");
    EXPECT_FALSE(store->any(hhj_fma, hhj_fma.kp_id == 999));
    const auto rowsOf = [&](int year) {
        return std::pair(store->count(hhj_fmag, hhj_fmag.hhj_id == year && hhj_fmag.auszahlbar),
                         store->count(hhj_fma, hhj_fma.hhj_id == year));
    };
    // Visits both nodes twice, so that a second visit which failed to find the row of the first
    // would raise the count.
    const auto visit = [&] {
        for (const char* node : {"Landeskirche", "Baufonds", "Landeskirche", "Baufonds"})
            ui.clickNode("oletree", node);
    };

    visit();
    EXPECT_EQ(rowsOf(1991), std::pair(0, 0));
    // The same walk on page 2 left 1991 without rows. Page 1 adds one for the group and one for
    // the account, empty but for a balance of 0.
    ui.turnTo("Page1");
    visit();
    EXPECT_EQ(rowsOf(1991), std::pair(1, 1));
    EXPECT_EQ(current("grdve2fma"), "1991||||||0");

    ui.app().pnAktJahr = 1990;
    visit();
    EXPECT_EQ(rowsOf(1990), std::pair(0, 0));
    EXPECT_EQ(current("grdve2fma"), "");
    ui.toolbar("cmd_edit");
    EXPECT_EQ(ui.formName(), "frmKtoVerw");
}

TEST_P(KtoVerwTest, ABookingIsCancelledThenDeletedAndEachLevelIsRecomputedByItself)
{
    open("Baufonds");
    ui.expectBox("Neuanlage ist nicht möglich!").toolbar("cmd_new");
    ui.expectBox("Neuanlage durch Kopie ist nicht möglich!").toolbar("cmd_Copy");
    ui.expectBox("Löschen ist nicht möglich!").toolbar("cmd_delete");

    ui.turnTo("Page2");
    // One button does both steps: it marks a booking as cancelled, and deletes one already marked.
    // After No the booking is unchanged, so the same question comes again.
    ui.expectBox("Wollen Sie die Buchung stornieren?", Answer::No).toolbar("cmd_delete");
    ui.expectBox("Wollen Sie die Buchung stornieren?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_EQ(ui.cells("Grdbpktoprofilv", "Sto"), (QStringList{"", "", "", "", "X"}));
    ui.expectBox("Wollen Sie die Buchung löschen?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_EQ(ui.cells("Grdbpktoprofilv", "Sto").size(), 4);

    ui.turnTo("Page1");
    // Each list still includes the deleted 700 when its node is reached, which shows that the
    // recompute one level below did not touch it. Hence the order from account to root: 12.000 -
    // 700 = 11.300 twice, then 42.000 - 700 = 41.300.
    for (const auto& [node, grid, before, after] :
         {std::tuple{"Baufonds", "grdve2fma", "|12.000", "|11.300"},
          {"Landeskirche", "grdve1fmag", "|12.000", "|11.300"},
          {"1_00000000", "grdvhhj", "|42.000", "|41.300"}}) {
        ui.clickNode("oletree", node);
        EXPECT_TRUE(current(grid).endsWith(before)) << grid;
        recompute();
        EXPECT_TRUE(current(grid).endsWith(after)) << grid;
    }
    EXPECT_EQ(ui.text("Cbbase1"), "Finanzierungskonten aktualisieren");
}

TEST_P(KtoVerwTest, NoBookingOfAPlanIsCancelledHereNotEvenTheTransferOfARepayment)
{
    // A repayment passed on to another account: it shows as -300 on Baufonds and as a transfer on
    // Denkmalfonds.
    Booking repayment = SampleProject::booking(position, Buchungsart::Rueckzahlung, 300_eur);
    repayment.targetKpId = project.denkmal;
    repayment.targetJahr = 2026;
    project.book(repayment);
    open("Baufonds", "Page2");

    for (const char* amount : {"-6.000,00", "500,00", "-3.000,00", "-300,00"}) {
        chooseBooking(amount);
        ui.expectBox("Stornierung der Buchung nur im Projekt möglich!").toolbar("cmd_delete");
    }
    EXPECT_FALSE(store->any(bpktoprofil, bpktoprofil.storniert));

    // Set in the store because the form refuses to do it, and only after the check above, which
    // wants no booking cancelled. The button now tries to delete and is refused with the other
    // message.
    store->update(bpktoprofil, bpktoprofil.art_id == Buchungsart::Umbuchung,
                  {{bpktoprofil.storniert, true}});
    ui.clickNode("oletree", "Denkmalfonds");
    ui.expectBox("Das Löschen der Buchung ist nur im Projekt möglich!").toolbar("cmd_delete");
}

TEST_P(KtoVerwTest, ADoubleClickOpensTheFormOfTheRow)
{
    book(Buchungsart::Umbuchung, 40_eur);
    store->update(bpktoprofil, bpktoprofil.art_id == Buchungsart::Umbuchung,
                  {{bpktoprofil.gkto_id, project.denkmal}, {bpktoprofil.thhj_id, 2026}});
    store->update(bpktoprofil, bpktoprofil.art_id == Buchungsart::Altprojekt,
                  {{bpktoprofil.gkto_id, project.baufonds}});
    store->insert(ktofuehrer, {{ktofuehrer.kp_id, project.baufonds},
                               {ktofuehrer.kf_id, 1},
                               {ktofuehrer.von, QDate(2026, 3, 1)}});
    open();
    // Returns the title of the form in front after the double click. If none opened, that is the
    // management form's own title; otherwise the new form is closed and the grid must still be on
    // the clicked row.
    const auto opened = [&](const char* grid, int row, const char* column) {
        ui.doubleClickCell(grid, row, column);
        const QString title = ui.form().windowTitle();
        if (ui.formName() != "frmKtoVerw")
            ui.toolbar("cmd_cancel");
        EXPECT_EQ(ui.control<Grid>(grid).rows().position(), row) << grid;
        return title.toStdString();
    };
    // The position of 2026 in the root's list also serves for the lists of group and account,
    // whose titles below name 2026.
    const int year = ui.rowOf("grdvhhj", "HHJ", "2026");
    const char* const nothing = "Kontenverwaltung";
    const char* const groupYear = "Gruppenkonto mit Unterkonten - Jahresübersicht: 2026";

    EXPECT_EQ(opened("grdvhhj", year, "reserviert"), nothing);
    EXPECT_EQ(opened("grdvhhj", year, "Saldo"), "Haushaltsjahr");
    ui.clickNode("oletree", "Landeskirche");
    EXPECT_EQ(opened("grdve1fmag", year, "Saldo"), groupYear);
    ui.clickNode("oletree", "Baufonds");
    EXPECT_EQ(opened("grdve2fma", year, "reserviert"), "Konto: Landeskirche - Baufonds  HHJ 2026");
    EXPECT_EQ(opened("grdvktof", 0, "von"), "Kontoführer");

    ui.turnTo("Page2");
    const char* const log = "Grdbpktoprofilv";
    EXPECT_EQ(opened(log, 0, "Sto"), nothing);
    EXPECT_EQ(opened(log, 0, "Art"), "Budgetbuchung Haushaltsjahr 2026");
    EXPECT_EQ(opened(log, 1, "Art"), "Buchung zu Konto: Landeskirche - Baufonds - HHJ 2026");
    EXPECT_EQ(opened(log, 4, "Art"), "Einbuchen aus Altprojekten");
    EXPECT_EQ(opened(log, 5, "Art"), "Kontentransfer: Landeskirche-Baufonds - HHJ 2026");
    ui.clickNode("oletree", "Landeskirche");
    EXPECT_EQ(opened("grdfma", 1, "Saldo"), "Konto: Landeskirche - Denkmalfonds  HHJ 2026");
    ui.clickNode("oletree", "1_00000000");
    EXPECT_EQ(opened("grdfmag", 0, "Saldo"), groupYear);
}

TEST_P(KtoVerwTest, WithoutTheRightOfItsMenuEntryATransferOrOldProjectIsShownButNotBooked)
{
    // The rights listed are the ones the user is denied, as the disabled buttons checked below
    // show.
    addUser("Gast", {Right::TransferBooking, Right::OldProjectBooking});
    const int transfer = book(Buchungsart::Umbuchung, -40_eur);
    store->update(bpktoprofil, transfer,
                  {{bpktoprofil.gkto_id, project.denkmal},
                   {bpktoprofil.thhj_id, 2026},
                   {bpktoprofil.buid, transfer}});
    store->update(bpktoprofil, bpktoprofil.art_id == Buchungsart::Altprojekt,
                  {{bpktoprofil.gkto_id, project.baufonds}});
    const int rows = store->count(bpktoprofil);
    // Tries the shortcut keys as well as the buttons, since a disabled button does not prove that
    // its key is dead. The row count already includes the test's own transfer.
    const auto noNewBooking = [&](const char* form) {
        ASSERT_EQ(ui.formName(), form);
        EXPECT_FALSE(ui.isEnabled("cmd_new") || ui.isEnabled("cmd_Copy")) << form;
        ui.press("Ctrl+N");
        ui.press("F6");
        EXPECT_EQ(store->count(bpktoprofil), rows) << form;
        ui.toolbar("cmd_cancel");
    };
    start("Gast");
    open("Baufonds", "Page2");
    const char* const log = "Grdbpktoprofilv";
    ui.doubleClickCell(log, ui.rowOf(log, "Betrag", "700,00"), "Art");
    noNewBooking("efrmbuap");
    ui.doubleClickCell(log, ui.rowOf(log, "Betrag", "-40,00"), "Art");
    noNewBooking("efrmbufma");

    ui.turnTo("Page1");
    ui.doubleClickCell("grdve2fma", ui.rowOf("grdve2fma", "G_HHJ", "2026"), "Saldo");
    chooseBooking("-40,00");
    ui.toolbar("cmd_edit");
    noNewBooking("efrmbufma");
}

/// The budget is the same figure as the account viewer and the account's year print under the
/// same heading, without the 700 of the old project.
TEST_P(KtoVerwTest, AReportIsGivenTheBudgetAndItsTable)
{
    open("Baufonds");
    EXPECT_EQ(printed(), "3|Landeskirche - Baufonds|20.000,00|akpbalst|5");
    ui.turnTo("Page2");
    EXPECT_EQ(printed(), "13|Landeskirche - Baufonds|20.000,00|bpktoprofilv|5");
}

TEST_P(KtoVerwTest, AReportAboveTheAccountsIsGivenTheAccountChosenLast)
{
    open("Baufonds");
    // Neither node is an account, so name and budget must come from the one chosen before. Report
    // number and table vary with the level and are left out of the comparison.
    for (const char* node : {"Landeskirche", "1_00000000"}) {
        ui.clickNode("oletree", node);
        EXPECT_EQ(printed().section('|', 1, 2), "Landeskirche - Baufonds|20.000,00") << node;
    }
}

/// Opened from here, the form of an account year has its own rules for both.
TEST_P(KtoVerwTest, TheAccountYearFormPrintsTheBudgetAloneAndShowsOldProjectsAsBookings)
{
    open("Baufonds");
    ui.doubleClickCell("grdve2fma", ui.rowOf("grdve2fma", "G_HHJ", "2026"), "Saldo");
    ASSERT_EQ(ui.formName(), "efrmfma");
    EXPECT_EQ(printed(), "13|Landeskirche - Baufonds|20.000,00|hhjfma|2");

    // The management list opens efrmbuap for a booking of this kind; here the general booking form
    // takes its place.
    chooseBooking("700,00");
    ui.toolbar("cmd_edit");
    EXPECT_EQ(ui.formName(), "efrmbuchung");
}

TEST_P(KtoVerwTest, AFailedRecomputeIsNotReportedAsDone)
{
    open("Baufonds");
    runSql(store->location(), "ALTER TABLE ktosperren RENAME TO fort");
    expectsLoggedErrors = true;
    QStringList shown;
    // Has to be in place before the click, because the boxes come up during it.
    ui.answerOtherBoxes([&](const QString& text, const std::vector<Answer>& answers) {
        shown << text;
        return answers.back();
    });

    ui.click("Cbbase1");

    EXPECT_FALSE(shown.isEmpty());
    EXPECT_FALSE(shown.contains("Die Summenbildung ist beendet."));
}

TEST_P(KtoVerwTest, ItDoesNotOpenWithoutOneOfItsViews)
{
    start();
    runSql(store->location(), "ALTER TABLE hhj_fmag RENAME TO fort");
    ui.expectBox("Fehler beim Öffnen von ve1fmag!").open("ktoverw");
    EXPECT_EQ(ui.formName(), "");
    EXPECT_FALSE(ui.app().workspace().find(ve1fmag));
}

TEST_P(KtoVerwTest, ShowingAProfilesBookingsTakesFewStatements)
{
    start();
    // Read after the start, so the limit covers opening the form, choosing the account and listing
    // its bookings.
    const qint64 before = statistics().statements;
    open("Baufonds", "Page2");
    EXPECT_LE(statistics().statements - before, 80);
}

TEST_P(KtoVerwTest, TheWorkbookHasASheetForEachYearWithSectionsAndStaysInItsFolder)
{
    project.sectionId = project.addSection("Orgel", 900_eur);
    project.addPlan(Planstatus::Genehmigt, {{project.baufonds, 900_eur, 2027}});
    // Used as it stands, this title would lead out of the export folder. Its dots, slash and
    // backslash must end up as underscores in the file name.
    store->update(fmag, group, {{fmag.titel, "../Bau\\Kasse"}});
    open("Baufonds", "Page2");
    const QDir folder(ui.app().pfad(Pfad::Local) + "Excel-Auswertung");
    ui.toolbar("cmd_export");
    EXPECT_FALSE(folder.exists());

    ui.turnTo("Page1");
    const QString file = "Alphaliste___Bau_Kasse_Baufonds.xlsx";
    // The second run must replace the first file, so one entry is listed. That check comes before
    // the unpacking, which adds files to the same folder.
    for (int run = 0; run < 2; ++run)
        ui.expectBox(file + " wurde erstellt!").toolbar("cmd_export");
    ASSERT_EQ(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{file});
    EXPECT_EQ(ui.app().pnAktJahr, 2026);

    QProcess unzip;
    unzip.setWorkingDirectory(folder.path());
    // An xlsx file is a zip archive, which CMake's tar command can unpack; xl/workbook.xml holds
    // the sheet names in order.
    unzip.start(CMAKE_PROGRAM, {"-E", "tar", "xf", file});
    QFile book(folder.filePath("xl/workbook.xml"));
    ASSERT_TRUE(unzip.waitForFinished() && book.open(QIODevice::ReadOnly));
    QStringList sheets;
    for (const auto& sheet :
         QRegularExpression("<sheet name=\"(.*?)\"").globalMatch(book.readAll()))
        sheets << sheet.captured(1);
    EXPECT_EQ(sheets, (QStringList{"2027", "2026"}));
}

} // namespace
} // namespace fondara
