/*
 * Works the print form as a clerk does: choosing a layout from the catalog, sending it to the
 * preview or printer, and editing the catalog itself. A layout has two halves, a row in the store
 * and a file in the report folder, and many tests set up one without the other to see what the
 * form says. Rows are mostly inserted before the start, files written after it, because the folder
 * is asked of the running application. Refusals are expected as message boxes, or as notices for a
 * wrong date, after which the print form must still be the current one.
 */
#include "costs/tables/statement_work.h"
#include "evaluations/tables/reports.h"
#include "evaluations/tables/result_table.h"
#include "evaluations/tables/work_tables.h"
#include "framework/grid/grid.h"
#include "office/report/layout_file.h"
#include "support/hostile_texts.h"
#include "support/window_test.h"

#include <QPrinterInfo>

namespace fondara {
namespace {

using db::applreps;

class SysReportsTest : public WindowTest
{
protected:
    // Each test sees only the catalog rows of its own, not those that the set-up ships.
    SysReportsTest() { store->remove(applreps, Predicate()); }

    /// A catalog row of the project list, and its layout in the report folder unless it is missing.
    int addLayout(const QString& title, const QString& file, bool isStandard, bool withFile = true)
    {
        // The file name is stored without an extension, as a clerk may enter it. The key is
        // returned for tests that change the row afterwards.
        const int key = store->insert(applreps, {{applreps.rep_id, 20},
                                                 {applreps.rep_titel, title},
                                                 {applreps.rep_file, file},
                                                 {applreps.rep_art, Berichtsart::Bericht},
                                                 {applreps.rep_sta, isStandard}});
        // Only the name is noted here, as the file can be written no earlier than in
        // startAndWriteLayouts. Tests pass false where the file shall be missing or where they
        // write a layout of their own.
        if (withFile)
            m_files << file;
        return key;
    }

    // Call this after the last addLayout, since files noted later are not written. A failed ASSERT
    // leaves only this method, and the test itself goes on.
    void startAndWriteLayouts()
    {
        start();
        const QString folder = ui.app().pfad(Pfad::Reports);
        QDir().mkpath(folder);
        for (const QString& file : m_files) {
            // The layout has no columns, so it names no field and can be previewed without a
            // window's data behind it. An entry kurz becomes the file kurz.FRX.
            report::Layout layout = report::defaultLayout(file, {});
            ASSERT_TRUE(report::writeLayout(layout, folder + file + ".FRX"));
        }
    }

    QString currentTitle() const
    {
        // Reads the row on which the list stands, which is the one that cmdAusfuehren prints.
        const Cursor& rows = ui.control<Grid>("lstBerichte").rows();
        return rows.row()[applreps.rep_titel];
    }

private:
    QStringList m_files;
};
ON_SQLITE(SysReportsTest);

TEST_P(SysReportsTest, OffersTheLayoutsOfItsIdWithTheStandardOneChosen)
{
    // The standard layout is added second, so finding it chosen cannot come from the list merely
    // standing on its first row.
    const int marked = addLayout("Liste kurz", "kurz", false);
    addLayout("Liste lang", "lang", true);
    // A row of another id, which must be missing from the list for 20 and present in the one for
    // the whole catalog.
    store->insert(applreps, {{applreps.rep_id, 21}, {applreps.rep_titel, "Projekt"}});
    // The marks "gesperrt" and "gefiltert" change nothing of what is offered.
    store->update(applreps, marked, {{applreps.rep_gesp, true}, {applreps.rep_filt, true}});
    startAndWriteLayouts();

    ui.open("sysreports", {20, false});
    EXPECT_EQ(ui.cells("lstBerichte", "Berichtslayout"), (QStringList{"Liste kurz", "Liste lang"}));
    EXPECT_EQ(currentTitle(), "Liste lang");
    ui.press("Esc");

    // Without an id the whole catalog is listed.
    ui.open("sysreports", {0, false});
    EXPECT_EQ(ui.cells("lstBerichte", "Berichtslayout").size(), store->count(applreps));
}

TEST_P(SysReportsTest, ClosingTakesTheStatementPrintoutAlongAndLeavesTheOtherTables)
{
    start();
    ui.run([&] {
        // Both tables are open before the form is, so closing it has to tell them apart: the first
        // goes, the second stays for others.
        ui.app().workspace().openUnread(db::kfprint);
        ui.app().workspace().openUnread(db::abfrage);
    });
    ui.open("sysreports", {20, false});
    ui.press("Esc");
    EXPECT_FALSE(ui.app().workspace().find(db::kfprint));
    EXPECT_TRUE(ui.app().workspace().find(db::abfrage));
}

TEST_P(SysReportsTest, ShowsALayoutInThePreviewAndComesBack)
{
    addLayout("Liste", "Liste", true);
    startAndWriteLayouts();
    ui.open("sysreports", {20, false});
    ui.click("Option1"); // Seitenansicht
    ui.click("cmdAusfuehren");
    EXPECT_EQ(ui.formName(), "reportpreview");
    // The label ends in dots until the pages are counted. The loop gives the count up to 50 times
    // 20 ms, one second in all, and stops as soon as it is there; if it never comes, the check
    // below fails.
    for (int wait = 0; wait < 50 && ui.text("lblSeite").contains("..."); ++wait)
        ui.wait(std::chrono::milliseconds(20));
    EXPECT_EQ(ui.text("lblSeite"), "Seite 1 von 1");
    ui.press("Esc");
    EXPECT_EQ(ui.formName(), "sysreports");
    EXPECT_EQ(currentTitle(), "Liste");
}

TEST_P(SysReportsTest, APreviewClosedWhileItsPagesAreCountedLeavesNothingRunning)
{
    // A page a row, over the rows of the catalog itself.
    for (int row = 0; row < 400; ++row)
        store->insert(applreps, {{applreps.rep_id, 21}, {applreps.rep_titel, "Zeile"}});
    // Without a file from the helper, as this test writes a layout with a column and a deep detail
    // band itself.
    addLayout("Lang", "lang", true, false);
    start();
    report::Layout layout =
        report::defaultLayout("Lang", {{.name = "rep_titel", .heading = "Titel"}});
    layout.alias = "applrepsv";
    // Two rows would need 400 mm, more than the 297 mm of an upright A4 page. The 401 rows of the
    // catalog thus give hundreds of pages, enough for the count to be still running when the
    // preview is closed.
    layout.band(report::BandKind::Detail)->height = 200;
    QDir().mkpath(ui.app().pfad(Pfad::Reports));
    ASSERT_TRUE(report::writeLayout(layout, ui.app().pfad(Pfad::Reports) + "lang.FRX"));

    // The catalog is printed as the cursor of the window that calls the print form.
    ui.run([&] { ui.app().openView(db::applrepsv); });
    ui.open("sysreports", {0, false});
    ui.clickCell("lstBerichte", ui.rowOf("lstBerichte", "Berichtslayout", "Lang"));
    ui.click("Option1");
    ui.click("cmdAusfuehren");
    ASSERT_EQ(ui.formName(), "reportpreview");
    // Guards the point of the test: were the count finished by now, closing the preview would
    // prove nothing.
    ASSERT_TRUE(ui.text("lblSeite").endsWith("...")) << "the pages are still being counted";
    ui.press("Esc");
    // Gives work left over from the closed preview the time to run, so that it would show here and
    // not after the test.
    ui.wait(std::chrono::milliseconds(200));
    EXPECT_EQ(ui.formName(), "sysreports");
}

TEST_P(SysReportsTest, AnAmountTooLargeIsSaidOnceAndThePreviewClosesCleanly)
{
    addLayout("Groß", "gross", true, false);
    start();
    QDir().mkpath(ui.app().pfad(Pfad::Reports));
    ui.run([&] { ui.app().openView(db::applrepsv); }); // the caller's cursor
    ui.open("sysreports", {0, false});
    ui.click("Option1"); // Seitenansicht
    // The first is met while the page is laid out, the second only when it is painted with its
    // count, which is known once the page is laid out.
    for (const char* expression :
         {"9999999 * 9999999 * 9999999", "pageCount * 9999999 * 9999999"}) {
        SCOPED_TRACE(expression);
        // Each round writes the same file again while the print form stays open. The second
        // message names the new expression, so the layout has to be read anew at each click.
        report::Layout layout =
            report::defaultLayout("Groß", {{.name = "rep_titel", .heading = "Titel"}});
        layout.alias = "applrepsv";
        layout.band(report::BandKind::Detail)
            ->elements.push_back(
                {.kind = report::ElementKind::Field, .x = 100, .width = 40, .content = expression});
        ASSERT_TRUE(report::writeLayout(layout, ui.app().pfad(Pfad::Reports) + "gross.FRX"));
        const QString said =
            QString("Fehler im Ausdruck »%1«: Der Betrag ist zu groß.").arg(expression);
        ui.expectBox(said).click("cmdAusfuehren");
        EXPECT_EQ(ui.formName(), "sysreports");
    }
}

TEST_P(SysReportsTest, AMissingLayoutOrPrinterIsSaidAndChangesNothing)
{
    // The entry without a file is the standard one, so it is chosen from the start and no click on
    // the list is needed.
    addLayout("Fehlt", "fehlt", true, false);
    addLayout("Da", "da", false);
    startAndWriteLayouts();
    ui.open("sysreports", {20, false});
    ui.expectBox("Reportlayout nicht vorhanden").click("cmdAusfuehren");
    EXPECT_EQ(currentTitle(), "Fehlt");

    // On a machine with a default printer the click would really print, so this part runs only
    // where there is none.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        // Rows are counted from zero, so this is the second one, the entry whose file exists. Only
        // then does the missing printer, and not a missing layout, stop the form.
        ui.clickCell("lstBerichte", 1);
        ui.click("Option2"); // Auf Standarddrucker drucken
        ui.expectBox("Der Drucker ist nicht bereit!").click("cmdAusfuehren");
        EXPECT_EQ(currentTitle(), "Da");
    }
    EXPECT_EQ(store->count(applreps, applreps.rep_id == 20), 2);
}

TEST_P(SysReportsTest, APictureThatCannotBeReadIsNamedAndTheRestIsShown)
{
    addLayout("Mit Bild", "bild", true, false);
    start();
    const QString folder = ui.app().pfad(Pfad::Reports);
    QDir().mkpath(folder);
    report::Layout layout = report::defaultLayout("Mit Bild", {});
    layout.band(report::BandKind::Title)
        ->elements.push_back({.kind = report::ElementKind::Picture, .x = 5, .y = 1});
    // What a cut file leaves of a picture: its data, but no picture.
    layout.band(report::BandKind::Title)->elements.back().content = "iVBORw0KGgo=";
    ASSERT_TRUE(report::writeLayout(layout, folder + "bild.FRX"));
    ui.open("sysreports", {20, false});
    ui.click("Option1"); // Seitenansicht
    // The number of the picture is the size of the list, as it was added last and elements are
    // counted from one. Unlike a missing layout, a bad picture does not stop the print: the
    // preview opens once the message is closed.
    ui.expectBox(QString("Das Bild von Element %1 im Band »Titel« (bei 5 mm, 1 mm) kann nicht "
                         "gelesen werden!\nDer Bericht wird ohne dieses Bild gedruckt.")
                     .arg(layout.band(report::BandKind::Title)->elements.size()))
        .click("cmdAusfuehren");
    EXPECT_EQ(ui.formName(), "reportpreview");
    ui.press("Esc");
    EXPECT_EQ(ui.formName(), "sysreports");
}

TEST_P(SysReportsTest, ALayoutFileIsNamedByItsKindAndItsDataIsPreparedOnlyWhenItIsThere)
{
    struct Case
    {
        const char* file;
        Berichtsart art;
        const char* method;
        const char* refusal; ///< empty where the preview opens
    };
    // The file on disk is LISTE.FRX, so liste.frx shows that case does not matter and Liste that a
    // missing extension is added. The name etikett.LBX is refused for a report although that file
    // exists, while etikett is found as a label. The blanks around the unknown method are gone in
    // its message. The first case has a real method but no file, for the check at the end.
    const Case cases[] = {
        {"fehlt", Berichtsart::Bericht, "abfrgsum01", "Reportlayout nicht vorhanden"},
        {"liste.frx", Berichtsart::Bericht, "", ""},
        {"Liste", Berichtsart::Bericht, "", ""},
        {"etikett.LBX", Berichtsart::Bericht, "", "Reportlayout nicht vorhanden"},
        {"etikett", Berichtsart::Etikett, "", ""},
        {"Liste", Berichtsart::Bericht, " unbekannt ",
         "Die Datenmethode »unbekannt« gibt es nicht."},
    };
    for (const Case& c : cases) {
        // The title joins file and method, because Liste occurs twice and the rows are found by
        // title later.
        store->insert(applreps,
                      {{applreps.rep_id, 20},
                       {applreps.rep_titel, QString(c.file) + QString(c.method).trimmed()},
                       {applreps.rep_file, QString(c.file)},
                       {applreps.rep_art, c.art},
                       {applreps.rep_methode, QString(c.method)}});
    }
    start();
    const QString folder = ui.app().pfad(Pfad::Reports);
    QDir().mkpath(folder);
    for (const char* file : {"LISTE.FRX", "etikett.LBX"})
        ASSERT_TRUE(report::writeLayout(report::defaultLayout("Liste", {}), folder + file));

    ui.open("sysreports", {20, false});
    ui.click("Option1"); // Seitenansicht
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.file).toStdString() + c.method);
        ui.clickCell("lstBerichte", ui.rowOf("lstBerichte", "Berichtslayout",
                                             QString(c.file) + QString(c.method).trimmed()));
        // An empty refusal means that the preview opens and has to be closed again before the next
        // case.
        if (*c.refusal) {
            ui.expectBox(c.refusal).click("cmdAusfuehren");
            EXPECT_EQ(ui.formName(), "sysreports");
            continue;
        }
        ui.click("cmdAusfuehren");
        EXPECT_EQ(ui.formName(), "reportpreview");
        ui.press("Esc");
    }
    // The data method of a layout that is not there has not run.
    EXPECT_FALSE(ui.app().workspace().find(db::abfrgsum));
}

TEST_P(SysReportsTest, TheCatalogPageAddsEditsAndDeletesRows)
{
    addLayout("Liste", "Liste", true);
    startAndWriteLayouts();
    ui.open("sysreports", {20, false});
    ui.toolbar("cmd_new");
    EXPECT_EQ(ui.focusName(), "txtTitel");
    // The id with which the form was opened is filled in for the new row.
    EXPECT_EQ(ui.text("txtRepId"), "20");
    ui.type("Neue Liste");
    // A name that leads out of the report folder is refused, and the entries stay.
    ui.fill("txtDatei", "../../etc/liste");
    ui.expectBox("Die Berichtsdatei »../../etc/liste« ist kein Dateiname: ein Berichtslayout liegt "
                 "immer im Berichtsverzeichnis.")
        .toolbar("cmd_save");
    EXPECT_EQ(ui.text("txtTitel"), "Neue Liste");
    // No file of this name exists in the folder, and the row can be saved all the same: only the
    // form of the name is checked here.
    ui.fill("txtDatei", "neu");
    ui.toolbar("cmd_save");
    const auto stored = store->first(applreps, applreps.rep_titel == "Neue Liste");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)[applreps.rep_id], 20);
    EXPECT_EQ((*stored)[applreps.rep_file], "neu");
    EXPECT_EQ((*stored)[applreps.rep_art], Berichtsart::Bericht);
    EXPECT_FALSE((*stored)[applreps.rep_sta]) << "the catalog was not empty";

    // The saved row stays the current one, so this changes its title instead of adding another
    // row, and the deletion below takes the same row.
    ui.fill("txtTitel", "Andere Liste");
    ui.toolbar("cmd_save");
    EXPECT_TRUE(store->any(applreps, applreps.rep_titel == "Andere Liste"));
    ui.expectBox("Möchten Sie diesen Datensatz Löschen?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_FALSE(store->any(applreps, applreps.rep_titel == "Andere Liste"));
}

TEST_P(SysReportsTest, ANewRowFromTheOptionsGetsTheStandardMarkOnlyInAnEmptyCatalog)
{
    store->remove(applreps, Predicate());
    start();
    // Opened with true, the form stands on a new row at once, without cmd_new. As no id is given,
    // the entry begins in the box for it.
    ui.open("sysreports", {0, true});
    EXPECT_EQ(ui.focusName(), "txtRepId");
    ui.type("998");
    ui.fill("txtTitel", "Protokoll");
    ui.toolbar("cmd_save");
    const auto stored = store->first(applreps, applreps.rep_titel == "Protokoll");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)[applreps.rep_id], 998);
    // The first row of an empty catalog becomes the standard one, whereas the row added beside
    // another in the test above does not.
    EXPECT_TRUE((*stored)[applreps.rep_sta]);
}

TEST_P(SysReportsTest, CancellingTheFileDialogKeepsTheFileName)
{
    addLayout("Liste", "Liste", true);
    startAndWriteLayouts();
    ui.open("sysreports", {20, false});
    ui.turnTo("pgBearbeitung");
    // The dialog comes back without a file, and this must not empty the name already entered.
    ui.expectFile({}).click("cmdDatei");
    EXPECT_EQ(ui.text("txtDatei"), "Liste");
}

TEST_P(SysReportsTest, TheNoteForThePrintoutIsPrintedAsTypedAndAnImpossibleDateIsRefused)
{
    addLayout("Liste", "Liste", true);
    startAndWriteLayouts();
    ui.open("sysreports", {20, false});
    ui.click("Option1"); // Seitenansicht
    for (const auto& [what, text] : hostileTexts()) {
        enter(ui, "txtInfo", text);
        ui.click("cmdAusfuehren");
        ASSERT_EQ(ui.formName(), "reportpreview") << what;
        // Allows up to 200 times 20 ms, four seconds, as a long note makes more pages to count
        // than the short lists above.
        for (int wait = 0; wait < 200 && ui.text("lblSeite").contains("..."); ++wait)
            ui.wait(std::chrono::milliseconds(20));
        // The note stands in the report's head, which a long one takes further pages for.
        EXPECT_EQ(ui.text("lblSeite") == "Seite 1 von 1", text.size() <= 1000) << what;
        ui.press("Esc");
    }
    for (const auto& [typed, refusal] : impossibleDates()) {
        // A button stopped by the entry says why where the notices stand.
        ui.fill("txtDatum", typed);
        // Takes away the notices from before, so that the refusal found below can only come from
        // this click.
        ui.takeNotices();
        ui.click("cmdAusfuehren");
        EXPECT_EQ(ui.formName(), "sysreports") << typed;
        EXPECT_TRUE(ui.takeNotices().join('|').contains(refusal)) << typed;
    }
}

} // namespace
} // namespace fondara
