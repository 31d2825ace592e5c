/*
 * Tests the editor that pairs group accounts with account types into profiles, together with the
 * takeover of one profile by another. A tick in the type grid creates or removes the profile for
 * the group of the current tree node, so most tests first choose a node or rely on the one the
 * editor starts with. Results are read both from the controls and from the store, because a
 * profile brings along a row for each year, and its rights, managers and locks have to go with it.
 */
#include "accounts/logic/account_lookups.h"
#include "accounts/logic/account_tree.h"
#include "accounts/ui/account_forms_test.h"
#include "financing/tables/positions.h"
#include "framework/grid/grid.h"
#include "framework/tree/my_tree.h"

namespace fondara {
namespace {

using namespace db;

class KtoprofilTest : public AccountFormsTest
{
protected:
    void openEditor()
    {
        start();
        ui.open("ktoprofil", {false, 1});
    }
    // The same click ticks or unticks, depending on the state of the row.
    void tick(const char* type) { ui.clickCell("grdfma", rowOf(type), "Auswahl"); }
    // Rows are found by title because new and renamed types change their place in the list.
    int rowOf(const char* type) { return ui.rowOf("grdfma", "Unterkonto", type); }
    QString ticks() { return ui.cells("grdfma", "Auswahl").join('|'); }
    QString currentNode()
    {
        const MyTree& accounts = ui.control<MyTree>("oletree");
        return accounts.getTvText(accounts.cKey());
    }
    QString storedTree(ShownAccounts shown = ShownAccounts::All)
    {
        QStringList texts;
        // These nodes are built from the store, so they show what was saved and not what the tree
        // on screen still holds.
        for (const TreeNode& node : accountNodes(*store, shown))
            texts << node.text;
        return texts.join('|');
    }
    // Group accounts and profiles have one row for each stored year, which makes this the unit of
    // the counts below.
    const int years = store->count(hhj);
};
ON_BOTH_ENGINES(KtoprofilTest);

TEST_P(KtoprofilTest, ANewGroupAccountAndTypeArePairedAndPartedAgain)
{
    openEditor();
    ui.expectBox("Bitte vorher die entsprechende Seite anwählen!").toolbar("cmd_new");
    ui.turnTo("Page2");
    ui.toolbar("cmd_new");
    EXPECT_EQ(ui.text("txtGkTitel"), "- neue FMAG -");
    ui.type("Klima");
    ui.click("chkGkAuszahlbar");
    ui.toolbar("cmd_save");
    const int klima = ui.app().nFmagId;
    EXPECT_EQ(currentNode(), "Klima");
    EXPECT_EQ(store->count(hhj_fmag, hhj_fmag.fmag_id == klima && hhj_fmag.auszahlbar), years);

    ui.turnTo("Page3");
    ui.toolbar("cmd_new");
    ui.type("Wärme");
    ui.click("chkUkAuszahlbar");
    // Turning the page with an unsaved record asks whether to save it; after Yes the type can be
    // ticked on Page1.
    ui.expectBox("Neuanlage speichern?", Answer::Yes).turnTo("Page2");
    ui.turnTo("Page1");
    tick("Spenden"); // not payable
    tick("Wärme");
    // Four types in the order Kirchen, Orgeln, Spenden, Wärme: the click on "Spenden" had no
    // effect, since it does not match the payable "Klima".
    EXPECT_EQ(ticks(), "|||x");
    EXPECT_EQ(ui.text("txtAnzahl"), "1");
    EXPECT_EQ(currentNode(), "Wärme");
    const int first = ui.control<MyTree>("oletree").nKeyId();
    EXPECT_EQ(store->count(hhj_fma, hhj_fma.kp_id == first), years);
    // Root first, then the group accounts, then the profiles. "Dritte" and "Spenden" are missing
    // because they are not payable.
    EXPECT_EQ(storedTree(ShownAccounts::Payable),
              "Finanzierungskonten|Bau|Klima|Kirchen|Orgeln|Wärme");

    // Once paired, neither side may change its payable mark, as the two have to agree.
    ui.turnTo("Page2");
    EXPECT_FALSE(ui.isEnabled("chkGkAuszahlbar"));
    ui.turnTo("Page3");
    EXPECT_FALSE(ui.isEnabled("chkUkAuszahlbar"));
    ui.fill("txtUkTitel", "Heizung");
    ui.toolbar("cmd_save");
    EXPECT_EQ(currentNode(), "Heizung");
    ui.expectBox("noch mit einer Tabelle verknüpft").toolbar("cmd_delete");

    // Rows in three dependent tables, to see that they vanish together with the profile and its
    // years.
    store->insert(ktofuehrer, {{ktofuehrer.kp_id, first}});
    store->insert(ktosperren, {{ktosperren.kp_id, first}});
    store->insert(kprechte, {{kprechte.kp_id, first}});
    ui.turnTo("Page1");
    tick("Heizung");
    // With its profile gone the node no longer exists, and the group account becomes current.
    EXPECT_EQ(currentNode(), "Klima");
    EXPECT_FALSE(store->any(hhj_fma, hhj_fma.kp_id == first) || store->any(ktofuehrer));
    EXPECT_FALSE(store->any(ktosperren) || store->any(kprechte));
    tick("Heizung");
    // Ticking again creates a new profile with a higher id, so nothing that pointed to the old one
    // can attach itself to it.
    EXPECT_GT(ui.control<MyTree>("oletree").nKeyId(), first);
    ui.toolbar("cmd_cancel");
    EXPECT_TRUE(ui.takeNotices().contains("Aktualisierung der Kontenprofile ist beendet!"));
    // The flag tells the window behind that it has to fill its tree again.
    EXPECT_TRUE(ui.app().lRefTree1);
}

TEST_P(KtoprofilTest, ABookingOrAPositionKeepsAProfileAndItsGroupAccount)
{
    // Even a cancelled booking holds the profile, and for "Orgeln" a bare position is enough.
    book(kirchen, Buchungsart::Budget, 5_eur, {{bpktoprofil.storniert, true}});
    store->insert(fiplapos, {{fiplapos.kp_id, orgeln}});
    openEditor();
    ui.expectBox("Entfernen des UK aus KP ist nicht möglich, da VK");
    tick("Kirchen");
    tick("Orgeln");
    // Both ticks remain, so the count of paired types is still two.
    EXPECT_EQ(ui.text("txtAnzahl"), "2");
    ui.turnTo("Page2");
    ui.expectBox("GK kann nicht gelöscht werden").toolbar("cmd_delete");
    EXPECT_EQ(store->count(ktoprofil, ktoprofil.fmag_id == bau), 2);
}

TEST_P(KtoprofilTest, AGroupAccountGoesWithAllThatIsItsOwn)
{
    fund(100_eur);
    openEditor();
    // At the root there is no group to pair with: nothing is ticked, and the click on "Kirchen"
    // creates nothing.
    ui.clickNode("oletree", "Kontenprofile");
    EXPECT_EQ(ticks(), "||");
    tick("Kirchen");
    ui.expectBox("muss GK selektiert sein!").toolbar("cmd_delete");
    ui.clickNode("oletree", "Bau");
    EXPECT_EQ(ticks(), "x|x|");

    ui.turnTo("Page2");
    ui.toolbar("cmd_new");
    // Undoing the new record leads back to the group shown before, so the deletion below meets
    // "Bau".
    ui.toolbar("cmd_undo");
    EXPECT_EQ(ui.text("txtGkTitel"), "Bau");
    // After No the group must still be there, or the second question would not appear.
    ui.expectBox("Wollen Sie das Gruppenkonto löschen?", Answer::No).toolbar("cmd_delete");
    ui.expectBox("Wollen Sie das Gruppenkonto löschen?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_EQ(currentNode(), "Dritte");
    EXPECT_EQ(ui.app().nFmagId, dritte);
    EXPECT_EQ(storedTree(), "Finanzierungskonten|Dritte|Spenden");
    // What is left is "Dritte" with its one profile, the year rows of both, and none of the money
    // funded to "Bau".
    EXPECT_EQ((std::vector{store->count(fmag), store->count(ktoprofil), store->count(hhj_fmag),
                           store->count(hhj_fma), store->count(bpbgfmag)}),
              (std::vector{1, 1, years, years, 0}));
}

TEST_P(KtoprofilTest, OnlyTheTypesThatMayBePairedWithTheGroupAccountAreYellow)
{
    openEditor();
    const Grid& types = ui.control<Grid>("grdfma");
    const auto colours = [&] {
        int choice = 0;
        // The column is looked up by its heading, which has to exist for this loop to end.
        while (types.columnAt(choice).heading() != "Auswahl")
            ++choice;
        QStringList names;
        for (int row = 0; row < types.rows().count(); ++row) {
            const QVariant fill = types.model()->index(row, choice).data(Qt::BackgroundRole);
            names << (fill.value<QColor>() == QColor(255, 255, 128) ? "yellow" : "white");
        }
        return names.join('|');
    };
    // The rows are Kirchen, Orgeln and Spenden. The root allows none of them, "Dritte" only the
    // type that is not payable, and a profile node counts as its group, here "Bau".
    for (const auto& [node, expected] : {std::pair{"Kontenprofile", "white|white|white"},
                                         {"Dritte", "white|white|yellow"},
                                         {"Orgeln", "yellow|yellow|white"}}) {
        ui.clickNode("oletree", node);
        EXPECT_EQ(colours(), expected) << node;
    }
}

TEST_P(KtoprofilTest, TheLastGroupAccountGivesWayToTheOneBefore)
{
    openEditor();
    ui.clickNode("oletree", "Dritte");
    ui.turnTo("Page2");
    ui.expectBox("Wollen Sie das Gruppenkonto löschen?", Answer::Yes).toolbar("cmd_delete");
    // No group follows "Dritte", so the one before it takes over; otherwise the next one would.
    EXPECT_EQ(currentNode(), "Bau");
    EXPECT_EQ(ui.app().nFmagId, bau);
    EXPECT_EQ(ui.text("txtGkTitel"), "Bau");
    EXPECT_FALSE(store->any(hhj_fma, hhj_fma.kp_id == spenden));
}

TEST_P(KtoprofilTest, TheRebuildDropsBlankUnusedGroupAccountsAndAddsMissingYears)
{
    // This group has no profile and is dropped with its year rows. "Dritte" loses its title too
    // but is kept for the sake of "Spenden", under a placeholder.
    addGroup(" ", true);
    store->update(fmag, dritte, {{fmag.titel, ""}});
    store->remove(hhj_fma, hhj_fma.hhj_id == 2026);
    openEditor();
    ui.turnTo("Page2");
    ui.click("cmdAktualisieren");
    // The rebuild returns to the page with the pairing grid.
    EXPECT_TRUE(ui.isVisible("grdfma"));
    EXPECT_EQ(storedTree(), "Finanzierungskonten|Bau|Gruppenkonto??|Kirchen|Orgeln|Spenden");
    // Two groups remain, and the 2026 rows removed above have been added again for all three
    // profiles.
    EXPECT_EQ(store->count(hhj_fmag), 2 * years);
    EXPECT_EQ(store->count(hhj_fma), 3 * years);
}

TEST_P(KtoprofilTest, RightsAreKeptForAProfileNodeOnly)
{
    const int ammer = store->insert(sachbear, {{sachbear.bezeich_sb, "Ammer"}});
    const int berg = store->insert(sachbear, {{sachbear.bezeich_sb, "Berg"}});
    store->insert(kprechte, {{kprechte.kp_id, kirchen}, {kprechte.sb_id, ammer}});
    ASSERT_EQ(bau, kirchen); // the group node must not pass for that profile
    openEditor();
    ui.turnTo("Page4");
    EXPECT_EQ(ui.cells("grdRechte", "marker").join('|'), "||");
    EXPECT_FALSE(ui.isEnabled("cmdSpeichern"));

    ui.clickNode("oletree", "Kirchen");
    ui.clickCell("grdRechte", 1, "marker");
    ui.click("cmdEinlesen");
    // The rows are Ammer, Berg and clerk 1. Reading in again drops the unsaved mark for Berg and
    // brings back the stored ones.
    EXPECT_EQ(ui.cells("grdRechte", "marker").join('|'), "x||x");
    ui.clickCell("grdRechte", 0, "marker");
    ui.clickCell("grdRechte", 1, "marker");
    ui.click("cmdSpeichern");
    // Ammer was unmarked and Berg marked, while clerk 1 keeps the right he already had. Saving
    // replaces the whole set for this profile.
    EXPECT_EQ(store->values(from(kprechte).orderBy({kprechte.sb_id}), kprechte.sb_id),
              (std::vector{1, berg}));
}

TEST_P(KtoprofilTest, ThePlanFormKeepsItsEntriesAndGetsTheNewProfile)
{
    store->insert(fmae, {{fmae.titel, "Land"}});
    start();
    selectProfileYear(spenden);
    Cursor& rows = *ui.app().workspace().find(ve2fma);
    // The filter leaves the three profiles of 2026, and the amount stands in for an entry made in
    // the plan form.
    ui.run([&] {
        rows.setFilter(hhj_fma.hhj_id == 2026);
        rows.set(ve2fma.planVorschlag, 70_eur);
    });
    ui.open("ktoprofil", {false, 2});
    EXPECT_EQ(currentNode(), "Dritte");
    // The types are Kirchen, Land, Orgeln and Spenden. Two steps up from "Spenden" reach "Land",
    // which Space then pairs with "Dritte".
    ui.press("Up");
    ui.press("Up");
    ui.press("Space");
    ui.toolbar("cmd_cancel");
    // The three rows and the new profile's one. The cursor must be refreshed without losing the 70
    // entered on its current row.
    EXPECT_EQ(rows.count(), 4);
    EXPECT_EQ(rows[ve2fma.planVorschlag], 70_eur);
}

TEST_P(KtoprofilTest, ATakeoverRepointsByKindAndKeepsOneRowAYear)
{
    // "Orgeln" now lacks 2026, while both profiles have the other years. The takeover has to move
    // the one row and must not double the rest.
    store->remove(hhj_fma, hhj_fma.kp_id == orgeln && hhj_fma.hhj_id == 2026);
    const int budget = book(kirchen, Buchungsart::Budget, 1_eur, {{bpktoprofil.gkto_id, kirchen}});
    const int transfer =
        book(spenden, Buchungsart::Umbuchung, 1_eur, {{bpktoprofil.gkto_id, kirchen}});
    const int manager = store->insert(ktofuehrer, {{ktofuehrer.kp_id, kirchen}});
    kontenuebernahme(*store, kirchen, orgeln);
    EXPECT_EQ((*store->find(ktofuehrer, manager))[ktofuehrer.kp_id], orgeln);
    EXPECT_EQ(store->count(hhj_fma, hhj_fma.kp_id == orgeln), years);
    EXPECT_FALSE(store->any(hhj_fma, hhj_fma.kp_id == kirchen));
    EXPECT_EQ((*store->find(bpktoprofil, budget))[bpktoprofil.kp_id], orgeln);
    // The account a booking belongs to moves in either kind, but gkto_id is followed only in the
    // transfer. In a budget booking it keeps its number.
    EXPECT_EQ((*store->find(bpktoprofil, budget))[bpktoprofil.gkto_id], kirchen);
    EXPECT_EQ((*store->find(bpktoprofil, transfer))[bpktoprofil.gkto_id], orgeln);
}

} // namespace
} // namespace fondara
