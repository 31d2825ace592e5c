/*
 * Drives the archive window and the picture zoom through the user interface, from toolbar and tree
 * to the stored row and the file on disk. Most tests start on the sample data, open the project
 * and go to its archive; an expected box, file choice or printer is announced before the action
 * that brings it up. Afterwards the tests compare what the window shows with what the store and
 * the folder hold. Rows and files that a window should show on opening are created before it is
 * opened.
 */
#include "archive/logic/archive_entries.h"
#include "desktop/files.h"
#include "desktop/launch.h"
#include "framework/controls/decoration.h"
#include "framework/tree/my_tree.h"
#include "shell/tables/libraries.h"
#include "support/back_door.h"
#include "support/hostile_texts.h"
#include "support/pdf_text.h"
#include "support/project_window_test.h"

#include <QImage>

namespace fondara {
namespace {

using db::archiv;

class ArchiveWindowTest : public ProjectWindowTest
{
protected:
    // A test may have put in a launcher that refers to its own local variables. These are gone
    // once the test ends, so it has to be taken out.
    ~ArchiveWindowTest() override { desktop::setLauncher({}); }

    QString picture(const QString& name, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = QDir(folder()).filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // Needs the sample project, since the archive opens for the record of the window in front. A
    // failed ASSERT leaves just this helper, and the test goes on.
    void openArchiveOfTheProject()
    {
        startOnSample();
        ui.open("projekt", {false, 1});
        ui.toolbar("cb_archiv");
        ASSERT_EQ(ui.formName(), "frmArchivVerw");
    }
    // Finds an entry by its exact title, so a test has to give its entries different titles.
    std::optional<Row> entryTitled(const QString& title)
    {
        return store->first(archiv, archiv.titel == title);
    }
    MyTree& tree() { return ui.control<MyTree>("archivtv"); }
};
ON_BOTH_ENGINES(ArchiveWindowTest);

TEST_P(ArchiveWindowTest, APlanAndAPictureAreLinkedToTheProjectOpenedTurnedAndZoomed)
{
    const QString plan = picture("Plan_EG.png", {40, 30});
    const QString photo = picture("Turm.png", {60, 20});
    openArchiveOfTheProject();
    EXPECT_EQ(tree().getTvText(archive::themeKey(sample.projectId)), "Projekt");
    EXPECT_FALSE(ui.isEnabled("cmd_new")); // at the theme

    // A new entry takes its kind from the node that is selected, so the node is clicked first.
    ui.clickNode("archivtv", archive::kindKey(int(ArchiveKind::Plans)));
    ui.toolbar("cmd_new");
    EXPECT_EQ(ui.focusName(), "txtTitel");
    EXPECT_TRUE(ui.isVisible("cbformat"));
    // Choosing a paper format fills in width and height from its size and locks the fields.
    ui.choose("cbformat", "DIN A1");
    EXPECT_EQ(ui.text("txtBreite"), "841 mm");
    EXPECT_EQ(ui.text("txtHoehe"), "594 mm");
    EXPECT_FALSE(ui.isEnabled("txtBreite"));
    // The title was left empty, so linking names the entry Plan_EG after the file.
    ui.expectFile(plan).toolbar("cb_film");

    // Linking is a save: the entry has its node, and is no longer an unconfirmed new one.
    const std::optional<Row> linked = entryTitled("Plan_EG");
    ASSERT_TRUE(linked);
    EXPECT_EQ((*linked)[archiv.datei], plan);
    EXPECT_EQ((*linked)[archiv.vk_id], sample.projectId);
    EXPECT_EQ((*linked)[archiv.vktab], "PROJEKTEV");
    EXPECT_EQ((*linked)[archiv.breite], 841);
    const QString planNode = archive::entryKey(int(ArchiveKind::Plans), linked->key());
    EXPECT_EQ(tree().cKey(), planNode);
    EXPECT_EQ(ui.text("edtDatei"), plan);
    // The question itself is the proof: an unconfirmed new entry would be discarded without one.
    ui.expectBox("Möchten Sie diesen Datensatz Löschen?", Answer::No).toolbar("cmd_delete");
    EXPECT_TRUE(store->find(archiv, linked->key()));

    // Opening hands the file to the desktop as one argument.
    QStringList started;
    // Catches the call in place of the desktop and keeps its arguments, so nothing is really
    // started. Returning true reports a successful start.
    desktop::setLauncher([&](const QString&, const QStringList& arguments) {
        started = arguments;
        return true;
    });
    ui.toolbar("cb_run");
    EXPECT_EQ(started, QStringList{plan});

    // A name that a shell would take apart reaches the desktop's opener whole.
    const QString hostile = picture("Plan 'EG'; rm -rf ~ $(x) &.png", {10, 10});
    ui.expectFile(hostile).toolbar("cb_film");
    EXPECT_EQ(store->find(archiv, linked->key()).value()[archiv.datei], hostile);
    ui.toolbar("cb_run");
    EXPECT_EQ(started, QStringList{hostile});
    // Linking another file to the entry leaves the earlier one where it was.
    EXPECT_TRUE(desktop::fileExists(plan));

    ui.clickNode("archivtv", archive::kindKey(int(ArchiveKind::Pictures)));
    ui.toolbar("cmd_new");
    // The focus is in the title field after New, so the text lands there. The entry has a title
    // before the file is linked and keeps it instead of becoming Turm.
    ui.type("Turm von Westen");
    ui.expectFile(photo).toolbar("cb_film");
    const std::optional<Row> turm = entryTitled("Turm von Westen");
    ASSERT_TRUE(turm);
    EXPECT_EQ((*turm)[archiv.datei], photo);
    EXPECT_TRUE(tree().hasNode(archive::entryKey(int(ArchiveKind::Pictures), turm->key())));

    ui.turnTo("pgPreview");
    ui.click("cmdZoom");
    EXPECT_EQ(ui.formName(), "imgzoom");
    EXPECT_EQ(ui.text("txtBreite"), "60");
    // This button turns the picture and writes it to the file: 60 x 20 becomes 20 x 60, and the
    // width shown follows.
    ui.click("Cbbase6");
    EXPECT_EQ(ui.text("txtBreite"), "20");
    EXPECT_EQ(QImage(photo).size(), QSize(20, 60));
    ui.press("Esc");
    EXPECT_EQ(ui.formName(), "frmArchivVerw");

    // Deleting an entry removes its node and leaves its file.
    ui.turnTo("pgDetails");
    ui.expectBox("Möchten Sie diesen Datensatz Löschen?", Answer::Yes).toolbar("cmd_delete");
    EXPECT_FALSE(store->find(archiv, turm->key()));
    EXPECT_FALSE(tree().hasNode(archive::entryKey(int(ArchiveKind::Pictures), turm->key())));
    EXPECT_TRUE(desktop::fileExists(photo));
}

/// The printed list says whose archive it is, and how many entries it holds, as the other lists
/// count their rows.
TEST_P(ArchiveWindowTest, ThePrintedArchiveNamesItsRecordAndCountsItsEntries)
{
    for (const char* title : {"Turmplan", "Gutachten"})
        store->insert(archiv, {{archiv.vk_id, sample.projectId},
                               {archiv.vktab, "PROJEKTEV"},
                               {archiv.aart_id, int(ArchiveKind::Documents)},
                               {archiv.titel, title}});
    // The entries are stored before the archive is opened, so that the window finds them.
    openArchiveOfTheProject();
    ui.toolbar("cmd_print");
    ASSERT_EQ(ui.formName(), "sysreports");
    ui.click("Option3");
    const QString pdf = QDir(folder()).filePath("archiv.pdf");
    // The printout goes to a PDF file, whose text is read below.
    ui.expectPrinter(pdf).click("cmdAusfuehren");
    ui.press("Esc");
    const QString project =
        store->find(db::bgprojekte, sample.projectId).value()[db::bgprojekte.titel].trimmed();
    const QString page = pdfText(pdf).simplified();
    EXPECT_TRUE(page.contains("Projekt: " + project)) << qPrintable(page);
    EXPECT_TRUE(page.contains("Anzahl: 2")) << qPrintable(page);
    // The heading text is held by the application for the printout and has to be empty again
    // afterwards, or it could turn up in a later one.
    EXPECT_FALSE(ui.app().pcArchiv);
}

TEST_P(ArchiveWindowTest, APictureThatCannotBeReadSaysSoWhereItIsShownAndOpensNoZoom)
{
    constexpr auto unreadable = "Die Bilddatei kann nicht gelesen werden!";
    const QString photo = picture("Turm.png", {60, 20});
    // A picture cut off, as a full disk leaves it, and one that is no picture at all.
    const QString cut = QDir(folder()).filePath("Schiff.png");
    const QString text = QDir(folder()).filePath("Chor.jpg");
    QFile original(photo);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The first 60 bytes of a PNG contain its signature and header, 33 bytes together, so the size
    // can still be read although the picture is incomplete. The other file has a picture's suffix
    // but plain text inside.
    for (const auto& [file, bytes] : {std::pair(cut, original.read(60)), {text, "kein Bild"}}) {
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly) && written.write(bytes) == bytes.size());
    }
    openArchiveOfTheProject();
    ui.clickNode("archivtv", archive::kindKey(int(ArchiveKind::Pictures)));
    // Linking accepts the three files alike; whether a picture can be read shows when it is
    // displayed. The title typed is the file's base name, by which the entry is found again below.
    for (const QString& file : {photo, cut, text}) {
        ui.toolbar("cmd_new");
        ui.type(QFileInfo(file).baseName());
        ui.expectFile(file).toolbar("cb_film");
    }

    ui.turnTo("pgPreview");
    const Image& preview = ui.control<Image>("imgDisplay");
    // The readable picture comes between the two others, so the test sees that the notice goes
    // away for a good picture and that the good picture does not stay on show for a bad one.
    for (const QString& file : {cut, photo, text}) {
        SCOPED_TRACE(file.toStdString());
        const bool isReadable = file == photo;
        ui.clickNode("archivtv", archive::entryKey(int(ArchiveKind::Pictures),
                                                   entryTitled(QFileInfo(file).baseName())->key()));
        EXPECT_EQ(preview.picture().isNull(), !isReadable);
        EXPECT_EQ(preview.notice(), isReadable ? "" : unreadable);
        if (isReadable) {
            ui.click("cmdZoom");
            EXPECT_EQ(ui.formName(), "imgzoom");
            ui.press("Esc");
        } else {
            // Zoom brings up the same message as the preview, and the archive stays in front.
            ui.expectBox(unreadable).click("cmdZoom");
        }
        EXPECT_EQ(ui.formName(), "frmArchivVerw");
    }
}

TEST_P(ArchiveWindowTest, DiscardingANewEntryRemovesItAndNoOther)
{
    const int kept = store->insert(archiv, {{archiv.vk_id, sample.projectId},
                                            {archiv.vktab, "PROJEKTEV"},
                                            {archiv.aart_id, int(ArchiveKind::Documents)},
                                            {archiv.titel, "Vertrag"}});
    openArchiveOfTheProject();
    // On opening, the tree stands on the entry that is there, not on the theme.
    EXPECT_EQ(tree().cKey(), archive::entryKey(int(ArchiveKind::Documents), kept));
    ui.clickNode("archivtv", archive::kindKey(int(ArchiveKind::Documents)));
    ui.toolbar("cmd_new");
    // A second new entry is refused as long as the first is neither saved nor discarded.
    ui.expectBox("Aktuelle Neuanlage bitte vorher abschließen!").toolbar("cmd_new");
    ui.toolbar("cmd_delete"); // discards the new entry without a question
    // Just the entry from the start is left, so discarding removed the new row and did not fall
    // through to the one that was shown before.
    EXPECT_EQ(store->count(archiv), 1);
    EXPECT_TRUE(store->find(archiv, kept));

    // At the kind node Delete is not offered.
    EXPECT_FALSE(ui.isEnabled("cmd_delete"));
    EXPECT_TRUE(store->find(archiv, kept));
}

TEST_P(ArchiveWindowTest, KindsWithoutReleaseAreHiddenFilesAreReadLiveAndTheTreeStaysOnToolbarMoves)
{
    // Without its release the kind loses its node in the tree, while the other kinds keep theirs.
    store->update(db::lib_aart, int(ArchiveKind::Plans), {{db::lib_aart.freigabe, false}});
    const auto add = [&](const char* title) {
        return store->insert(archiv, {{archiv.vk_id, sample.projectId},
                                      {archiv.vktab, "PROJEKTEV"},
                                      {archiv.aart_id, int(ArchiveKind::Documents)},
                                      {archiv.titel, QString(title)}});
    };
    const int first = add("Nachtrag");
    add("Vertrag");
    // The size of the linked file is read as it is shown, in thousands of bytes, and not stored.
    const QString linked = QDir(folder()).filePath("nachtrag.txt");
    QFile text(linked);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(2500, 'x'));
    // Closing writes out what is buffered, so that the window finds the full 2500 bytes: 2500 /
    // 1000 is shown as 2,50 KB.
    text.close();
    store->update(archiv, first, {{archiv.datei, linked}});
    openArchiveOfTheProject();
    EXPECT_EQ(ui.text("txtGroesse"), "2,50 KB");
    EXPECT_EQ(store->find(archiv, first).value()[archiv.groesse], Decimal());
    EXPECT_FALSE(tree().hasNode(archive::kindKey(int(ArchiveKind::Plans))));
    EXPECT_TRUE(tree().hasNode(archive::kindKey(int(ArchiveKind::Documents))));
    const QString node = archive::entryKey(int(ArchiveKind::Documents), first);
    ASSERT_EQ(tree().cKey(), node);
    ASSERT_EQ(ui.text("txtTitel"), "Nachtrag");
    // The toolbar moves to the next record and the fields follow, but the tree keeps its node, so
    // the two can point to different entries.
    ui.toolbar("cmd_next");
    EXPECT_EQ(ui.text("txtTitel"), "Vertrag");
    EXPECT_EQ(tree().cKey(), node);
}

TEST_P(ArchiveWindowTest, APictureIsCroppedToTheRectangleDrawnOverIt)
{
    const QString photo = picture("Turm.png", {400, 200});
    startOnSample();
    ui.open("imagezoom", {photo});
    EXPECT_FALSE(ui.isEnabled("cmdZuschneiden")) << "nothing drawn yet";
    QRect shown;
    // The picture is scaled to fit the control and may leave margins, so the place where it is
    // drawn is worked out first; the points of the drag have to lie on the picture.
    ui.run([&] { shown = fittedRect(ui.control<Image>("imgBild").rect(), {400, 200}); });
    ASSERT_FALSE(shown.isEmpty());
    // From a quarter to three quarters of either side.
    const auto at = [&](double x, double y) {
        return shown.topLeft() + QPoint(int(shown.width() * x), int(shown.height() * y));
    };
    ui.drag("imgBild", at(0.25, 0.25), at(0.75, 0.75));
    // After No the file is unchanged and the rectangle is still there, so the next click can ask
    // again without a new drag.
    ui.expectBox("Soll das Bild auf den gewählten Ausschnitt zugeschnitten werden?", Answer::No)
        .click("cmdZuschneiden");
    EXPECT_EQ(QImage(photo).size(), QSize(400, 200));
    ui.expectBox("Soll das Bild auf den gewählten Ausschnitt zugeschnitten werden?", Answer::Yes)
        .click("cmdZuschneiden");
    const QSize cropped = QImage(photo).size();
    // Half of 400 x 200 is kept. The corners are rounded to screen pixels and then converted to
    // picture pixels, so a difference of 2 is allowed.
    EXPECT_NEAR(cropped.width(), 200, 2);
    EXPECT_NEAR(cropped.height(), 100, 2);
    EXPECT_EQ(ui.text("txtBreite"), QString::number(cropped.width()));
    EXPECT_FALSE(ui.isEnabled("cmdZuschneiden")) << "the new picture has no rectangle";
}

TEST_P(ArchiveWindowTest, AHostileNewNameIsRefusedAndChangesNothing)
{
    const QString photo = picture("alt.png", {10, 10});
    const int image =
        store->insert(db::images, {{db::images.imgfile, photo}, {db::images.titel, "Ansicht"}});
    startOnSample();
    // The pictures view has to stand on the row of this file before the zoom opens, as renaming
    // changes the row along with the file.
    ui.run([&] { ui.app().openView(db::imagesv).locateKey(image); });
    ui.open("imagezoom", {photo});
    EXPECT_EQ(ui.text("Txtbox1"), "alt.png");
    for (const QString& hostile :
         {QString("neu\"x.png"), QString("../neu.png"), QString(10'000, u'n')}) {
        ui.fill("Txtbox1", hostile);
        // Two boxes follow each other: the question whether to save, then the refusal. Leaving the
        // field with Tab sets this off, and the field returns to the old name.
        ui.expectBox("Änderung des Dateinamens speichern?", Answer::Yes)
            .expectBox("Ein Dateiname")
            .press("Tab");
        EXPECT_EQ(ui.text("Txtbox1"), "alt.png");
    }
    EXPECT_TRUE(desktop::fileExists(photo));
    EXPECT_EQ(store->find(db::images, image).value()[db::images.imgfile], photo);

    // A good name after the refusals shows that they left the window usable: row, file and the
    // path on display change together.
    ui.fill("Txtbox1", "neu.png");
    ui.expectBox("Änderung des Dateinamens speichern?", Answer::Yes).press("Tab");
    const QString renamed = QDir(folder()).filePath("neu.png");
    EXPECT_EQ(store->find(db::images, image).value()[db::images.imgfile], renamed);
    EXPECT_TRUE(desktop::fileExists(renamed));
    EXPECT_EQ(ui.text("txtImgFile"), renamed);
}

TEST_P(ArchiveWindowTest, AWindowWhoseViewsCannotBeOpenedNamesThemAndStaysShut)
{
    // A case names the table to be taken away, the window that needs it, its arguments and the
    // message. In the second case one missing table stops two views, and both are named.
    const struct
    {
        QString table;
        QString window;
        Arguments arguments;
        QString message;
    } cases[] = {
        {"lib_plart",
         "archivverw",
         {QString::number(sample.objnr), 200},
         "OpenError:  - libplartv"},
        {"lib_dmaufg", "dmm", {0}, "OpenError: dm_verteilerv,lib_dmaufgv"},
        {"wiedervorlage", "wvliste", {QString()}, "OpenError: wvl"},
    };
    startOnSample();
    ui.open("projekt", {false, 1});
    const QString caller = ui.formName();
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.window.toStdString());
        // Renames the table directly in the database, past the application, so that the window
        // meets the failure when it opens its views.
        runSql(store->location(), "alter table " + broken.table + " rename to lost");
        ui.expectBox(broken.message).open(broken.window, broken.arguments);
        EXPECT_EQ(ui.formName(), caller);
        // The table gets its name back before the next case, which expects just its own table to
        // be missing.
        runSql(store->location(), "alter table lost rename to " + broken.table);
    }
    // Nothing of the failure stays behind: each opens now.
    ui.open("dmm", {0});
    EXPECT_EQ(ui.formName(), "frmDMM");
}

TEST_P(ArchiveWindowTest, WithoutASelectedTableTheArchiveWaitsForAKeyAndStaysShut)
{
    startOnSample();
    const QString caller = ui.formName();
    // The archive takes its record from the selected table; with none selected it reports that and
    // does not open.
    ui.app().workspace().select(nullptr);
    ui.expectBox("Kein Archivfeld geöffnet!")
        .open("archivverw", {QString::number(sample.objnr), 200});
    EXPECT_EQ(ui.formName(), caller);
}

TEST_P(ArchiveWindowTest, AnEntryKeepsWhatIsTypedAndRefusesAnImpossibleDate)
{
    openArchiveOfTheProject();
    // The highest key belongs to the entry saved last, so this is read again after each save.
    const auto newest = [this] {
        return store->find(archiv, store->value(from(archiv), maximum(archiv.lfdnr))).value();
    };
    // Title and archive number are cut to the width of their columns, 50 and 10 characters,
    // whereas the note has to come back whole.
    for (const auto& [what, text] : hostileTexts()) {
        ui.clickNode("archivtv", archive::kindKey(int(ArchiveKind::Plans)));
        ui.toolbar("cmd_new");
        enter(ui, "txtTitel", text);
        enter(ui, "txtArchivnr", text);
        enter(ui, "edtInfo", text);
        ui.toolbar("cmd_save");
        const Row stored = newest();
        EXPECT_EQ(stored[archiv.titel], keptOf(text, 50)) << what;
        EXPECT_EQ(stored[archiv.archivnr], keptOf(text, 10)) << what;
        EXPECT_EQ(stored[archiv.info], text) << what;
    }

    const int entry = newest().key();
    // A valid date is saved first, so that the last check can tell whether a refused one got into
    // the row.
    ui.fill("txtErstellt", "15.06.2026");
    ui.toolbar("cmd_save");
    for (const auto& [typed, refusal] : impossibleDates()) {
        ui.fill("txtErstellt", typed);
        ui.expectBox(refusal).toolbar("cmd_save");
        // The refused text stays in the field so that it can be corrected.
        EXPECT_EQ(ui.text("txtErstellt"), typed);
    }
    EXPECT_EQ(store->find(archiv, entry).value()[archiv.erstellt], QDate(2026, 6, 15));
}

} // namespace
} // namespace fondara
