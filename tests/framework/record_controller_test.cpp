/*
 * Drives the record commands through keys, toolbar, menus and direct calls, and compares the store
 * with what the sample forms show. Each test opens the list on its projects first. Boxes are
 * announced with expectBox before the action that raises them, in the order in which they appear.
 * Writes made directly through the store play the part of another workstation, and a transaction
 * held open around a command makes it fail as busy.
 */
#include "financing/tables/plans.h"
#include "framework/sample_forms.h"
#include "projects/tables/sections.h"
#include "support/back_door.h"

namespace fondara {
namespace {

const auto& project = db::bgprojekte;

using RecordControllerTest = SampleFormsTest;
ON_BOTH_ENGINES(RecordControllerTest);

TEST_P(RecordControllerTest, CommandsActOnTheTopOfThreeNestedForms)
{
    openList();
    ui.doubleClickCell("projects", 1, "Titel");
    EXPECT_EQ(ui.text("titel"), "Turm");
    ui.fill("titel", "Turmuhr");
    // A right click on the library combo opens the third form, and the controls of the two below
    // it are disabled until it closes.
    ui.rightClick("kat");
    ASSERT_EQ(ui.formName(), "Bibliothek1");
    EXPECT_FALSE(ui.isEnabled("titel") || ui.isEnabled("projects")) << "the callers are blocked";

    const int categories = store->count(db::lib_bgkat);
    ui.toolbar("cmd_new");
    ui.type("Glocken");
    ui.press("Ctrl+S");
    // F6 copies the saved "Glocken" and stores the copy at once, hence two more rows than at the
    // start.
    ui.press("F6");
    EXPECT_EQ(store->count(db::lib_bgkat), categories + 2);
    // F12 takes the unconfirmed copy out again, so the toolbar copy after it brings the surplus
    // back to two, not three.
    ui.press("F12");
    ui.toolbar("cmd_Copy");
    ui.toolbar("cmd_save");
    // Counts by the title of the current row: the original and its copy.
    EXPECT_EQ(
        store->count(db::lib_bgkat, db::lib_bgkat.titel
                                        == ui.control<Grid>("libgrid").rows()[db::lib_bgkat.titel]),
        2);
    ui.expectBox("Möchten Sie diesen Datensatz Löschen?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_EQ(store->count(db::lib_bgkat), categories + 1);

    // The menu reaches the same actions.
    ui.menu({"Datei", "Neu..."});
    ui.type("Fenster");
    // Discarding removes the new row itself, not just the typed title, so the count stays where it
    // was.
    ui.menu({"Ansicht", "Änderungen verwerfen"});
    EXPECT_EQ(store->count(db::lib_bgkat), categories + 1);
    ui.menu({"Ansicht", "Aktuellen Datensatz kopieren"});
    ui.menu({"Datei", "Speichern"});
    EXPECT_EQ(store->count(db::lib_bgkat), categories + 2);
    ui.expectBox("Möchten Sie diesen Datensatz Löschen?", Answer::Yes)
        .menu({"Ansicht", "Datensatz löschen"});
    EXPECT_EQ(store->count(db::lib_bgkat), categories + 1);
    EXPECT_EQ(ui.formName(), "Bibliothek1");
    // "Turmuhr" is still an unsaved edit in the form below, so the store keeps "Turm" whatever was
    // saved on top.
    EXPECT_EQ(storedTitles(), QStringList({"Dach", "Turm"}));

    // Closing the library returns to the edit form, whose combo must by now offer the category
    // added meanwhile.
    ui.press("Ctrl+F4");
    ui.choose("kat", "Glocken");
    // Drops the notices gathered so far, so that the next take holds only those of the save.
    ui.takeNotices();
    ui.toolbar("cmd_save");
    EXPECT_EQ(ui.takeNotices(), QStringList{"Ihre Änderungen wurden gespeichert"});
    ui.toolbar("cmd_cancel");
    EXPECT_EQ(ui.cells("projects", "Titel"), QStringList({"Dach", "Turmuhr"}));
    EXPECT_EQ(ui.focusName(), "projects");
    // Follows the key stored in the project back to the library, which proves that the choice was
    // saved as a key of the right entry.
    EXPECT_EQ((*store->find(db::lib_bgkat, stored(turm)[project.kat_id]))[db::lib_bgkat.titel],
              "Glocken");
}

TEST_P(RecordControllerTest, BothAnswersToTheOverwriteQuestionDoWhatTheySay)
{
    // Callers do their follow-up work only when the save says that it stored something.
    bool saved = false;
    // Calls save() directly, because the toolbar would not hand back its result.
    const auto save = [&] {
        ui.run([&] { saved = dynamic_cast<DbfSteuer&>(ui.form()).save(); });
        return saved;
    };
    openList();
    ui.press("F4");
    ui.fill("soll", "100");
    // Changes one field that is being edited here and one that is not.
    store->update(project, dach, {{project.betrag1, 7_eur}, {project.info, "fremd"}});
    ui.expectBox("Diese Änderungen überschreiben ?", Answer::No);
    // After No, nothing is written and the form takes over the stored value: 7,00 instead of the
    // typed 100.
    EXPECT_FALSE(save());
    EXPECT_EQ(stored(dach)[project.betrag1], 7_eur);
    EXPECT_EQ(ui.text("soll"), "7,00");

    ui.fill("soll", "200");
    store->update(project, dach, {{project.betrag1, 8_eur}});
    // After Yes, only the edited field is written: 200 replaces 8, while "fremd" in the other
    // field survives.
    ui.expectBox("Diese Änderungen überschreiben ?", Answer::Yes).press("Ctrl+S");
    EXPECT_EQ(stored(dach)[project.betrag1], 200_eur);
    EXPECT_EQ(stored(dach)[project.info], "fremd");

    ui.fill("soll", "300");
    // With the row gone, even a Yes cannot store anything, so a second box follows and save()
    // returns false.
    store->remove(project, dach);
    ui.expectBox("überschreiben", Answer::Yes).expectBox("Schwerer Fehler");
    EXPECT_FALSE(save());
    EXPECT_EQ(storedTitles(), QStringList{"Turm"});
}

TEST_P(RecordControllerTest, AStoreThatFailsSaysWhyAndLosesNothing)
{
    openList();
    // Lets a blocked command give up after 20 ms, so the test does not sit out the usual wait.
    ui.app().data().setWaitLimit(std::chrono::milliseconds(20));
    ui.fillCell("projects", 0, "Soll", "12,5");
    store->transaction([&] { // another workstation holds the database
        ui.expectBox("belegt").toolbar("cmd_save");
        // Closing asks first, then the save fails. The form has to stay open with the typed 12,50,
        // or the entry would be lost.
        ui.expectBox("Änderungen speichern?", Answer::Yes).expectBox("belegt").press("Ctrl+F4");
    });
    EXPECT_EQ(ui.cell("projects", 0, "Soll"), "12,50");
    // With the transaction over, the same edit is stored without being typed again.
    ui.toolbar("cmd_save");
    EXPECT_EQ(stored(dach)[project.betrag1], 12.50_eur);

    store->transaction([&] {
        ui.expectBox("belegt").toolbar("cmd_new");
        ui.expectBox("Löschen?", Answer::Yes).expectBox("belegt").toolbar("cmd_delete");
    });
    ui.press("F12"); // must not take the current row for the new one
    EXPECT_EQ(ui.cells("projects", "Titel"), QStringList({"Dach", "Turm"}));
    EXPECT_EQ(storedTitles(), QStringList({"Dach", "Turm"}));
}

TEST_P(RecordControllerTest, OnlyTheUnconfirmedRowIsDiscardedOrSparedTheCheck)
{
    // Gives Dach a section, and the section a plan, so that Dach is linked when its deletion is
    // tried.
    const int section = store->insert(db::bgabschnitte, {{db::bgabschnitte.proj_id, dach}});
    store->insert(db::fiplakopf, {{db::fiplakopf.ba_id, section}});
    openList();
    ui.expectMenu("Neuer Datensatz").rightClickCell("projects", 0);
    EXPECT_EQ(storedTitles(), QStringList({"Dach", "Turm", "Neu"}));
    ui.expectBox("Aktuelle Neuanlage bitte vorher abschließen!").press("Ctrl+N");

    // The unconfirmed row is still pending, but the current row is now Dach. F11 must check its
    // links, for only the new row itself is spared that.
    ui.clickCell("projects", 0);
    ui.expectBox("noch mit einer Tabelle verknüpft").press("F11");
    // With the focus in the other grid, F12 must still discard the new project and leave the clerk
    // alone.
    ui.clickCell("clerks", 0);
    ui.press("F12");
    EXPECT_EQ(storedTitles(), QStringList({"Dach", "Turm"}));
    EXPECT_EQ(store->count(db::sachbear), 1);
}

TEST_P(RecordControllerTest, ANewRowStaysNewUntilItIsSavedOrDiscarded)
{
    openList();
    // With true the form starts on a new record; the list's own edit() passes false for an
    // existing one.
    ui.open("edit", {true, EditForm::editable});
    EXPECT_EQ(ui.focusName(), "titel");
    ui.fill("info", "nur ein Vermerk");
    // The title is required and still empty, so the save is refused and the focus goes back to it.
    ui.expectBox("Ihre Angaben sind nicht vollständig!").toolbar("cmd_save");
    EXPECT_EQ(ui.focusName(), "titel");
    // While the title is missing, cancel can only offer to discard. Once "Orgel" is typed the row
    // could be saved, and the question becomes whether to do so.
    ui.expectBox("Änderungen verwerfen?", Answer::No).toolbar("cmd_cancel");
    ui.type("Orgel");
    ui.expectBox("Neuanlage speichern?", Answer::No).toolbar("cmd_cancel");
    EXPECT_EQ(storedTitles(), QStringList({"Dach", "Turm"}));
}

TEST_P(RecordControllerTest, TheSaveQuestionCoversEveryEditedRow)
{
    openList();
    ui.fillCell("projects", 0, "Soll", "1");
    // Moving to another row by a click asks nothing. The edit of row 0 stays pending and blocks
    // both copy and new.
    ui.clickCell("projects", 1, "Titel");
    ui.toolbar("cmd_Copy"); // refused without a word
    ui.expectBox("Aktuelle Änderung bitte vorher abschließen!").press("Ctrl+N");
    EXPECT_EQ(storedTitles(), QStringList({"Dach", "Turm"}));
    // No reverts the edit before the move, so both rows show 0,00 again.
    ui.expectBox("Änderungen speichern?", Answer::No).toolbar("cmd_first");
    EXPECT_EQ(ui.cells("projects", "Soll"), QStringList({"0,00", "0,00"}));
    ui.expectBox("Datenzeiger Anfang").press("Ctrl+PgUp");

    ui.fillCell("projects", 0, "Soll", "2");
    // Down keeps the column, so the typed 3 lands in the second row while the 2 in the first is
    // still unsaved. One Yes must store both.
    ui.press("Down");
    ui.type("3");
    ui.clickCell("clerks", 0);
    ui.expectBox("Änderungen speichern?", Answer::Yes).toolbar("cmd_cancel");
    EXPECT_EQ(stored(dach)[project.betrag1], 2_eur);
    EXPECT_EQ(stored(turm)[project.betrag1], 3_eur);
}

TEST_P(RecordControllerTest, ACopyGoesThroughTheFormsNewAndTakesEveryFieldButTheKey)
{
    store->update(project, dach, {{project.betrag1, 5_eur}, {project.info, "Notiz"}});
    openList();
    ui.clickCell("projects", 0, "Titel");
    // The copy starts as a plain new row with the title "Neu" from newValues(). F12 removes it
    // through deleteRecord(), so each counter stands at one.
    ui.press("F6");
    EXPECT_EQ(storedTitles(), QStringList({"Dach", "Turm", "Neu"})) << "stored at once, but bare";
    ui.press("F12");
    EXPECT_EQ(storedTitles(), QStringList({"Dach", "Turm"}));
    const auto& list = dynamic_cast<SampleListForm&>(ui.form());
    EXPECT_EQ(std::pair(list.newCalls, list.deleteCalls), std::pair(1, 1));

    ui.clickCell("projects", 0, "Titel");
    ui.press("F6");
    ui.press("Ctrl+S");
    EXPECT_EQ(storedTitles(), QStringList({"Dach", "Turm", "Dach"}));
    // The grid sorts by title, so the copy stands next to Dach and the amounts read 5, 5, 0. The
    // store returns the copy last.
    EXPECT_EQ(ui.cells("projects", "Soll"), QStringList({"5,00", "5,00", "0,00"}));
    const auto rows = store->rows(project);
    EXPECT_EQ(rows.back()[project.info], "Notiz");
    EXPECT_EQ(rows.back()[project.betrag1], 5_eur);
}

TEST_P(RecordControllerTest, AtTheEndsAndWithoutARowTheActionsSaySo)
{
    openList();
    const Cursor& rows = ui.control<Grid>("projects").rows();
    const auto& list = dynamic_cast<FormLu&>(ui.form());
    // On the first of two rows the pair is true, false; on the last it is the reverse, and without
    // rows both are false.
    EXPECT_EQ(list.aStatus(), (std::array{true, false}));
    ui.press("Ctrl+End");
    // At the end the command only tells so, and the position stays at 1.
    ui.expectBox("Datenzeiger Ende!").press("Ctrl+PgDown");
    EXPECT_EQ(rows.position(), 1);
    EXPECT_EQ(list.aStatus(), (std::array{false, true}));
    ui.expectBox("Keine Importfunktion vorhanden!").press("Ctrl+I");
    ui.expectBox("Keine Exportfunktion vorhanden!").press("Ctrl+E");

    ui.expectBox("Löschen?", Answer::Yes).press("F11");
    EXPECT_EQ(rows[db::bgprojekte.titel], "Dach") << "the row before the last one";
    EXPECT_EQ(list.aStatus(), (std::array{true, true}));
    ui.expectBox("Löschen?", Answer::Yes).press("F11");
    EXPECT_EQ(rows.count(), 0);
    EXPECT_EQ(list.aStatus(), (std::array{false, false}));
    // Without a row the two moves are pressed with no box announced, while deleting has one to
    // show.
    ui.press("Ctrl+PgUp");
    ui.press("Ctrl+PgDown");
    ui.expectBox("Datenzeiger BOF oder EOF").press("F11");
    EXPECT_EQ(storedTitles(), QStringList());
}

TEST_P(RecordControllerTest, WithoutTheRightToDeleteMovingDropsChangesUnasked)
{
    addUser("Ohne", {Right::Delete});
    openList("Ohne");
    ui.fillCell("projects", 0, "Soll", "7");
    // This user is not asked: the move throws the 7 away, in the grid as well as in the store.
    ui.toolbar("cmd_next");
    EXPECT_EQ(stored(dach)[project.betrag1], 0_eur);
    EXPECT_EQ(ui.cell("projects", 0, "Soll"), "0,00");

    ui.press("Ctrl+N");
    ui.takeNotices();
    // Moving off a new row removes it too, this time with a notice.
    ui.toolbar("cmd_first");
    EXPECT_EQ(ui.takeNotices(), QStringList{"Ihre Änderungen wurden verworfen"});
    EXPECT_EQ(storedTitles(), QStringList({"Dach", "Turm"}));

    ui.press("Ctrl+N");
    // Cancel still asks, even without the right; only moving drops changes unasked.
    ui.expectBox("Neuanlage speichern?", Answer::No).toolbar("cmd_cancel");
    EXPECT_EQ(storedTitles(), QStringList({"Dach", "Turm"}));
}

TEST_P(RecordControllerTest, SavingNothingSaysNothingAndADeletionCanNameTheRowToShow)
{
    const int zaun = store->insert(project, {{project.titel, "Zaun"}});
    openList();
    ui.takeNotices();
    ui.press("Ctrl+S");
    EXPECT_EQ(ui.takeNotices(), QStringList());

    auto& controller = dynamic_cast<DbfSteuer&>(ui.form());
    // Names the row to show after the next deletion. Dach is deleted and Zaun shown, though Turm
    // would be nearer, and the id falls back to 0, so it works once.
    ui.run([&] { controller.iLastId = zaun; });
    ui.expectBox("Löschen?", Answer::Yes).press("F11");
    EXPECT_EQ(ui.control<Grid>("projects").rows()[project.titel], "Zaun") << "not Turm";
    EXPECT_EQ(controller.iLastId, 0);
    ui.expectBox("Löschen?", Answer::Yes).press("F11");
    EXPECT_EQ(ui.control<Grid>("projects").rows()[project.titel], "Turm") << "the row before";
}

TEST_P(RecordControllerTest, AListAsksItsQuestionBeforeItsEditFormOpens)
{
    openList();
    ui.fillCell("projects", 1, "Soll", "9");
    // The edit is stored before the edit form opens, so that form already reads 9,00.
    ui.expectBox("Änderungen speichern?", Answer::Yes).press("F4");
    EXPECT_EQ(ui.formName(), "edit");
    EXPECT_EQ(stored(turm)[project.betrag1], 9_eur);
    EXPECT_EQ(ui.text("soll"), "9,00");
}

} // namespace
} // namespace fondara
