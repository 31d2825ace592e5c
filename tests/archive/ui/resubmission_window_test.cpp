/*
 * Drives the resubmission list window through the UI test helper on SQLite. Entries go into the
 * store before the application starts. The tests then click through the grid and toolbar, and read
 * the outcome from the store, the open form's name and the fields of the App object. Printing is
 * followed up to the finished preview. The last test turns to the window that starts office
 * programs, with a recording function in place of the real launcher.
 */
#include "archive/tables/distribution.h"
#include "archive/ui/wv_liste.h"
#include "desktop/ini_file.h"
#include "desktop/launch.h"
#include "projects/tables/project_views.h"
#include "support/project_window_test.h"

#include <QDir>
#include <QFile>

namespace fondara {
namespace {

using db::wiedervorlage;

class ResubmissionWindowTest : public ProjectWindowTest
{
protected:
    // The launcher is set for the whole process, and the starter test installs one that refers to
    // a local list. Clearing it here, after the test body has ended, keeps later tests from
    // calling into that dead list.
    ~ResubmissionWindowTest() override { desktop::setLauncher({}); }

    // Stores one entry and returns what insert yields. The entry points to its project through
    // linkid; the clerk defaults to 1, so a test names one just where it needs a second.
    int resubmission(int project, const QString& info, int clerk = 1)
    {
        return store->insert(wiedervorlage,
                             {{wiedervorlage.art_id, ResubmissionKind::RepaymentRequest},
                              {wiedervorlage.titel, "Rückzahlungsanforderung KF"},
                              {wiedervorlage.info, info},
                              {wiedervorlage.sb_id, clerk},
                              {wiedervorlage.datum, QDate(2026, 9, 1)},
                              {wiedervorlage.linkid, project}});
    }
    void waitForPreview()
    {
        // Waits until the label loses its dots, for at most 100 rounds of 20 ms, about two
        // seconds. Running out of time raises no failure here; the caller's check of the label
        // text does that.
        for (int wait = 0; wait < 100 && ui.text("lblSeite").contains("..."); ++wait)
            ui.wait(std::chrono::milliseconds(20));
    }
};
ON_SQLITE(ResubmissionWindowTest);

TEST(ResubmissionResults, KindInTwoCharactersThenTheRecord)
{
    Row entry(wiedervorlage);
    entry.set(
        {{wiedervorlage.art_id, ResubmissionKind::RepaymentRequest}, {wiedervorlage.linkid, 57}});
    // The kind is padded to two characters and the record follows directly: kind " 1" and record
    // "57" give " 157".
    EXPECT_EQ(WvListe::resultOf(entry), " 157");
    entry.set(wiedervorlage.art_id, ResubmissionKind(123));
    // 123 does not fit into two characters, so asterisks fill the field and the record still
    // begins at the third character.
    EXPECT_EQ(WvListe::resultOf(entry), "**57");
    // A row with nothing set counts as kind 0 and record 0.
    EXPECT_EQ(WvListe::resultOf(Row(wiedervorlage)), " 00");
}

TEST_P(ResubmissionWindowTest, AResubmissionBringsTheMainWindowOntoItsProject)
{
    // A second project on the same object, so that the jump below can be told from one that lands
    // on the sample project.
    const int other = store->insert(
        db::bgprojekte, {{db::bgprojekte.obj_id, sample.objnr}, {db::bgprojekte.titel, "Orgel"}});
    resubmission(sample.projectId, "Dach");
    resubmission(other, "Orgel", 2);
    start();
    ui.menu({"Extras", "Wiedervorlagenliste"});
    // Every clerk's entries.
    EXPECT_EQ(ui.cells("grdwvl", "Bezug"), (QStringList{"Dach", "Orgel"}));
    // The expected box is announced before the button is pressed. Both refusals must leave the two
    // entries as they are, which the count shows.
    ui.expectBox("Neuanlagen sind in diesem Modul nicht möglich!").toolbar("cmd_new");
    ui.expectBox("Neuanlagen durch kopieren sind in diesem Modul nicht möglich!")
        .toolbar("cmd_Copy");
    EXPECT_EQ(store->count(wiedervorlage), 2);

    // Cancelling opens nothing.
    ui.click("cmdAbbrechen");
    EXPECT_EQ(ui.formName(), "");
    EXPECT_EQ(ui.app().nWVLId, 0);

    ui.menu({"Extras", "Wiedervorlagenliste"});
    // Row 1 is "Orgel", the second project's entry, so a window that took the first row would fail
    // the checks below.
    ui.clickCell("grdwvl", 1, "Datum");
    ui.expectBox("Zur Positionierung wird die Projektliste geöffnet!").click("cmdAuswahl");
    EXPECT_EQ(ui.formName(), "frmProjVerw");
    EXPECT_EQ(ui.app().nProjektId, other);
    ui.run([&] { EXPECT_EQ(ui.app().workspace().find(db::projektev)->key(), other); });
    // The id is back at 0 after a choice too, just as after cancelling.
    EXPECT_EQ(ui.app().nWVLId, 0);
}

TEST_P(ResubmissionWindowTest, OnlyTheReferenceTakesInputAndIsStored)
{
    resubmission(sample.projectId, "Dach");
    start();
    ui.open("wvliste", {QString()});
    ui.fillCell("grdwvl", 0, "Bezug", "Dach, Belege fehlen");
    ui.toolbar("cmd_save");
    // Read from the store and not from the grid, so the text must really have been saved.
    EXPECT_EQ(store->first(wiedervorlage).value()[wiedervorlage.info], "Dach, Belege fehlen");
}

TEST_P(ResubmissionWindowTest, TheListAndTheArchivePrintTheirLayouts)
{
    resubmission(sample.projectId, "Dach");
    start();
    for (const char* file : {"ARCHIV.FRX", "WVLISTE.FRX"})
        EXPECT_TRUE(QFile::exists(QDir(ui.app().pfad(Pfad::Reports)).filePath(file))) << file;
    ui.open("wvliste", {QString()});
    ui.toolbar("cmd_print");
    EXPECT_EQ(ui.cells("lstBerichte", "Berichtslayout"), QStringList{"Wiedervorlagenliste"});
    ui.click("Option1"); // Seitenansicht
    ui.click("cmdAusfuehren");
    // Stops the test if no preview has opened, since the wait below reads a label of that form.
    ASSERT_EQ(ui.formName(), "reportpreview");
    waitForPreview();
    EXPECT_EQ(ui.text("lblSeite"), "Seite 1 von 1");
}

TEST_P(ResubmissionWindowTest, TheStarterTestsTheWholePathOfItsProgram)
{
    // An installed program whose path has blanks, as many have.
    const QString folder = QDir(this->folder()).filePath("Office Programme");
    // QFile creates no directories, so the folder has to exist before the program file is opened
    // for writing.
    QDir().mkpath(folder);
    const QString writer = QDir(folder).filePath("Text Verarbeitung");
    QFile program(writer);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    // Adds the owner's execute bit to the permissions the new file already has.
    program.setPermissions(program.permissions() | QFile::ExeOwner);
    const IniFile ini(QDir(site.home()).filePath("vandra.ini"));
    ini.write("Programme", "Textverarbeitung", writer);
    // This file is never created, which makes the spreadsheet the case of a configured but absent
    // program.
    ini.write("Programme", "Tabellenkalkulation", QDir(folder).filePath("fehlt"));

    QStringList started;
    desktop::setLauncher([&](const QString& name, const QStringList& arguments) {
        // Name and arguments go into one flat list. A path split at its blanks would therefore
        // show up as several elements, and the comparison with a list of one would fail.
        started << name << arguments;
        return true;
    });
    start();
    ui.open("readregistry");
    EXPECT_EQ(ui.text("cboServer"), "Microsoft Word");
    ui.click("cmdRun");
    EXPECT_EQ(started, QStringList{writer});

    ui.choose("cboServer", "Microsoft Excel");
    ui.expectBox("Microsoft Excel is not registered on this machine.").click("cmdRun");
    // Still the one earlier start: the refused program never reached the launcher.
    EXPECT_EQ(started, QStringList{writer});
}

} // namespace
} // namespace fondara
