/*
 * Drives the evaluation form through its controls and checks the outcome in the store, in printed
 * PDFs and in the forms that open on top of it. A test typically fills the store, starts the
 * program, opens "auswverw" and selects a definition by its tree node; the print button then leads
 * to the print form and from there to the preview or the designer, the chart button to the chart
 * form. Boxes are announced with their answer before the step that brings them up. Other tests
 * start from the project list's chart or from the menu entry that writes yesterday's snapshot.
 */
#include "base/clock.h"
#include "base/tree_key.h"
#include "evaluations/logic/definitions.h"
#include "evaluations/logic/snapshots.h"
#include "evaluations/tables/definitions.h"
#include "evaluations/tables/reports.h"
#include "evaluations/tables/result_table.h"
#include "evaluations/ui/ausw_verw.h"
#include "evaluations/ui/designer/band_canvas.h"
#include "evaluations/ui/designer/report_designer.h"
#include "evaluations/ui/graph_form.h"
#include "objects/tables/objects.h"
#include "projects/tables/project_views.h"
#include "projects/tables/projects.h"
#include "shell/tables/protocols.h"
#include "shell/tables/texts.h"
#include "shell/tables/users.h"
#include "store/workspace.h"
#include "support/hostile_texts.h"
#include "support/pdf_text.h"
#include "support/window_test.h"

namespace fondara {
namespace {

using db::sysabfragen;
using report::Band;
using report::BandKind;
using report::Layout;

class AuswVerwTest : public WindowTest
{
protected:
    // Gives the key of the first standard definition of a type. The result of the query is used
    // unchecked, so the store must hold a standard definition of that type.
    int standardOf(Auswertungstyp type) const
    {
        return store->first(sysabfragen, sysabfragen.standard && sysabfragen.abfr_id == type)
            ->key();
    }
    // Builds the key by which clickNode finds a definition in the tree "abfrgtv".
    static QString nodeOf(int definition) { return treeKey(5, definition); }
    /// A clerk without right 50 chooses the standard alpha list in the evaluation form.
    int chooseStandardAsClerk()
    {
        // The user must exist before start, which begins the program under that name.
        addUser("Bauer", {Right::StandardEvaluations});
        start("Bauer");
        // The box comes up while the form is opening, so its answer has to be set up before open
        // is called.
        ui.expectBox("Finanzierungskonten aktualisieren?", Answer::No).open("auswverw");
        const int standard = standardOf(Auswertungstyp::Alphaliste);
        ui.clickNode("abfrgtv", nodeOf(standard));
        return standard;
    }
    /// An alpha list of the first user's own, over this year.
    int addOwnList() const
    {
        // Goes straight into the store. The tests that use it insert the row before the form
        // opens, so that the tree has a node for it.
        return store->insert(sysabfragen, {{sysabfragen.abfr_id, Auswertungstyp::Alphaliste},
                                           {sysabfragen.titel, QString("Meine Liste")},
                                           {sysabfragen.user_id, 1},
                                           {sysabfragen.jahr1, 2026},
                                           {sysabfragen.jahr2, 2026}});
    }
};
ON_BOTH_ENGINES(AuswVerwTest);

TEST_P(AuswVerwTest, RunsPrintsAndChartsADefinitionOfItsTree)
{
    loadDemo();
    start();
    ui.expectBox("Finanzierungskonten aktualisieren?", Answer::No).open("auswverw");
    // The first type under "Standard" is selected, with its first definition.
    EXPECT_EQ(ui.text("txtTitel"), "Status und Haushaltsjahr");

    ui.clickNode("abfrgtv", nodeOf(standardOf(Auswertungstyp::Alphaliste)));
    EXPECT_EQ(ui.text("txtTitel"), "Alphaliste der Bauabschnitte");
    EXPECT_FALSE(ui.isVisible("cboKriterium")) << "type 3 has no grouping";
    EXPECT_FALSE(ui.isEnabled("Page2")) << "the accounts page serves types 6 and 7";
    EXPECT_TRUE(ui.isEnabled("Page3"));
    ui.click("cmdDrucken");
    EXPECT_EQ(ui.formName(), "sysreports");
    EXPECT_EQ(ui.cells("lstBerichte", "Berichtslayout"),
              (QStringList{"Alphaliste", "Alphaliste nach Kirchengemeinden"}));
    ui.press("Esc");
    // The rows of a result lie in the local store, not in the shared one that `store` stands for,
    // so they are counted there.
    const Store& local = ui.app().workspace().store(Place::Local);
    EXPECT_GT(const_cast<Store&>(local).count(db::abfrage), 0);
    // The layout file carries the number of the type in its name, here 3 for the alpha list.
    EXPECT_TRUE(QFile::exists(ui.app().pfad(Pfad::Reports) + "awt3.FRX"));
    EXPECT_EQ(std::ranges::count_if(store->values(from(db::messages), db::messages.msg_k),
                                    [](const QString& key) { return key.startsWith("Daten"); }),
              0)
        << "a progress text, which names its row, is no message to add";

    ui.clickNode("abfrgtv", nodeOf(standardOf(Auswertungstyp::Kreuztabelle)));
    EXPECT_TRUE(ui.isVisible("cboKriterium"));
    ui.click("cmdDiagramm");
    ASSERT_EQ(ui.formName(), "frmGraph");
    const auto& chart = dynamic_cast<const GraphForm&>(ui.form());
    // The count is taken after the chart has opened, so it is that of the table as the crosstab
    // left it and not of the alpha list printed before: the chart has one category for each row of
    // the result.
    EXPECT_EQ(int(chart.sheet().categories.size()), const_cast<Store&>(local).count(db::abfrage));
    EXPECT_EQ(chart.sheet().series.front(), "Summe");
    ui.press("Esc");
}

TEST_P(AuswVerwTest, StandardDefinitionsNeedTheirRightForDeletingAndCopying)
{
    const int standard = chooseStandardAsClerk();
    EXPECT_FALSE(ui.isEnabled("txtTitel")) << "a standard definition is not the clerk's";

    // Right 2 alone does not delete a standard definition, and nothing is asked.
    EXPECT_FALSE(ui.desk().commands()["cmd_delete"].isEnabled());
    ui.press("F11");
    EXPECT_TRUE(store->find(sysabfragen, standard));

    // "No" would keep a standard copy, but without right 50 a copy is the clerk's own.
    ui.expectBox("Kopie benutzerspezifisch abspeichern?", Answer::No).toolbar("cmd_Copy");
    ui.toolbar("cmd_save");
    // A copy is titled like its original, but in angle brackets, and is found by that. The
    // assertion that follows stops the test if no such row was saved, before the copy is
    // dereferenced.
    const auto copy =
        store->first(sysabfragen, sysabfragen.titel == "<Alphaliste der Bauabschnitte>");
    ASSERT_TRUE(copy);
    EXPECT_FALSE((*copy)[sysabfragen.standard]);
    EXPECT_EQ((*copy)[sysabfragen.user_id], ui.app().nUserID);

    // Its own copy the clerk may delete.
    ui.expectBox("Möchten Sie diesen Datensatz Löschen?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_FALSE(store->find(sysabfragen, copy->key()));
}

TEST_P(AuswVerwTest, AnyClerkSetsTheYearsOfAStandardDefinitionAndEachRunStoresThem)
{
    const int standard = chooseStandardAsClerk();
    ASSERT_FALSE(ui.isEnabled("txtTitel"));
    // With today in 2026, the clerk chooses 2025 while the store is set to 2022 behind the form's
    // back. The stored year must end up as 2025, so the choice in the form wins over the change
    // made elsewhere.
    const int year = Clock::today().year() - 1;
    // Another workstation changed the years meanwhile; the run, on no data, stores these unasked.
    store->update(sysabfragen, standard, {{sysabfragen.jahr1, year - 3}});
    ui.choose("cboJahr1", QString::number(year));
    // No demo data is loaded, so the run ends in this box instead of the print form. The years
    // must be stored even though the result is empty.
    ui.expectBox("Die Ergebnismenge Ihrer Auswertung ist null.").click("cmdDrucken");
    const Row stored = *store->find(sysabfragen, standard);
    EXPECT_EQ(stored[sysabfragen.jahr1], year);
    // Storing the years must not turn the standard definition into one of the clerk's own.
    EXPECT_TRUE(stored[sysabfragen.standard]);
}

TEST_P(AuswVerwTest, TheCriteriaListsShowTheirColumns)
{
    loadDemo();
    start();
    ui.expectBox("Finanzierungskonten aktualisieren?", Answer::No).open("auswverw");
    ui.clickNode("abfrgtv", nodeOf(standardOf(Auswertungstyp::FinanzierungskontenErweitert)));
    ui.turnTo("Page2");
    // Group account, mark, sub-account.
    const QString account = ui.cell("grdKP", 0, "Gruppenkonto");
    EXPECT_FALSE(account.isEmpty());
    EXPECT_EQ(ui.cell("grdKP", 0, ""), account) << "the group account comes first";
    const QColor lightBlue(128, 128, 255), white(Qt::white);
    // The test does not assume how the switch stands at first. If it is on, the mark must be light
    // blue and turn white with the click; if it is off, the other way round.
    const bool on = ui.isChecked("chkKP");
    EXPECT_EQ(ui.cellBackground("grdKP", 0, "marker"), on ? lightBlue : white);
    ui.click("chkKP");
    EXPECT_EQ(ui.cellBackground("grdKP", 0, "marker"), on ? white : lightBlue);

    // The cost classes in whole euros.
    ui.turnTo("Page4");
    const QStringList bounds = ui.cells("grdKokla", "bis");
    // An empty list would let the loop below pass without checking a single bound. In the loop a
    // comma would betray decimals, as in "1000,50".
    ASSERT_FALSE(bounds.isEmpty());
    for (const QString& bound : bounds)
        EXPECT_FALSE(bound.contains(',')) << bound.toStdString();
}

TEST_P(AuswVerwTest, UndoChangesNothing)
{
    start();
    ui.expectBox("Finanzierungskonten aktualisieren?", Answer::No).open("auswverw");
    ui.clickNode("abfrgtv", nodeOf(standardOf(Auswertungstyp::Alphaliste)));
    ui.fill("txtTitel", "Anders/neu.");
    ui.press("Tab");
    // Undo is refused with a box and must leave the typed title in place, so the save after it
    // stores that title. On the way the slash and the full stop become underscores: "Anders/neu."
    // is stored as "Anders_neu_".
    ui.expectBox("zur Zeit nicht möglich!").toolbar("cmd_undo");
    ui.toolbar("cmd_save");
    EXPECT_EQ(
        (*store->find(sysabfragen, standardOf(Auswertungstyp::Alphaliste)))[sysabfragen.titel],
        "Anders_neu_");
}

TEST_P(AuswVerwTest, TheProjectListChartsItsProjects)
{
    loadDemo();
    start();
    ui.open("projverw");
    ui.toolbar("cmd_graph");
    ASSERT_EQ(ui.formName(), "frmGraph");
    const auto& chart = dynamic_cast<const GraphForm&>(ui.form());
    EXPECT_EQ(chart.sheet().series, (QStringList{"HSTK", "GENEHMIGT"}));
    // The chart is compared with the view behind the project list. As both have the same number of
    // entries in the same order, the first category must belong to the row at position 0.
    const Cursor& projects = *ui.app().workspace().find("projektev");
    ASSERT_EQ(chart.sheet().categories.size(), size_t(projects.count()));
    EXPECT_EQ(chart.sheet().categories.front().values.front(),
              projects.rowAt(0)[db::bgprojekte.sollkosten]);
    EXPECT_EQ(chart.sheet().categories.front().label,
              projects.rowAt(0)[db::projektev.wopla].trimmed() + " - "
                  + projects.rowAt(0)[db::projektev.objart].trimmed());
    // The title of the window comes from this row of the graph table, which is why the test
    // removes the same row further down to see the form without it.
    const Row graph = *store->first(db::graph, db::graph.graphid == 306);
    EXPECT_EQ(chart.windowTitle(), graph[db::graph.titel].trimmed());
    EXPECT_EQ(store->count(db::applprot, db::applprot.meldung == chart.windowTitle()), 0)
        << "opening a chart is no activity of its own";
    ui.press("Esc");

    // Without its row the form opens empty, under the caption of its design.
    store->transaction([&] { store->remove(db::graph, db::graph.graphid == 306); });
    ui.expectBox("Diagrammvorlage ist noch nicht vorhanden!").toolbar("cmd_graph");
    ASSERT_EQ(ui.formName(), "frmGraph");
    EXPECT_EQ(ui.form().windowTitle(), "Diagrammformular - Titel variabel");
    EXPECT_TRUE(dynamic_cast<const GraphForm&>(ui.form()).sheet().categories.empty());
    ui.press("Esc");
}

TEST_P(AuswVerwTest, TheExtrasMenuWritesYesterdaysSnapshot)
{
    // The entry needs no right.
    addUser("Gast", {});
    // Removing the rows that tie users to this level leaves the user without it, not merely with a
    // level that grants nothing.
    const int level = store->first(db::level, db::level.titel == QString("Gast"))->key();
    store->remove(db::user_level, db::user_level.level_id == level);
    start("Gast");
    // A set of yesterday that is there already is written anew from today's data.
    const QString archive = ui.app().pfad(Pfad::Archive);
    const QString first = snapshotFile(archive, Clock::today().addDays(-1), 1);
    // Opening a QFile for writing creates no folders, so the folder of the day has to be made
    // first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(first).absolutePath()));
    QFile older(first);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    // These three bytes are no database and have no columns. That snapshotColumns finds some after
    // the menu entry has run shows that the file was replaced and not kept.
    older.write("alt");
    older.close();
    // Drops the notices shown so far, so that the comparison after the menu entry sees only what
    // the entry itself reports.
    ui.takeNotices();
    ui.menu({"Extras", "Archivdatenerstellung vom Vortag"});
    EXPECT_EQ(ui.takeNotices(), QStringList{"Datensicherung der Auswertedaten ist beendet!"});
    EXPECT_FALSE(snapshotColumns(first).isEmpty());
    for (const int number : snapshotNumbers())
        EXPECT_TRUE(QFile::exists(snapshotFile(archive, Clock::today().addDays(-1), number)))
            << number;
    // Every number in snapshotNumbers has just been checked to have a file, so this holds only as
    // long as 6 is not one of them.
    EXPECT_FALSE(QFile::exists(snapshotFile(archive, Clock::today().addDays(-1), 6)));
}

TEST_P(AuswVerwTest, TheSearchGivesTheBuildingIdOfTheObject)
{
    const int objnr = store->insert(
        db::objekte, {{db::objekte.wopla, QString("Kirchberg")}, {db::objekte.geb_id, 4711}});
    const int own = addOwnList();
    start();
    ui.expectBox("Finanzierungskonten aktualisieren?", Answer::No).open("auswverw");
    ui.clickNode("abfrgtv", nodeOf(own));
    ui.turnTo("Page3");
    // The search starts from the app's current object, so "cmdOK" can take it over without
    // anything being typed.
    ui.act([&] { ui.app().nObjId = objnr; });
    ui.toolbar("cmd_locate");
    ASSERT_EQ(ui.formName(), "frmObjSuche");
    ui.click("cmdOK");
    // The runs compare the building id, not the object's number.
    EXPECT_EQ(ui.text("txtGebId"), "4711");
    ui.toolbar("cmd_save");
    EXPECT_EQ((*store->find(sysabfragen, own))[sysabfragen.gebaeudeId], 4711);
}

TEST_P(AuswVerwTest, ADefinitionKeepsWhatIsTypedAndPrintsIt)
{
    const int own = addOwnList();
    loadDemo();
    start();
    ui.expectBox("Finanzierungskonten aktualisieren?", Answer::No).open("auswverw");
    ui.clickNode("abfrgtv", nodeOf(own));
    for (const auto& [what, text] : hostileTexts()) {
        enter(ui, "txtTitel", text);
        enter(ui, "edtKopf", text);
        enter(ui, "edtFuss", text);
        ui.toolbar("cmd_save");
        const Row stored = store->find(sysabfragen, own).value();
        // The title field keeps a limited length, so the text is first reduced to what 75
        // characters hold and then cleaned as a title. Head and foot texts must come back exactly
        // as typed.
        EXPECT_EQ(stored[sysabfragen.titel], cleanTitle(keptOf(text, 75))) << what;
        EXPECT_EQ(stored[sysabfragen.repkopf], text) << what;
        EXPECT_EQ(stored[sysabfragen.repfuss], text) << what;
    }
    // Each impossible date stops the save with its own refusal. The text stays in the field until
    // the next one replaces it, and only the valid date after the loop lets the definition be
    // saved again.
    for (const auto& [typed, refusal] : impossibleDates()) {
        ui.fill("txtAzrVon", typed);
        ui.expectBox(refusal).toolbar("cmd_save");
    }
    ui.fill("txtAzrVon", "01.01.2026");
    ui.toolbar("cmd_save");
    EXPECT_EQ(store->find(sysabfragen, own).value()[sysabfragen.azrvon], QDate(2026, 1, 1));

    // A head text of 10,000 characters goes on over the pages it needs.
    ui.click("cmdDrucken");
    ASSERT_EQ(ui.formName(), "sysreports");
    ui.click("Option1");
    ui.click("cmdAusfuehren");
    ASSERT_EQ(ui.formName(), "reportpreview");
    // The label ends in dots as long as the number of pages is not known. The loop looks up to 200
    // times at intervals of 20 ms, about 4 seconds in all, and goes on as soon as the dots are
    // gone.
    for (int wait = 0; wait < 200 && ui.text("lblSeite").contains("..."); ++wait)
        ui.wait(std::chrono::milliseconds(20));
    EXPECT_NE(ui.text("lblSeite"), "Seite 1 von 1");
    // The first Esc closes the preview, the second the print form beneath it, so that the
    // evaluation form is in front again.
    ui.press("Esc");
    ui.press("Esc");

    // A shorter one prints.
    enter(ui, "edtKopf", hostileTexts().front().text);
    ui.toolbar("cmd_save");
    ui.click("cmdDrucken");
    ui.click("Option1");
    ui.click("cmdAusfuehren");
    EXPECT_EQ(ui.formName(), "reportpreview");
    ui.press("Esc");
    ui.press("Esc");
}

TEST_P(AuswVerwTest, TheDesignerPreviewsAResultAsThePrintFormThatOpenedItPrintsIt)
{
    loadDemo();
    start();
    ui.expectBox("Finanzierungskonten aktualisieren?", Answer::No).open("auswverw");
    for (const Auswertungstyp type :
         {Auswertungstyp::Kreuztabelle, Auswertungstyp::Kostenaufstellung,
          Auswertungstyp::Alphaliste}) {
        SCOPED_TRACE(int(type));
        ui.clickNode("abfrgtv", nodeOf(standardOf(type)));
        ui.click("cmdDrucken");
        ASSERT_EQ(ui.formName(), "sysreports");
        ui.fill("txtDatum", "15.03.2026");
        ui.fill("txtInfo", "Zusatz zum Ausdruck");
        ui.click("Option3");
        // The number of the type is part of both file names, so the rounds do not overwrite each
        // other's PDFs.
        const QString printed = QDir(folder()).filePath(QString("form-%1.pdf").arg(int(type)));
        ui.expectPrinter(printed).click("cmdAusfuehren");
        ASSERT_EQ(ui.formName(), "sysreports");

        // The designer's preview sees the data and the variables of the print form that opened
        // it: the titles of the group accounts, the date and the extra text.
        ui.click("cmdGenerator");
        ASSERT_EQ(ui.formName(), "reportdesigner");
        ui.click("cmdVorschau");
        ASSERT_EQ(ui.formName(), "reportpreview");
        const QString previewed =
            QDir(folder()).filePath(QString("designer-%1.pdf").arg(int(type)));
        ui.expectPrinter(previewed).click("cmdDrucken");
        ui.press("Esc");
        ASSERT_EQ(ui.formName(), "reportdesigner");
        const QString text = pdfText(previewed);
        // The extracted texts are compared instead of the files' bytes, because a PDF can carry
        // the time of its making and so differ between two equal printouts.
        EXPECT_EQ(text, pdfText(printed));
        EXPECT_TRUE(text.contains("15.03.2026")) << text.toStdString();
        EXPECT_TRUE(text.contains("Zusatz zum Ausdruck")) << text.toStdString();
        // The evaluation form lies beneath the print form and the designer at this point, so it is
        // looked up by name; ui.form() would give the one in front.
        const QStringList accounts =
            dynamic_cast<const AuswVerw*>(ui.desk().findForm("auswverw"))->paKtoName;
        // The loop takes the first eight titles, and first(8) requires that the list has that
        // many.
        ASSERT_GE(accounts.size(), 8);
        for (const QString& account : accounts.first(8)) // headings may break after six letters
            EXPECT_TRUE(text.contains(account.left(6))) << account.toStdString();

        // An expression may name a group account's title while it is designed.
        auto& designer = dynamic_cast<ReportDesigner&>(ui.form());
        const Layout& layout = designer.design().layout();
        // The canvas wants a band as its index, which is the distance of the detail band from the
        // first one. The layout therefore has to contain a detail band.
        const auto detail = std::ranges::find(layout.bands, BandKind::Detail, &Band::kind);
        ui.clickAt("canvas", designer.canvas().pointAt(int(detail - layout.bands.begin()), {1, 1}));
        ui.click("cmdFeld");
        ui.fill("txtInhalt", "paKtoName1");
        ui.press("Tab");
        EXPECT_EQ(ui.text("lblPruefung"), "Der Ausdruck ist in Ordnung.");
        // Answered with No, so the field added for this check does not get into the stored layout.
        ui.expectBox("Änderungen speichern?", Answer::No).click("cmdSchliessen");
        ASSERT_EQ(ui.formName(), "sysreports");
        ui.press("Esc");
        ASSERT_EQ(ui.formName(), "frmAusw");
    }
}

TEST_P(AuswVerwTest, AChartsTitleKeepsWhatIsTyped)
{
    loadDemo();
    start();
    ui.expectBox("Finanzierungskonten aktualisieren?", Answer::No).open("auswverw");
    ui.clickNode("abfrgtv", nodeOf(standardOf(Auswertungstyp::Kreuztabelle)));
    ui.click("cmdDiagramm");
    ASSERT_EQ(ui.formName(), "frmGraph");
    for (const auto& [what, text] : hostileTexts()) {
        ui.click("cmdBearbeiten");
        ASSERT_EQ(ui.formName(), "frmGraphEdit");
        enter(ui, "txtTitel", text);
        ui.click("cmdOK");
        ASSERT_EQ(ui.formName(), "frmGraph");
        // Blanks are trimmed before the text is cut, and the order counts: three leading blanks
        // and 100 letters keep all 100 letters, while cutting first would leave 97.
        const QString kept = cutText(text.trimmed(), 100);
        EXPECT_EQ(ui.form().windowTitle(), kept) << what;
        // The window's caption alone would not show that the title was saved, so the graph table
        // is searched for it too.
        EXPECT_TRUE(store->any(db::graph, db::graph.titel == kept)) << what;
    }
    ui.press("Esc");
}

} // namespace
} // namespace fondara
