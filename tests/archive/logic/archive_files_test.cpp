/*
 * Tests the archive's file handling with real files in the test's folder and rows in a database.
 * The fixture's helpers create a file or a small picture and return its path, which the tests hand
 * to the archive and imaging functions. Afterwards they look at the returned value, at the bytes
 * left on disk and, where a row is involved, at the row read back from the store. A refusal has to
 * leave things as they were, so several tests keep the bytes from before the call and compare
 * them.
 */
#include "archive/logic/archive_entries.h"
#include "archive/logic/images.h"
#include "desktop/files.h"
#include "support/data_test.h"
#include "support/full_disk.h"
#include "support/placed_things.h"
#include "support/within_a_second.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace fondara {
namespace {

using namespace db;

class ArchiveFilesTest : public DataTest
{
protected:
    // Makes missing parent folders first, so that a name such as eingang/brief.pdf works, and
    // replaces what an existing file held. The file is closed on return, so the path can be used
    // at once. EXPECT is used because GoogleTest's ASSERT macros need a function that returns
    // void.
    QString file(const QString& name, const QByteArray& content = "x")
    {
        const QString path = QDir(folder()).filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return path;
    }
    // Saves a white picture of the given size. Qt chooses the format by the suffix, except for
    // tiff in any case of letters, where the format is named outright.
    QString picture(const QString& name, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setPixel(0, 0, qRgb(255, 0, 0)); // marks the top left corner
        const QString path = QDir(folder()).filePath(name);
        EXPECT_TRUE(
            image.save(path, QFileInfo(name).suffix().toUpper() == "TIFF" ? "TIFF" : nullptr));
        return path;
    }
    // Gives an empty array for a file that cannot be opened, so a missing file and an empty one
    // look the same here.
    static QByteArray content(const QString& path)
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
};
ON_SQLITE(ArchiveFilesTest);

TEST(PaperFormats, EachIsTheLastHalvedAndRoundedDown)
{
    // The longer side is halved and rounded down, and the old shorter side becomes the longer one:
    // 1189 / 2 gives 594, so A0 of 1189 x 841 is followed by A1 of 841 x 594. Format 1 has a name
    // but no size, and the numbers 0 and 15 on either side of the range have neither.
    const std::vector<std::tuple<int, QString, QSize>> cases{{1, "frei", {}},
                                                             {2, "DIN A0", {1189, 841}},
                                                             {3, "DIN A1", {841, 594}},
                                                             {6, "DIN A4", {297, 210}},
                                                             {7, "DIN A5", {210, 148}},
                                                             {14, "DIN A12", {18, 13}},
                                                             {0, "", {}},
                                                             {15, "", {}}};
    for (const auto& [format, name, size] : cases) {
        EXPECT_EQ(archive::formatName(format), name) << format;
        EXPECT_EQ(archive::paperSize(format), size) << format;
    }
    // The key starts with the level, which is the kind plus 2, padded with an underscore to two
    // characters; the number follows in eight digits. Kind 3 and entry 42 thus give 5_ and
    // 00000042.
    EXPECT_EQ(archive::entryKey(3, 42), "5_00000042");
    EXPECT_EQ(archive::kindKey(9), "2_00000009");
    EXPECT_EQ(archive::entryKey(9, 42), "1100000042"); // kinds from 8 on have a level of two digits
    // A kilobyte is 1000 bytes here, and the third decimal is cut off, not rounded: 1234.567
    // becomes 1.234,56.
    EXPECT_EQ(archive::kilobytes(1'234'567), "1.234,56 KB");
    // The blank goes before the text is cut to 50 characters; the other way round only 49 letters
    // would be left.
    EXPECT_EQ(archive::nodeText(" " + QString(60, u'x')), QString(50, u'x'));
}

TEST_P(ArchiveFilesTest, LinkingNamesAnUntitledEntryAfterItsFile)
{
    const int untitled = store->insert(archiv, {{archiv.vk_id, 1}, {archiv.vktab, "VBGBMA"}});
    const int titled = store->insert(archiv, {{archiv.titel, "Grundriss"}});
    // The name has two dots, and just the last suffix is dropped for the title, so the .v2 stays.
    const QString plan = file("Pläne/Plan_EG.v2.pdf");
    ASSERT_TRUE(archive::linkFile(*store, untitled, plan));
    ASSERT_TRUE(archive::linkFile(*store, titled, plan));
    EXPECT_EQ(store->find(archiv, untitled).value()[archiv.titel], "Plan_EG.v2");
    EXPECT_EQ(store->find(archiv, untitled).value()[archiv.datei], plan);
    EXPECT_EQ(store->find(archiv, titled).value()[archiv.titel], "Grundriss");

    // Linking an empty path takes the link away but leaves the title alone.
    ASSERT_TRUE(archive::linkFile(*store, titled, ""));
    EXPECT_EQ(store->find(archiv, titled).value()[archiv.datei], "");
    EXPECT_EQ(store->find(archiv, titled).value()[archiv.titel], "Grundriss");
    EXPECT_TRUE(desktop::fileExists(plan)); // linked in place, never moved
}

TEST_P(ArchiveFilesTest, OnlyARealCopyOffersToEraseTheSource)
{
    // The target folder does not exist yet, so the first copy has to create it as well.
    const QString source = file("eingang/brief.pdf", "neu");
    const QString target = QDir(folder()).filePath("archiv/Allgemein");
    EXPECT_EQ(archive::copyArchivFile(target, source).result, archive::CopyResult::Copied);
    EXPECT_EQ(content(target + "/brief.pdf"), "neu");

    // The source now differs from the copy, so an overwritten target would show in its content.
    file("eingang/brief.pdf", "neuer");
    EXPECT_EQ(archive::copyArchivFile(target, source).result, archive::CopyResult::TargetExists);
    EXPECT_EQ(content(target + "/brief.pdf"), "neu");
    // The file exists in the target here too, yet the answer is SameFile: that case has to be told
    // apart from TargetExists, since erasing the source would erase the one file there is.
    EXPECT_EQ(archive::copyArchivFile(target, target + "/brief.pdf").result,
              archive::CopyResult::SameFile);
    EXPECT_EQ(archive::copyArchivFile(target, source + ".fehlt").result,
              archive::CopyResult::NothingToCopy);

    EXPECT_TRUE(archive::eraseAvFile(source));
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_FALSE(archive::eraseAvFile(source));
}

TEST_P(ArchiveFilesTest, AttributesAreReadTheLinuxWay)
{
    const QString hidden = file(".notiz", QByteArray(2500, 'x'));
    desktop::setReadOnly(hidden, true);
    const archive::FileFacts facts = archive::fileFacts(hidden);
    EXPECT_TRUE(facts.exists && facts.hidden && facts.readOnly && !facts.directory);
    EXPECT_EQ(facts.size, 2500);
    EXPECT_TRUE(archive::fileFacts(folder()).directory);
    EXPECT_FALSE(archive::fileFacts(hidden + "x").exists);
    desktop::setReadOnly(hidden, false);

    // The first call stores the size and reports a change; the second finds the same size and
    // reports none.
    const int entry = store->insert(archiv, {{archiv.datei, hidden}});
    EXPECT_TRUE(archive::refFileAttribute(*store, entry));
    EXPECT_FALSE(archive::refFileAttribute(*store, entry));
    EXPECT_EQ(store->find(archiv, entry).value()[archiv.groesse], Decimal::fromUnits(2500));
}

TEST(Thumbnails, FitTheLongerSideAndMayDistort)
{
    // The limits are 150 wide and 170 high. A picture of 1000 x 2000 is scaled by its height to
    // 170, which makes it 85 wide. One of 900 x 1000 would become 153 x 170 and is squeezed to
    // 150, which is the distortion meant. A picture that already fits, such as 100 x 80, is not
    // enlarged.
    const std::vector<std::pair<QSize, QSize>> cases{{{1000, 2000}, {85, 170}},
                                                     {{2000, 1000}, {150, 75}},
                                                     {{1000, 1000}, {150, 150}},
                                                     {{100, 80}, {100, 80}},
                                                     {{900, 1000}, {150, 170}}};
    for (const auto& [image, thumb] : cases)
        EXPECT_EQ(imaging::thumbnailSize(image, imaging::thumbnailMaximum), thumb) << image.width();
}

TEST_P(ArchiveFilesTest, RotationTurnsClockwiseAndKeepsTheFileReadOnly)
{
    // The mixed case of the suffixes is deliberate input: JPG and Tiff have to be accepted like
    // their lower case forms.
    for (const QString name : {"bild.png", "bild.JPG", "bild.bmp", "bild.Tiff"}) {
        const QString path = picture(name, {4, 2});
        desktop::setReadOnly(path, true);
        ASSERT_TRUE(imaging::rotateImage(path)) << name.toStdString();
        const QImage turned(path);
        EXPECT_EQ(turned.size(), QSize(2, 4)) << name.toStdString();
        // JPEG is lossy, so its pixel need not come back as exact red and is left out. In the
        // others the pixel at 0, 0 of a picture 2 high moves to x = 2 - 1 - 0 = 1, y = 0.
        if (!name.endsWith("JPG")) { // the top left corner is now the top right one
            EXPECT_EQ(turned.pixel(1, 0), qRgb(255, 0, 0)) << name.toStdString();
        }
        EXPECT_TRUE(desktop::isReadOnly(path)) << name.toStdString();
    }
    // Qt writes no GIF, so that is refused as well.
    for (const QString name : {"bild.jpeg", "bild.tif", "bild.gif"}) {
        const QString path = file(name, "GIF89a");
        const QByteArray before = content(path);
        EXPECT_FALSE(imaging::rotateImage(path)) << name.toStdString();
        EXPECT_EQ(content(path), before);
    }
}

TEST_P(ArchiveFilesTest, ATurnThatTheDiskCannotHoldLeavesThePicture)
{
    // The varied pixels keep the PNG from shrinking to almost nothing, so that half its size is a
    // real shortage for the turned picture.
    QImage noise(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb(x * 37 % 256, y * 91 % 256, (x * y) % 256));
    }
    const QString path = QDir(folder()).filePath("foto.png");
    ASSERT_TRUE(noise.save(path));
    const QByteArray before = content(path);
    // Declared outside the block so that the message can be checked after the disk object is gone
    // and the files can be read under normal conditions.
    Outcome turned;
    {
        const FullDisk disk(before.size() / 2);
        turned = imaging::rotateImage(path);
    }
    EXPECT_EQ(turned.message(), "Das geänderte Bild konnte nicht gespeichert werden!");
    EXPECT_EQ(content(path), before);
    // The picture itself is the one match, so no half-written file stays beside it.
    EXPECT_EQ(desktop::filesIn(folder(), "foto*"), QStringList{QDir::toNativeSeparators(path)});
}

TEST_P(ArchiveFilesTest, APictureIsReadOnlyFromAFileAndTurnedWithoutWritingThroughALink)
{
    const Elsewhere elsewhere;
    for (const PlacedThing& placed : placedThings(elsewhere)) {
        SCOPED_TRACE(placed.what);
        const QString path = QDir(folder()).filePath("plan.png");
        // The path is the same for each thing placed, so the previous one has to go first.
        removePlaced(path);
        placed.place(path);
        // Whatever is placed there counts as no picture: width 0 and an empty thumbnail. What lies
        // elsewhere must not change through it.
        EXPECT_EQ(within<int>([=] { return imaging::measure(path).width; }), 0);
        EXPECT_EQ(within<qsizetype>([=] { return imaging::makeThumbnail(path).size(); }), 0);
        EXPECT_TRUE(elsewhere.isUnchanged());
    }
    // The clerk may have linked a picture of his own: it is read, and turning it replaces the
    // link with the turned picture rather than changing his.
    const QTemporaryDir own;
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(own.filePath("eigen.png")));
    // Write protection on the clerk's own file is checked again at the end, as turning the link
    // must not lift it there.
    desktop::setReadOnly(own.filePath("eigen.png"), true);
    const QByteArray before = content(own.filePath("eigen.png"));
    const QString path = QDir(folder()).filePath("verweis.png");
    ASSERT_TRUE(QFile::link(own.filePath("eigen.png"), path));
    EXPECT_EQ(imaging::measure(path).width, 4);
    EXPECT_TRUE(imaging::rotateImage(path));
    // The link itself has been replaced by an ordinary file that holds the turned picture.
    EXPECT_TRUE(isRegularFile(path));
    EXPECT_EQ(QImage(path).size(), QSize(2, 4));
    EXPECT_EQ(content(own.filePath("eigen.png")), before);
    EXPECT_TRUE(desktop::isReadOnly(own.filePath("eigen.png")));
}

TEST_P(ArchiveFilesTest, CroppingKeepsThePartWithinTheRectangle)
{
    // The sizes fit a rectangle of 700 x 500 with its corner at 10, 10, cut off at the picture's
    // edge. At 800 x 600 it fits whole; at 100 x 50 there remain 100 - 10 = 90 and 50 - 10 = 40;
    // at 10 x 10 nothing remains and the crop is refused.
    const struct
    {
        QSize image;
        QSize kept; ///< empty when refused
    } cases[] = {{{800, 600}, {700, 500}}, {{100, 50}, {90, 40}}, {{10, 10}, {}}};
    for (const auto& [size, kept] : cases) {
        const QString path = picture("ausschnitt.png", size);
        QImage marked(path);
        marked.setPixel(10, 10, qRgb(0, 0, 255));
        ASSERT_TRUE(marked.save(path));
        desktop::setReadOnly(path, true);
        const QByteArray before = content(path);
        const Outcome cropped = imaging::cropImage(path);
        EXPECT_EQ(bool(cropped), !kept.isEmpty()) << size.width();
        if (kept.isEmpty()) {
            EXPECT_EQ(content(path), before);
        } else {
            const QImage result(path);
            EXPECT_EQ(result.size(), kept);
            EXPECT_EQ(result.pixel(0, 0), qRgb(0, 0, 255)) << "its corner was at 10, 10";
        }
        EXPECT_TRUE(desktop::isReadOnly(path));
        // The next case saves under the same name, so the file is made writable and removed.
        // Before that, the protection has to have outlived both a crop and a refusal.
        desktop::setReadOnly(path, false);
        QFile::remove(path);
    }
    const QString other = file("bild.tif", "II*");
    EXPECT_FALSE(imaging::cropImage(other));
}

TEST_P(ArchiveFilesTest, ImageRowsFollowTheirFile)
{
    const QString path = picture("foto.png", {300, 200});
    const int key = store->insert(images, {{images.imgfile, path}});
    // Reads the row afresh, asks for the changes its file calls for and writes them if there are
    // any. The result tells whether there was something to write, so a second call shows if the
    // row has settled.
    auto refresh = [&](bool automatic) {
        const Assignments changes =
            imaging::imgFileDats(store->find(images, key).value(), automatic);
        if (!changes.empty())
            store->update(images, key, changes);
        return !changes.empty();
    };
    EXPECT_TRUE(refresh(false));
    Row row = store->find(images, key).value();
    EXPECT_EQ(row[images.breite], 300);
    // The thumbnail is kept in the row as Base64 text of an image file. From 300 x 200 the width
    // is brought to 150, which gives a height of 100.
    EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(row[images.thumb].toLatin1())).size(),
              QSize(150, 100));
    EXPECT_FALSE(refresh(false)); // the same file date

    QFile::rename(path, path + ".weg");
    // A missing file sets vkerror in the row; once the file is back, the next refresh clears it.
    EXPECT_TRUE(refresh(false));
    EXPECT_TRUE(store->find(images, key).value()[images.vkerror]);
    EXPECT_FALSE(refresh(false)); // told once
    QFile::rename(path + ".weg", path);
    EXPECT_TRUE(refresh(false));
    EXPECT_FALSE(store->find(images, key).value()[images.vkerror]);

    // A file that is no picture gives an empty thumbnail, not an old one.
    file("foto.png", "kein Bild");
    EXPECT_TRUE(refresh(true));
    EXPECT_EQ(store->find(images, key).value()[images.thumb], "");
}

TEST_P(ArchiveFilesTest, RenamingRelinksTheRowsOfOnePlaceAndRefusesHostileNames)
{
    const QString path = file("fotos/alt.png");
    const QString folderOf = QFileInfo(path).absolutePath();
    // The rows share the file and the first two ids and differ in e4_id alone, which decides
    // whether they belong to the same place.
    auto row = [&](int e4) {
        return store->insert(
            images,
            {{images.imgfile, path}, {images.e2_id, 1}, {images.e3_id, 2}, {images.e4_id, e4}});
    };
    const int current = row(3), twin = row(3), elsewhere = row(4);
    file("fotos/vorhanden.png", "anderes");

    // Refused are a quote, both kinds of separator, a way out of the folder, a name far too long,
    // a blank one and one that is taken. After the loop neither the files nor the three rows may
    // have changed.
    for (const QString& hostile :
         {QString("a\"b.png"), QString("../weg.png"), QString("a/b.png"), QString("a\\b.png"),
          QString(10'000, u'x'), QString("  "), QString("vorhanden.png")}) {
        EXPECT_FALSE(imaging::renameArchivFile(*store, "alt.png", hostile, folderOf, current))
            << hostile.left(20).toStdString();
    }
    EXPECT_TRUE(desktop::fileExists(path));
    EXPECT_EQ(content(folderOf + "/vorhanden.png"), "anderes");
    EXPECT_EQ(store->count(images, images.imgfile == path), 3);

    // Blanks around the name are trimmed, the one inside is kept. The row passed in and its twin
    // get the new path; the row with the other e4_id keeps the old one.
    ASSERT_TRUE(imaging::renameArchivFile(*store, "alt.png", " neu 1.png ", folderOf, current));
    const QString renamed = folderOf + "/neu 1.png";
    EXPECT_TRUE(desktop::fileExists(renamed));
    EXPECT_EQ(store->find(images, current).value()[images.imgfile], renamed);
    EXPECT_EQ(store->find(images, twin).value()[images.imgfile], renamed);
    EXPECT_EQ(store->find(images, elsewhere).value()[images.imgfile], path);
}

} // namespace
} // namespace fondara
