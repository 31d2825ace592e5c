/*
 * Drives the export form through the user interface against a demo store and checks what reaches
 * the screen, the disk and the tables. Each test loads the data, starts the program, opens the
 * evaluation form and lets `exportFrom` select a definition there and open the export form on it.
 * From there the tests run templates, change the standard, provoke failures and edit a template's
 * texts. A message box is announced with `expectBox` ahead of the action that raises it, in the
 * same chain.
 */
#include "base/tree_key.h"
#include "evaluations/tables/definitions.h"
#include "evaluations/tables/reports.h"
#include "exports/tables/templates.h"
#include "support/hostile_texts.h"
#include "support/window_test.h"

#include <QScopeGuard>

namespace fondara {
namespace {

using db::export_;
using db::sysabfragen;

class ExportFormTest : public WindowTest
{
protected:
    /// Runs the standard definition of `type` from the evaluation form and opens the export form.
    void exportFrom(Auswertungstyp type)
    {
        // The result is dereferenced unchecked, so the data must hold a standard definition for
        // `type`; `loadDemo` therefore comes first in each test.
        const int definition =
            store->first(sysabfragen, sysabfragen.standard && sysabfragen.abfr_id == type)->key();
        ui.clickNode("abfrgtv", treeKey(5, definition));
        ui.press("Ctrl+E");
        // A failed ASSERT leaves only this helper, and the calling test carries on with its next
        // line.
        ASSERT_EQ(ui.formName(), "export");
    }
};
INSTANTIATE_TEST_SUITE_P(, ExportFormTest, testing::Values(Engine::Sqlite), engineName);

TEST_P(ExportFormTest, StandsOnTheStandardOfTheTypeAndWritesItsWorkbook)
{
    loadDemo();
    // Taken before `start`, so the comparison at the end covers program start and the exports
    // alike.
    const std::vector<Row> registry = store->rows(db::applreps);
    start();
    ui.expectBox("Finanzierungskonten aktualisieren?", Answer::No).open("auswverw");
    exportFrom(Auswertungstyp::Kreuztabelle);
    EXPECT_EQ(
        ui.cells("grdVorlagen", "Exportvorlage"),
        (QStringList{"Matrix mit allen Gruppenkonten", "Matrix mit den bebuchten Gruppenkonten",
                     "Matrix mit aufgeteilten Konten"}));
    // The standard is the second row here, so the double click on row 0 further down is a real
    // change.
    EXPECT_EQ(ui.text("txtMethode"), "awt1v02");

    const QString folder = ui.app().pfad(Pfad::Local) + "Excel-Auswertung/";
    const QString path = folder + "AWT1_Status_und_Haushaltsjahr.xlsx";
    ui.expectBox("Datei: " + QDir::toNativeSeparators(path)
                 + " wurde erstellt! Weiter mit bel. Taste...")
        .click("cmdAusfuehren");
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(ui.text("txtMethode"), "awt1v02") << "the form stays on the template it ran";

    // A double click makes the first template the standard, and the type keeps one.
    ui.doubleClickCell("grdVorlagen", 0);
    EXPECT_EQ(ui.text("txtMethode"), "awt1v01");
    // One standard left for type 1 means awt1v02 lost its mark when awt1v01 gained it.
    EXPECT_EQ(store->count(export_, export_.id == 1 && export_.standard), 1);
    EXPECT_TRUE((*store->first(export_, export_.methode == QString("awt1v01")))[export_.standard]);
    // `exportFrom` clicks in the evaluation form's tree, so the export form has to be closed
    // before the next call.
    ui.press("Esc");
    EXPECT_EQ(ui.formName(), "frmAusw");

    // Opened anew, the form must take awt1v01 from the stored standard, not from the earlier
    // selection.
    exportFrom(Auswertungstyp::Kreuztabelle);
    EXPECT_EQ(ui.text("txtMethode"), "awt1v01");
    ui.press("Esc");
    exportFrom(Auswertungstyp::Kostenaufstellung);
    EXPECT_EQ(ui.cells("grdVorlagen", "Exportvorlage"),
              QStringList{"Fälle und Summen je Kriterium"});
    ui.expectBox("Datei: " + QDir::toNativeSeparators(folder)
                 + "AWT2_Bereich_und_Haushaltsjahr.xlsx wurde erstellt! Weiter mit bel. Taste...")
        .press("Alt+F");
    ui.press("Esc");
    EXPECT_TRUE(store->rows(db::applreps) == registry) << "the report registry stays as it was";
}

TEST_P(ExportFormTest, AFolderOrWriterThatFailsIsToldAndWritesNothing)
{
    loadDemo();
    start();
    ui.expectBox("Finanzierungskonten aktualisieren?", Answer::No).open("auswverw");
    exportFrom(Auswertungstyp::Kostenaufstellung);
    const QString folder = ui.app().pfad(Pfad::Local) + "Excel-Auswertung";
    // Empties the list, so that the exact comparison below sees only what the click causes.
    ui.takeNotices();

    // A file where the folder should be: the folder routine says so, and nothing else follows.
    QFile blocking(folder);
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    ui.click("cmdAusfuehren");
    EXPECT_EQ(ui.takeNotices(), QStringList{"Das Verzeichnis konnte nicht angelegt werden!"});
    // The rename frees the folder's path, and QFile takes on the new name, so `fileName()` below
    // yields the .txt file.
    ASSERT_TRUE(blocking.rename(folder + ".txt"));

    // A writer without a folder to work in cannot start.
    const QByteArray temp = qgetenv("TMPDIR");
    // The environment belongs to the whole process; without this, later tests would inherit a file
    // as their TMPDIR.
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", temp); });
    qputenv("TMPDIR", blocking.fileName().toUtf8()); // a file, so no folder can be made in it
    ui.expectBox("Fehler bei Erstellung des Exportobjektes!").click("cmdAusfuehren");
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_EQ(ui.formName(), "export");
    ui.press("Esc");
}

TEST_P(ExportFormTest, ATemplateKeepsWhatIsTypedAndStillWritesItsWorkbook)
{
    loadDemo();
    start();
    ui.expectBox("Finanzierungskonten aktualisieren?", Answer::No).open("auswverw");
    exportFrom(Auswertungstyp::Kostenaufstellung);
    // The key is fetched once, since the loop rewrites the title and info of this same row.
    const int chosen = store->first(export_, export_.methode == QString("awt2v01"))->key();
    ui.turnTo("pgDetails");
    for (const auto& [what, text] : hostileTexts()) {
        enter(ui, "txtTitel", text);
        enter(ui, "edtInfo", text);
        ui.toolbar("cmd_save");
        const Row stored = store->find(export_, chosen).value();
        // The title is compared with what `keptOf` leaves for 50, the info with the full text as
        // typed.
        EXPECT_EQ(stored[export_.titel], keptOf(text, 50)) << what;
        EXPECT_EQ(stored[export_.info], text) << what;
    }
    // A blocked template runs all the same.
    ui.click("chkGesperrt");
    ui.toolbar("cmd_save");
    // Checked in the store first, because a run with an unset flag would prove nothing about
    // blocked templates.
    ASSERT_TRUE(store->find(export_, chosen).value()[export_.gesperrt]);
    const QString path =
        ui.app().pfad(Pfad::Local) + "Excel-Auswertung/AWT2_Bereich_und_Haushaltsjahr.xlsx";
    // The file name is the one from the first test, although the template's title has been
    // overwritten since.
    ui.expectBox(QDir::toNativeSeparators(path) + " wurde erstellt!").click("cmdAusfuehren");
    EXPECT_TRUE(QFileInfo::exists(path));
}

} // namespace
} // namespace fondara
