/*
 * Plays a user at the sample list and its edit form, and compares what the form shows with what is
 * stored afterwards. A box that a step raises has to be announced with expectBox before the step
 * itself, so the two stand chained in one statement. The tests start from the rows dach and turm,
 * titled "Dach" and "Turm", and look at them again through stored and storedTitles.
 */
#include "framework/sample_forms.h"
#include "shell/tables/protocols.h"

#include <QMdiSubWindow>

namespace fondara {
namespace {

using ControlsTest = SampleFormsTest;
ON_BOTH_ENGINES(ControlsTest);

TEST_P(ControlsTest, BadInputIsRefusedAtTheFieldAndTheOtherEntriesStay)
{
    // The title is valid and stays unsaved while five bad entries follow. It reaches the store
    // only with the last Ctrl+S, which shows that refusing one box neither saves nor drops the
    // others.
    openList();
    ui.press("F4");
    ui.fill("titel", "Dachstuhl");
    // The dot groups thousands and the comma marks decimals, so "12.5" is no number here, while
    // "10.000.000" is a good number that lies 0,01 above the limit tried below.
    const std::tuple<const char*, const char*, const char*> entries[]{
        {"soll", "zwölf", "Bitte geben Sie eine gültige Zahl ein."},
        {"soll", "10.000.000", "Die Zahl ist für dieses Feld zu groß."},
        {"soll", "100.000.000", "Die Zahl ist für dieses Feld zu groß."},
        {"soll", "12.5", "Bitte geben Sie eine gültige Zahl ein."},
        {"termin", "30.02.2026", "Bitte geben Sie ein gültiges Datum ein."},
    };
    for (const auto& [box, text, refusal] : entries) {
        ui.fill(box, text);
        ui.expectBox(refusal).press("Ctrl+S");
        EXPECT_TRUE(ui.control<InputBox>(box).isInvalid()) << text;
        EXPECT_EQ(ui.focusName(), box);
        EXPECT_EQ(ui.text(box), text);
        // Esc takes the refused entry back, so the next round starts from a box that can be left.
        ui.press("Esc");
    }
    EXPECT_EQ(storedTitles(), QStringList({"Dach", "Turm"}));
    ui.fill("soll", "9.999.999,99"); // the most that an amount box takes by default
    // Leaving the box runs the check without saving.
    ui.press("Tab");
    EXPECT_FALSE(ui.control<InputBox>("soll").isInvalid());

    ui.doubleClick("termin");
    EXPECT_EQ(ui.text("termin"), "15.06.2026");
    // The box tidies what it accepts: "-1234,5" gains the thousands dot and the second decimal,
    // and a negative amount turns red.
    ui.fill("soll", "-1234,5");
    ui.press("Ctrl+S");
    EXPECT_EQ(ui.text("soll"), "-1.234,50");
    EXPECT_EQ(ui.widget("soll").palette().color(QPalette::Text), QColor(250, 0, 0));
    EXPECT_EQ(storedTitles(), QStringList({"Dachstuhl", "Turm"}));
}

TEST_P(ControlsTest, ACellKeepsABadEntryAndItsCheckCanRestoreTheOldValue)
{
    openList();
    // The entry is left open in the cell editor. The next click tries to leave its row, and the
    // key still being dach shows that the row did not change.
    ui.fillCell("projects", 0, "Soll", "abc");
    ui.clickCell("projects", 1);
    EXPECT_EQ(ui.text("editor"), "abc");
    EXPECT_EQ(ui.control<Grid>("projects").rows().key(), dach);
    ui.doubleClickCell("projects", 0, "Titel");
    ui.clickCell("projects", 1);
    EXPECT_EQ(ui.text("editor"), "abc");
    EXPECT_EQ(ui.cells("projects", "Titel"), QStringList({"Dach", "Turm"}))
        << "the entry stays with its own column";
    // Esc drops the refused entry, and the clerk is free to go elsewhere.
    ui.press("Esc");
    EXPECT_EQ(ui.cell("projects", 0, "Soll"), "0,00");
    ui.clickCell("projects", 1);
    EXPECT_EQ(ui.control<Grid>("projects").rows().key(), turm);
    ui.fillCell("projects", 0, "Soll", "abc");

    // 5000 is a valid number, so it gets past the format check that stopped "abc" and reaches the
    // cell's own question. Answering No brings back 0,00.
    ui.fill("editor", "5000");
    ui.expectBox("So viel?", Answer::No).toolbar("cmd_save");
    EXPECT_EQ(ui.cell("projects", 0, "Soll"), "0,00");

    // Typing starts the entry without opening an editor first. Return leads from the amount of
    // dach to that of turm, so 4 and 5 end up in different rows.
    ui.type("4");
    ui.press("Return"); // on to the next cell that can be edited
    ui.type("5");
    ui.press("Ctrl+S");
    EXPECT_EQ(stored(dach)[db::bgprojekte.betrag1], 4_eur);
    EXPECT_EQ(stored(turm)[db::bgprojekte.betrag1], 5_eur);
}

TEST_P(ControlsTest, RightsAndViewModeDisableWhatTheyShould)
{
    const auto enabledActions = [&] {
        QStringList enabled;
        for (const char* name :
             {"edit", "new", "Copy", "save", "undo", "delete", "export", "graph"}) {
            if (ui.isEnabled("cmd_" + QString(name)))
                enabled << name;
        }
        return enabled.join(' ');
    };
    // The rights listed are those the user lacks: with New and Delete in the list, the commands
    // new, Copy and delete are off, while edit, save, undo and export stay on.
    addUser("Leser", {Right::New, Right::Delete, Right::Reorganisation});
    openList("Leser");
    EXPECT_EQ(enabledActions(), "edit save undo export");
    ui.press("F4");
    EXPECT_THROW(ui.turnTo("Geheim"), std::runtime_error);

    openList();
    // View mode belongs to the form and not to the user: the same user has the commands back as
    // soon as Esc returns to the list.
    ui.open("edit", {false, EditForm::viewOnly});
    EXPECT_EQ(enabledActions(), "");
    EXPECT_FALSE(ui.isEnabled("titel") || ui.isEnabled("kat") || ui.isEnabled("info"));
    ui.press("Esc");
    EXPECT_EQ(enabledActions(), "edit new Copy save undo delete export");
}

TEST_P(ControlsTest, LeavingAPageAsksTheSaveQuestion)
{
    openList();
    ui.press("F4");
    ui.fill("titel", "");
    // Yes tries to save, the empty title is refused as incomplete, and the page stays. The No
    // below drops the change instead, so the page turns and "Dach" is back.
    ui.expectBox("Änderungen speichern?", Answer::Yes).expectBox("vollständig").turnTo("Geheim");
    EXPECT_TRUE(ui.isVisible("titel"));
    ui.expectBox("Änderungen speichern?", Answer::No).turnTo("Geheim");
    EXPECT_FALSE(ui.isVisible("titel"));
    EXPECT_EQ(ui.text("titel"), "Dach");

    // From the third page on, the change goes along unasked.
    ui.turnTo("Mehr");
    ui.fill("nummer", "P-7");
    ui.turnTo("Daten");
    // The number typed on "Mehr" is still unsaved after turning back to "Daten". Leaving "Daten"
    // therefore asks about it, and Yes stores "P-7".
    ui.expectBox("Änderungen speichern?", Answer::Yes).turnTo("Mehr");
    EXPECT_EQ(stored(dach)[db::bgprojekte.projektnr], "P-7");
}

TEST_P(ControlsTest, AWindowReopensWhereItsUserLeftItButNeverSmaller)
{
    // Looked up anew at each call, because cmd_cancel closes the window and openList makes
    // another.
    const auto frame = [&] { return ui.desk().findChild<QMdiSubWindow*>(); };
    const auto leaveAt = [&](QRect geometry) {
        frame()->setGeometry(geometry);
        ui.toolbar("cmd_cancel");
        openList();
        return frame()->geometry();
    };
    addUser("Andere", {});
    openList();
    const QRect designed = frame()->geometry();
    EXPECT_EQ(leaveAt({20, 30, 900, 500}), QRect(20, 30, 900, 500));
    // 300 × 300 is smaller than the design, so the position is kept and the size goes back to the
    // designed one.
    EXPECT_EQ(leaveAt({40, 50, 300, 300}), QRect({40, 50}, designed.size()));
    openList("Andere");
    EXPECT_EQ(frame()->geometry(), designed);
    // One entry for each opening: the first, two within leaveAt, and one for the other user.
    EXPECT_EQ(store->count(db::applprot, db::applprot.meldung == "Probeliste"), 4);
}

TEST_P(ControlsTest, AFaultEndsItsCommandOrRunsItAgain)
{
    start();
    int attempts = 0;
    // One answer for each fault expected. The first throw gets Retry, which runs the command again
    // and raises attempts to 2; the second gets Ignore, which ends the command but not the
    // program.
    std::deque answers{Answer::Retry, Answer::Ignore};
    ui.desk().setFaultHandler([&](const std::exception&) {
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    });
    ui.run([&] { throw std::runtime_error(std::to_string(++attempts)); });
    EXPECT_EQ(attempts, 2);
    EXPECT_TRUE(ui.isRunning());
}

} // namespace
} // namespace fondara
