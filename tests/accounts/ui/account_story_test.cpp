/*
 * Plays a year of account keeping through the windows: accounts are created and paired, budgets
 * booked, money locked and moved, totals recomputed and the year closed, and at last a clerk looks
 * at the one account opened to him. The helpers are steps of that story and lean on what is
 * selected: show picks a page and a node, and lock and transfer then act on that account. Their
 * order in the test therefore decides whose money moves.
 */
#include "accounts/ui/financed_accounts_test.h"
#include "shell/tables/clerks.h"
#include "shell/tables/users.h"

namespace fondara {
namespace {

using namespace db;

/// From an empty installation to a closed year, by nothing but the windows.
class AccountStoryTest : public WindowTest
{
protected:
    void extras(const QString& entry) { ui.menu({"Extras", entry}); }
    void saveAndClose()
    {
        // Saving leaves the booking form open, so closing it takes a second step.
        ui.toolbar("cmd_save");
        ui.toolbar("cmd_cancel");
    }

    void createPayable(const char* page, const char* title, const char* payableBox)
    {
        ui.turnTo(page);
        ui.toolbar("cmd_new");
        // The title goes to whatever has the focus, so the new record must have been started just
        // before.
        ui.type(title);
        ui.click(payableBox);
        ui.toolbar("cmd_save");
    }

    void pair(const char* group, const char* type)
    {
        ui.turnTo("Page1");
        // The group has to be the current node first, because the tick pairs the type with that
        // group.
        ui.clickNode("oletree", group);
        ui.clickCell("grdfma", ui.rowOf("grdfma", "Unterkonto", type), "Auswahl");
    }

    void createAccounts()
    {
        extras("Kontenprofile bearbeiten");
        for (const char* group : {"Bau", "Klima"})
            createPayable("Page2", group, "chkGkAuszahlbar");
        for (const char* type : {"Kirchen", "Orgeln", "Wärme"})
            createPayable("Page3", type, "chkUkAuszahlbar");
        pair("Bau", "Kirchen");
        pair("Bau", "Orgeln");
        pair("Klima", "Wärme");

        // The mark is stored for the selected profile. Row 0 is the clerk "Ammer", whose view of
        // "Bau - Orgeln" is checked at the end.
        ui.clickNode("oletree", "Orgeln");
        ui.turnTo("Page4");
        ui.clickCell("grdRechte", 0, "marker");
        ui.click("cmdSpeichern");
        ui.toolbar("cmd_cancel");
    }

    void bookBudgets()
    {
        show("Bau", "Page1");
        ui.toolbar("cmd_edit");
        // The group's budget comes first because it limits what its profiles may get. The 60,000
        // go to "Kirchen", the first profile in the list.
        for (const auto& [list, amount] : {std::pair{"Budgetbuchungen - Gruppenkonto", "100000"},
                                           {"Unterkontenliste", "60000"}}) {
            ui.choose("ogListe", list);
            ui.click("cmdBuchung");
            ui.fill("txtBetrag", amount);
            saveAndClose();
        }
        ui.toolbar("cmd_cancel");
    }

    void lock(const char* amount)
    {
        ui.toolbar("cmd_edit");
        ui.choose("ogListe", "gesperrte Beträge");
        ui.toolbar("cmd_new");
        ui.choose("cbSperrgrund", "Rücklage");
        ui.fill("txtBetrag", amount);
        ui.choose("ogStatus", "gültig");
        saveAndClose();
        ui.toolbar("cmd_cancel");
    }

    void transfer(const char* amount, const char* account, const char* year)
    {
        extras("Buchung zwischen auszahlbaren Finanzierungskonten");
        // The paying account is not entered here: it is the one selected in the window behind.
        // Account and year name the receiving side.
        ui.fill("txtBetrag", amount);
        ui.choose("cbGKTO", account);
        ui.choose("cbthhj", year);
        saveAndClose();
    }

    void bookFromOldProject(const char* amount, const char* account)
    {
        extras("Buchung aus Altprojekten");
        ui.choose("cbGKTO", account);
        ui.fill("txtBetrag", amount);
        saveAndClose();
    }

    void show(const char* node, const char* page)
    {
        ui.turnTo(page);
        ui.clickNode("oletree", node);
    }
    void recompute(const char* node)
    {
        show(node, "Page1");
        // The box has to be announced before the click that brings it up.
        ui.expectBox("Die Summenbildung ist beendet.").click("Cbbase1");
    }
    QString current(const QString& grid) const { return currentRow(ui, grid); }
    QString amounts() const { return ui.cells("Grdbpktoprofilv", "Betrag").join('|'); }

    const char* const root = "auszahlbare Finanzierungskonten";
};
ON_BOTH_ENGINES(AccountStoryTest);

TEST_P(AccountStoryTest, AYearOfAccounts)
{
    // The user is tied to this clerk through sb_id, and the rights on accounts are kept by clerk.
    const int organist = store->insert(sachbear, {{sachbear.bezeich_sb, "Ammer"}});
    addUser("Ammer", {Right::ProjectManagement});
    store->update(sysuser, sysuser.name == "Ammer", {{sysuser.sb_id, organist}});

    start();
    ui.menu({"Datei", "Öffnen", "Kontenverwaltung"});
    createAccounts(); // the window behind it fills its tree anew
    bookBudgets();
    // The node "Bau" is still selected, and a group account cannot be the source of a transfer.
    ui.expectBox("Bitte vorher ein Finanzierungskonto auswählen!");
    extras("Buchung zwischen auszahlbaren Finanzierungskonten");

    show("Kirchen", "Page1");
    lock("5000");
    transfer("12000", "Bau - Orgeln", "2026");
    // The receiver may be the paying account itself, provided the year differs.
    transfer("8000", "Bau - Kirchen", "2027");
    ui.turnTo("Page2");
    transfer("999", "Klima - Wärme", "2026");
    bookFromOldProject("1500,60", "Bau - Orgeln");

    EXPECT_EQ(amounts(), "60.000,00|-12.000,00|-8.000,00|-999,00");
    // The first delete only cancels the booking. Its counterpart at "Wärme" is cancelled with it,
    // and deleting it there removes both halves, so the -999 is gone from "Kirchen" too.
    ui.expectBox("Wollen Sie die Buchung stornieren?", Answer::Yes).toolbar("cmd_delete");
    ui.clickNode("oletree", "Wärme");
    EXPECT_EQ(ui.cells("Grdbpktoprofilv", "Sto"), QStringList{"X"});
    ui.expectBox("Wollen Sie die Buchung löschen?", Answer::Yes).toolbar("cmd_delete");
    ui.clickNode("oletree", "Kirchen");
    EXPECT_EQ(amounts(), "60.000,00|-12.000,00|-8.000,00");

    // The totals lag, and each level takes what the one below it has stored.
    recompute(root);
    // So far the year knows its budget and the old project's 1,500.60: 100,000 + 1,501 = 101,501
    // in rounded figures. The profile budget, the transfers and the lock are still absent.
    EXPECT_EQ(current("grdvhhj"), "2026|01.01.2026|31.12.2026|100.000|0|1.501|0|0|0|101.501");
    show("Kirchen", "Page1");
    EXPECT_EQ(current("grdve2fma"), "2026|60.000|||||60.000");
    recompute("Kirchen");
    // 60,000 - 12,000 - 8,000 - 5,000 locked = 35,000.
    EXPECT_EQ(current("grdve2fma"), "2026|60.000|-20.000|||5.000|35.000");
    EXPECT_EQ(ui.cell("grdve2fma", ui.rowOf("grdve2fma", "G_HHJ", "2027"), "Saldo"), "8.000");
    recompute("Bau");
    // "Orgeln" received 12,000 + 1,500.60, so the group has booked 13,500.60 - 20,000 = -6,499.40.
    // The balance starts from the 60,000 handed on to profiles: 60,000 - 6,499.40 - 5,000 =
    // 48,500.60.
    EXPECT_EQ(current("grdve1fmag"), "2026|100.000|60.000|40.000|-6.499|0||5.000|48.501");
    recompute(root);
    // The year's balance starts from the whole budget instead: 100,000 - 6,499.40 - 5,000 =
    // 88,500.60, shown as 88,501.
    EXPECT_EQ(current("grdvhhj"),
              "2026|01.01.2026|31.12.2026|100.000|60.000|-6.499|0|0|5.000|88.501");

    show(root, "Page2");
    EXPECT_EQ(current("grdfmag"), "Bau|100.000|60.000|40.000|-6.499|0||5.000|48.501");
    EXPECT_EQ(rowText(ui, "grdfmag", 1), "Klima|||0||0|||0");
    show("Bau", "Page2");
    EXPECT_EQ(rowText(ui, "grdfma", 1), "Orgeln||13.501||||13.501");

    show(root, "Page1");
    ui.toolbar("cmd_edit");
    ui.click("chkAbgeschl");
    saveAndClose();
    EXPECT_TRUE(ui.takeNotices().contains("jetzt sollte die jahresabschlussroutine ablaufen!!"));
    EXPECT_EQ(ui.cell("grdvhhj", ui.rowOf("grdvhhj", "HHJ", "2026"), "abg."), "x");

    ui.stop();
    startWorkstation(ui, {.home = site.home(), .password = site.password, .user = "Ammer"}, true);
    EXPECT_EQ(ui.form().windowTitle(), "Kontenviewer für SB: Ammer");
    // One row for each stored year, and no account but the one marked for him in createAccounts.
    EXPECT_EQ(ui.cells("grdkpbalist", "Konto"), QStringList(store->count(hhj), "Bau - Orgeln"));
    EXPECT_EQ(current("grdkpbalist"), "2026|Bau - Orgeln||||13.501|13.501");
    ui.turnTo("Page2");
    EXPECT_EQ(amounts(), "12.000,00|1.500,60");
}

} // namespace
} // namespace fondara
