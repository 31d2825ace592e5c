/*
 * Drives the report designer through its user interface and checks the design in memory as well as
 * the file it leaves. A typical test puts a layout into the report folder or names a new one,
 * opens the designer on it, edits by mouse, keys or property boxes, and reads the file back with
 * readLayout. The fixture turns millimetres within a band into canvas points, so that positions
 * are given and expected in the layout's own unit. Tests call start() first, since the report
 * folder is asked of the running application. The last test needs no window and checks shipped
 * expressions against a Design directly.
 */
#include "evaluations/logic/layouts/shipped_layouts.h"
#include "evaluations/tables/reports.h"
#include "evaluations/tables/result_table.h"
#include "evaluations/ui/designer/band_canvas.h"
#include "evaluations/ui/designer/design.h"
#include "evaluations/ui/designer/report_designer.h"
#include "office/report/layout_file.h"
#include "office/report/output.h"
#include "office/report/print_data.h"
#include "projects/tables/project_views.h"
#include "support/hostile_texts.h"
#include "support/pdf_text.h"
#include "support/sample_project.h"
#include "support/window_test.h"

#include <QProcess>

namespace fondara {
namespace {

using namespace report;

class ReportDesignerTest : public WindowTest
{
protected:
    QString reportFolder() const { return ui.app().pfad(Pfad::Reports); }
    // The cast to a reference throws std::bad_cast while another form, such as the column choice
    // or the preview, is the current one. The tests therefore look at formName() before they use
    // the designer, its canvas or its design.
    ReportDesigner& designer() const { return dynamic_cast<ReportDesigner&>(ui.form()); }
    BandCanvas& canvas() const { return designer().canvas(); }
    const Layout& layout() const { return designer().design().layout(); }
    const Design& design() const { return designer().design(); }

    // The first band of the kind counts, and a missing kind gives -1, which must not be used as an
    // index. Adding a band can shift those behind it, so an index taken earlier may then name
    // another band.
    int bandOf(const Layout& shown, BandKind kind) const
    {
        const auto found = std::ranges::find(shown.bands, kind, &Band::kind);
        return found == shown.bands.end() ? -1 : int(found - shown.bands.begin());
    }
    int bandOf(BandKind kind) const { return bandOf(layout(), kind); }
    // Takes x and y in millimetres from the upper left corner of the band. The band is looked up
    // at each call, so the point stays right after bands were added.
    QPoint at(BandKind kind, double x, double y) const
    {
        return canvas().pointAt(bandOf(kind), {x, y});
    }
    QRectF placeOf(const Element& element) const
    {
        return {element.x, element.y, element.width, element.height};
    }

    /// The text of a layout printed over the project list.
    QString printed(const Layout& shown)
    {
        QString text;
        // An ASSERT leaves its function with a plain return, which works only where no result is
        // due, so the checks stand in a lambda and the text comes out by reference. If one fails,
        // the result is an empty text. The projects' cursor must be open already, here through the
        // project window that the test leaves open.
        ui.run([&] {
            const Cursor* projects = ui.app().workspace().find(db::projektev);
            ASSERT_TRUE(projects);
            // The print data holds only a pointer to these rows, so they must live until the PDF
            // is written.
            const CursorRows rows(*projects);
            PrintData data{.rows = &rows};
            data.set("pdDate", QDate(2026, 12, 29));
            data.set("pcDruckInfo", "Zusatz");
            data.set("pcKonto", Value());
            data.set("pnBudget", Value());
            ReportRun run(shown, data);
            const QString pdf = QDir(folder()).filePath("liste.pdf");
            ASSERT_TRUE(writePdf(run, pdf));
            text = pdfText(pdf);
        });
        return text;
    }

    // Built after the base class, whose store it is given, and before the body of each test, so
    // the sample is in place when start() is called.
    SampleProject sample{*store};
};
ON_SQLITE(ReportDesignerTest);

// One sitting in which each step starts from what the last one left. The index in field stays good
// to the end, as later elements come and go in other bands only. The index in detailBand is used
// no further than the new group, whose header joins the list of bands.
TEST_P(ReportDesignerTest, AClerkDesignsTheProjectListByMouseAndKeysAndItPrints)
{
    const auto& r = db::applreps;
    store->remove(r, r.rep_id == 20); // the installed layouts of the list
    // As the only entry under its id and the standard one, this row is chosen when the print form
    // opens. Its layout file is not written, and that is what leads cmdGenerator to a new layout.
    store->insert(r, {{r.rep_id, 20},
                      {r.rep_titel, "Projektliste kurz"},
                      {r.rep_file, "PRJKURZ"},
                      {r.rep_art, Berichtsart::Bericht},
                      {r.rep_sta, true}});
    start();
    ui.open("projverw");
    ui.toolbar("cmd_print");
    ASSERT_EQ(ui.formName(), "sysreports");
    ui.expectBox("nicht gefunden").click("cmdGenerator");

    // A new layout starts over the chosen columns of the project list, not from an empty page.
    ASSERT_EQ(ui.formName(), "reportcolumns");
    EXPECT_TRUE(ui.isChecked("chk_titel"));
    // Some columns are ticked beforehand, as titel shows, and a click turns a tick round. Without
    // clearing them first, the click on chk_titel would take that column out.
    ui.click("cmdKeine");
    ui.click("chk_projektnr");
    ui.click("chk_titel");
    ui.click("chk_kategorie");
    EXPECT_EQ(ui.text("lblBreite"), "Breite 128 mm: Hochformat");
    ui.click("cmdOK");
    ASSERT_EQ(ui.formName(), "reportdesigner");
    const QString path = designer().path();
    EXPECT_EQ(QFileInfo(path).fileName(), "PRJKURZ.FRX");

    const Band* detail = layout().band(BandKind::Detail);
    ASSERT_TRUE(detail);
    QStringList contents;
    for (const Element& element : detail->elements)
        contents << element.content;
    EXPECT_EQ(contents, (QStringList{"projektnr", "titel", "kategorie"}));
    EXPECT_EQ(layout().bands.front().elements.front().content, "Projektliste kurz");

    // By mouse: a deeper detail band, a new field dragged into place and widened.
    const int detailBand = bandOf(BandKind::Detail);
    // The scale is in pixels per millimetre, so a drag of 5 mm is rounded to whole pixels. The
    // height must still come out at exactly 10 mm, from the 5 mm that the band had.
    const double scale = canvas().scale();
    const QPoint edge = canvas().lowerEdge(detailBand);
    ui.drag("canvas", edge, edge + QPoint(0, int(std::lround(5 * scale))));
    EXPECT_DOUBLE_EQ(layout().bands[detailBand].height, 10);
    ui.click("cmdFeld");
    const int field = design().elementIndex();
    ASSERT_EQ(field, int(layout().bands[detailBand].elements.size()) - 1);
    // The new field starts at 0, 0 and is 30 by 5 mm in size. Moved by 40 and 5 mm it lies at 40,
    // 5, with its lower right corner at 70, 10. The second drag takes that corner 20 mm to the
    // right, which makes the width 50.
    ui.drag("canvas", at(BandKind::Detail, 2, 2), at(BandKind::Detail, 42, 7));
    ui.drag("canvas", at(BandKind::Detail, 70, 10), at(BandKind::Detail, 90, 10));
    EXPECT_EQ(placeOf(*design().element()), QRectF(40, 5, 50, 5));

    // Its content from the columns, then typed as an expression, which is checked at once.
    ui.choose("cboQuelle", "projektnr");
    EXPECT_EQ(design().element()->content, "projektnr");
    // Leaving the box with Tab is what checks the text. A refused text must not reach the element,
    // which keeps the content accepted last.
    ui.fill("txtInhalt", "projektnr + titelx");
    ui.expectBox("unbekanntes Feld titelx").press("Tab");
    EXPECT_EQ(design().element()->content, "projektnr");
    ui.fill("txtInhalt", "trim(projektnr) + \": \" + titel");
    ui.press("Tab");
    EXPECT_EQ(ui.text("lblPruefung"), "Der Ausdruck ist in Ordnung.");
    ui.fill("cboFormat", "Euro");
    ui.expectBox("ist kein Format").press("Tab");
    ui.fill("cboFormat", "");
    ui.press("Tab");
    EXPECT_EQ(design().element()->format, "");
    ui.choose("cboAusrichtung", "Rechts");
    ui.click("chkFett");
    EXPECT_TRUE(design().element()->font.bold);

    // By keys: moved and sized in millimetres, the next element removed, and all undone again
    // step by step.
    ui.clickAt("canvas", at(BandKind::Detail, 60, 7));
    EXPECT_EQ(design().elementIndex(), field);
    // An arrow moves the field by 1 mm, and with Shift it changes the size by 1 mm. Three steps
    // right and one up lead from 40, 5 to 43, 4, and two steps with Shift from a width of 50 to
    // 52.
    for (const char* key : {"Right", "Right", "Right", "Up", "Shift+Right", "Shift+Right"})
        ui.press(key);
    EXPECT_EQ(placeOf(*design().element()), QRectF(43, 4, 52, 5));
    // The field is the last element of its band, so the next stop is the following band itself,
    // with element index -1. Only the second PgDown reaches an element there, which Del then
    // removes.
    ui.press("PgDown");
    EXPECT_EQ(design().elementIndex(), -1) << "the next band is chosen first";
    ui.press("PgDown");
    const int summary = design().bandIndex();
    const size_t sums = layout().bands[summary].elements.size();
    EXPECT_EQ(layout().bands[summary].kind, BandKind::Summary);
    ui.press("Del");
    EXPECT_EQ(layout().bands[summary].elements.size(), sums - 1);
    ui.press("Ctrl+Z");
    EXPECT_EQ(layout().bands[summary].elements.size(), sums);
    // Each key press is an undo step of its own. These two take back the widening, from 52 to 50,
    // and the one after them the move up, from 4 to 5. The moves to the right remain, so the field
    // ends at 43, 5, where the saved file must have it.
    for (int step = 0; step < 2; ++step)
        ui.press("Ctrl+Z");
    EXPECT_EQ(placeOf(layout().bands[detailBand].elements[field]), QRectF(43, 4, 50, 5));
    ui.press("Ctrl+Z");
    EXPECT_EQ(placeOf(layout().bands[detailBand].elements[field]), QRectF(43, 5, 50, 5));

    // A group by category, whose expression must name what the data has.
    ui.fill("txtGruppe", "kategorei");
    ui.expectBox("unbekanntes Feld kategorei").click("cmdGruppeNeu");
    EXPECT_TRUE(layout().groups.empty());
    ui.fill("txtGruppe", "kategorie");
    ui.click("cmdGruppeNeu");
    ASSERT_EQ(layout().groups.size(), 1u);
    EXPECT_EQ(design().band()->kind, BandKind::GroupHeader);
    // A column brings the format and the alignment of its kind of value.
    ui.click("cmdFeld");
    ui.choose("cboQuelle", "betrag1");
    EXPECT_EQ(design().element()->format, "99,999,999.99");
    EXPECT_EQ(design().element()->align, Align::Right);
    ui.choose("cboQuelle", "kategorie");
    EXPECT_EQ(design().element()->format, "");
    EXPECT_EQ(design().element()->align, Align::Left);

    // The preview shows the design over the current data.
    ui.click("cmdVorschau");
    EXPECT_EQ(ui.formName(), "reportpreview");
    ui.press("Esc");

    ui.clickAt("canvas", at(BandKind::Detail, 60, 6));
    ui.press("Ctrl+S");
    // A saved design counts as unchanged, so the designer closes next without a question.
    EXPECT_FALSE(design().isChanged());
    ui.click("cmdSchliessen");
    EXPECT_EQ(ui.formName(), "sysreports");

    // What was saved is what was designed, and it prints.
    const Result<Layout> saved = readLayout(path);
    ASSERT_TRUE(saved) << saved.message().toStdString();
    const Element& designed = saved->band(BandKind::Detail)->elements[field];
    EXPECT_EQ(designed.content, "trim(projektnr) + \": \" + titel");
    EXPECT_EQ(placeOf(designed), QRectF(43, 5, 50, 5));
    EXPECT_EQ(designed.align, Align::Right);
    EXPECT_EQ(saved->groups.at(0).expression, "kategorie");
    const QString text = printed(*saved);
    EXPECT_TRUE(text.contains("Projektliste kurz")) << text.toStdString();
    EXPECT_TRUE(text.contains("P-1: Dachsanierung")) << text.toStdString();
    EXPECT_TRUE(text.contains("Seite 1 von 1")) << text.toStdString();
}

TEST_P(ReportDesignerTest, ALayoutIsSavedOnlyInTheReportFolder)
{
    start();
    const QString outside = QDir(reportFolder()).filePath("../BOESE.FRX");
    ui.open("reportdesigner", {outside, "Anderswo"});
    ASSERT_EQ(ui.formName(), "reportdesigner");
    ui.expectBox("kein Dateiname im Berichtsverzeichnis").press("Ctrl+S");
    EXPECT_FALSE(QFileInfo::exists(outside));
    // Nor may the name be kept and the file put into the report folder instead.
    EXPECT_FALSE(QFileInfo::exists(QDir(reportFolder()).filePath("BOESE.FRX")));

    // Closing asks about the unsaved layout; cancelling keeps the designer open.
    ui.expectBox("Neuanlage speichern?", Answer::Cancel).press("Esc");
    EXPECT_EQ(ui.formName(), "reportdesigner");
    // A layout that has no file yet is asked about as a new one, while one read from a file is
    // asked about as changed.
    ui.expectBox("Neuanlage speichern?", Answer::No).click("cmdSchliessen");
    EXPECT_NE(ui.formName(), "reportdesigner");
    EXPECT_FALSE(QFileInfo::exists(outside));
}

TEST_P(ReportDesignerTest, AChangedLayoutIsSavedOnClosingWithItsPicture)
{
    start();
    const QString path = QDir(reportFolder()).filePath("ALT.FRX");
    ASSERT_TRUE(writeLayout(defaultLayout("Alt", {}), path));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    const QString picturePath = QDir(folder()).filePath("wappen.png");
    ASSERT_TRUE(picture.save(picturePath));

    ui.open("reportdesigner", {path, "Alt"});
    ASSERT_EQ(ui.formName(), "reportdesigner");
    EXPECT_FALSE(design().isChanged());
    // The point lies nine pixels above a spot 1 mm down in the detail band. The check that follows
    // makes sure that the click chose this band and not its neighbour.
    ui.clickAt("canvas", at(BandKind::Detail, 100, 1) - QPoint(0, 9));
    EXPECT_EQ(design().band()->kind, BandKind::Detail);
    ui.press("Shift+Down");
    ui.press("Shift+Down");
    ui.click("cmdBild");
    // Pictures are handed to loadPicture directly, so no file dialog has to be answered. The
    // failed attempt must leave nothing behind: the saved band holds one element, with the picture
    // of the second attempt.
    ui.expectBox("kann nicht gelesen werden").run([&] {
        EXPECT_FALSE(designer().properties().loadPicture(QDir(folder()).filePath("fehlt.png")));
    });
    ui.run([&] { EXPECT_TRUE(designer().properties().loadPicture(picturePath)); });
    ui.click("chkQuerformat");
    ui.expectBox("Änderungen speichern?", Answer::Yes).press("Esc");
    EXPECT_NE(ui.formName(), "reportdesigner");

    const Result<Layout> saved = readLayout(path);
    ASSERT_TRUE(saved) << saved.message().toStdString();
    const Band& detail = *saved->band(BandKind::Detail);
    EXPECT_DOUBLE_EQ(detail.height, 20);
    ASSERT_EQ(detail.elements.size(), 1u);
    EXPECT_EQ(detail.elements[0].picture.size(), QSize(40, 20));
    EXPECT_TRUE(saved->page.landscape);
}

TEST_P(ReportDesignerTest, ANewLabelLayoutHasALineForEachChosenColumn)
{
    start();
    ui.open("projverw");
    // The extension LBX makes this a layout of labels. As the project window is open and the file
    // does not exist, the choice of columns comes first.
    const QString path = QDir(reportFolder()).filePath("ETIKETT.LBX");
    ui.open("reportdesigner", {path, "Etiketten"});
    ASSERT_EQ(ui.formName(), "reportcolumns");
    ui.click("cmdKeine");
    ui.click("chk_projektnr");
    ui.click("chk_titel");
    ui.click("cmdOK");
    EXPECT_EQ(layout().kind, LayoutKind::Label);
    ui.fill("spnEtikettSpalten", "3");
    // Typed with a decimal comma, the width must be read back from the file as the number 63.5.
    ui.fill("txtEtikettBreite", "63,5");
    ui.click("cmdSpeichern");

    const Result<Layout> saved = readLayout(path);
    ASSERT_TRUE(saved) << saved.message().toStdString();
    EXPECT_EQ(saved->kind, LayoutKind::Label);
    EXPECT_EQ(saved->labels.columns, 3);
    EXPECT_DOUBLE_EQ(saved->labels.labelWidth, 63.5);
    ASSERT_EQ(saved->bands.size(), 1u);
    QStringList lines;
    for (const Element& element : saved->bands[0].elements)
        lines << element.content;
    EXPECT_EQ(lines, (QStringList{"projektnr", "titel"}));
}

TEST_P(ReportDesignerTest, AnAmountTooLargeInThePreviewIsSaidOnceAndTheDesignStays)
{
    start();
    const QString path = QDir(reportFolder()).filePath("GROSS.FRX");
    // This variable hides the fixture's method of the same name, so the designer's own layout is
    // read through design() below.
    Layout layout = defaultLayout("Groß", {});
    // The product is about 10 to the power of 21, too large for an amount, although each factor
    // and the syntax are in order. The layout can thus be written and opened, and the error shows
    // only when the preview computes it.
    layout.band(BandKind::Title)
        ->elements.push_back(
            {.kind = ElementKind::Field, .content = "9999999 * 9999999 * 9999999"});
    ASSERT_TRUE(writeLayout(layout, path));
    ui.open("reportdesigner", {path, "Groß"});
    ASSERT_EQ(ui.formName(), "reportdesigner");
    ui.expectBox("Fehler im Ausdruck »9999999 * 9999999 * 9999999«: Der Betrag ist zu groß.")
        .click("cmdVorschau");
    EXPECT_EQ(ui.formName(), "reportdesigner");
    EXPECT_EQ(layout, design().layout());
    ui.click("cmdSchliessen");
}

TEST_P(ReportDesignerTest, APictureThatCannotBeReadIsNamedAndKeptUntilAnotherIsChosen)
{
    start();
    const QString path = QDir(reportFolder()).filePath("BILD.FRX");
    Layout layout = defaultLayout("Bild", {});
    layout.band(BandKind::Title)
        ->elements.push_back({.kind = ElementKind::Picture, .x = 5, .y = 1, .content = "AAAA"});
    ASSERT_TRUE(writeLayout(layout, path));
    // Elements are numbered from one, so the size of the list after push_back is the number of the
    // picture just added. As the third element it would be named Element 3.
    const QString said = QString("Das Bild von Element %1 im Band »Titel« (bei 5 mm, 1 mm) kann "
                                 "nicht gelesen werden!")
                             .arg(layout.band(BandKind::Title)->elements.size());
    ui.expectBox(said).open("reportdesigner", {path, "Bild"});
    ASSERT_EQ(ui.formName(), "reportdesigner");
    // An unrelated change makes the designer write the file again. The content that it could not
    // read as a picture has to survive that, not be dropped.
    ui.click("chkQuerformat");
    ui.expectBox("Änderungen speichern?", Answer::Yes).press("Esc");
    const Result<Layout> saved = readLayout(path);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->page.landscape);
    EXPECT_EQ(saved->band(BandKind::Title)->elements.back().content, "AAAA");
}

TEST_P(ReportDesignerTest, AnUnreadableLayoutDoesNotOpen)
{
    start();
    const QString path = QDir(reportFolder()).filePath("KAPUTT.FRX");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<report kind=");
    // Closing writes out what QFile still holds in its buffer, so the designer meets the cut-off
    // text and not an empty file.
    file.close();
    ui.expectBox("KAPUTT").open("reportdesigner", {path, "Kaputt"});
    EXPECT_NE(ui.formName(), "reportdesigner");
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), "<report kind=");
}

TEST_P(ReportDesignerTest, TitleAndTextKeepWhatIsTypedThroughTheFileAndAnExpressionReachesNoFile)
{
    start();
    const QString path = QDir(reportFolder()).filePath("ALT.FRX");
    ASSERT_TRUE(writeLayout(defaultLayout("Alt", {}), path));
    ui.open("reportdesigner", {path, "Alt"});
    ASSERT_EQ(ui.formName(), "reportdesigner");
    ui.clickAt("canvas", at(BandKind::Detail, 100, 1) - QPoint(0, 9));
    ui.click("cmdText");
    for (const auto& [what, text] : hostileTexts()) {
        enter(ui, "txtTitel", text);
        enter(ui, "txtInhalt", text);
        ui.click("cmdSpeichern");
        const Result<Layout> saved = readLayout(path);
        ASSERT_TRUE(saved) << what << ": " << saved.message().toStdString();
        EXPECT_EQ(saved->title, text) << what;
        const Band& detail = *saved->band(BandKind::Detail);
        ASSERT_EQ(detail.elements.size(), 1u) << what;
        EXPECT_EQ(detail.elements[0].content, text) << what;
    }

    // A field's content is an expression: neither SQL nor a path is one.
    ui.click("cmdFeld");
    // An accepted expression is set first for comparison: had one of the texts below got through,
    // the content would no longer be 1 + 1.
    ui.fill("txtInhalt", "1 + 1");
    ui.press("Tab");
    for (const char* typed :
         {"'; DROP TABLE bpba; --", "../../etc/passwd", "file(\"/etc/passwd\")"}) {
        ui.fill("txtInhalt", typed);
        ui.expectBox("Ausdruck").press("Tab");
        EXPECT_EQ(design().element()->content, "1 + 1") << typed;
    }
    ui.expectBox("Änderungen speichern?", Answer::No).press("Esc");
}

/// A header that prints only where a page goes on with its group, as in the list of projects and
/// accounts, is read by the designer as it prints.
TEST(ReportDesign, KnowsTheVariableOfAHeaderPrintedAgain)
{
    Selection selection;
    const Cursor result{db::abfrage, db::abfrage.name(), nullptr, selection};
    // Counts the expressions met, since the loops would also pass if no shipped layout used the
    // variable.
    int found = 0;
    for (const layouts::ShippedLayout& shipped : layouts::shippedLayouts()) {
        const report::Layout layout = shipped.build();
        const Design design(layout, &result);
        for (const report::Band& band : layout.bands) {
            for (const report::Element& element : band.elements) {
                if (!element.printWhen.contains("isRepeated"))
                    continue;
                ++found;
                EXPECT_EQ(design.checkExpression(element.printWhen), QString())
                    << qPrintable(shipped.file);
            }
        }
    }
    EXPECT_GT(found, 0);
    // The variable is known even without a layout or a cursor, so its type does not come from the
    // data.
    EXPECT_EQ(Design(report::Layout(), nullptr).typeOf("isRepeated"), Type::Flag);
}

} // namespace
} // namespace fondara
