/*
 * Measures, shrinks, rotates, crops and renames picture files, and works out what the image table
 * stores about them. rotateImage and cropImage only supply the change; rewriteImage does the
 * checks, encodes the result in memory and replaces the file. imgFileDats returns assignments and
 * leaves the writing to its caller. renameArchivFile changes disk and rows together and uses the
 * store's commit and rollback hooks to keep both in step.
 */
#include "archive/logic/images.h"

#include "base/clock.h"
#include "desktop/files.h"
#include "desktop/placed_file.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace fondara::imaging {

using namespace db;

namespace {

constexpr double inchInMetres = 0.0254;
constexpr int longestFileName = 255;
/// Scans of large plans come to a few hundred megabytes.
constexpr qint64 largestPicture = qint64(1) << 30;

std::optional<QImage> load(const QString& path)
{
    // The clerk may have chosen a link to the picture; but a pipe would keep the reader waiting.
    desktop::PlacedFile file(path, largestPicture, desktop::Link::Followed);
    if (!file.isOpen())
        return std::nullopt;
    QImageReader reader(&file.device());
    // An orientation noted in the picture is not applied, so width and height are those of the
    // stored pixels.
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

QString pixelFormatName(QImage::Format format)
{
    switch (format) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return "1bppIndexed";
    case QImage::Format_Indexed8:
        return "8bppIndexed";
    case QImage::Format_Grayscale8:
        return "8bppGrayScale";
    case QImage::Format_Grayscale16:
        return "16bppGrayScale";
    case QImage::Format_RGB16:
        return "16bppRgb565";
    case QImage::Format_RGB888:
        return "24bppRgb";
    case QImage::Format_RGB32:
        return "32bppRgb";
    case QImage::Format_ARGB32:
        return "32bppArgb";
    case QImage::Format_ARGB32_Premultiplied:
        return "32bppPArgb";
    default:
        // The number is that of Qt's enum: Format_RGBA8888 comes out as "Format17".
        return "Format" + QString::number(int(format));
    }
}

/// The format that Qt writes for an extension that may be rotated; empty for one it cannot write.
QByteArray writtenFormat(const QString& upperExtension)
{
    if (upperExtension == "BMP")
        return "BMP";
    if (upperExtension == "JPG")
        return "JPEG";
    if (upperExtension == "PNG")
        return "PNG";
    if (upperExtension == "TIFF")
        return "TIFF";
    // GIF ends here as well, and rewriteImage answers the empty result with a message of its own.
    return {};
}

} // namespace

QSize thumbnailSize(QSize image, QSize maximum)
{
    // A picture that fits keeps its size and is not enlarged.
    if (image.width() <= maximum.width() && image.height() <= maximum.height())
        return image;
    // Keeps a zero side out of the divisions below.
    if (image.width() <= 0 || image.height() <= 0)
        return maximum;
    int width = maximum.width();
    int height = maximum.height();
    // The longer side takes its maximum and the other follows: with 200 by 200 allowed, 4000 by
    // 3000 becomes 200 by 150 and 3000 by 4000 becomes 150 by 200. The product is formed in 64
    // bits because it may exceed an int.
    if (image.width() < image.height())
        width = int(qint64(maximum.height()) * image.width() / image.height());
    else
        height = int(qint64(maximum.width()) * image.height() / image.width());
    // The derived side can pass its own maximum when the box is not square: 1000 by 900 in 200 by
    // 100 derives a height of 180, which is cut to 100.
    return {std::min(width, maximum.width()), std::min(height, maximum.height())};
}

QByteArray makeThumbnail(const QString& path, QSize maximum)
{
    const std::optional<QImage> image = load(path);
    if (!image)
        return {};
    // thumbnailSize has settled both sides already, so Qt must not fit the picture a second time.
    const QImage thumb = image->scaled(thumbnailSize(image->size(), maximum), Qt::IgnoreAspectRatio,
                                       Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!thumb.save(&buffer, "JPEG"))
        return {};
    return bytes;
}

ImageFacts measure(const QString& path)
{
    const std::optional<QImage> image = load(path);
    if (!image)
        return {};
    // Qt counts dots per metre: 11811 times 0.0254 is 299.9994, which only rounding turns into 300
    // dpi.
    return {
        image->width(), image->height(), int(std::lround(image->dotsPerMeterX() * inchInMetres)),
        int(std::lround(image->dotsPerMeterY() * inchInMetres)), pixelFormatName(image->format())};
}

namespace {

/// Replaces the picture of the file by what `change` makes of it, through a temporary file, and
/// leaves a read-only file read-only. `wrongFormat` refuses another extension than the five.
Outcome rewriteImage(const QString& path, const QString& wrongFormat,
                     const std::function<std::optional<QImage>(const QImage&)>& change)
{
    // A missing file ends here without a refusal and without calling change.
    if (!desktop::fileExists(path))
        return {};
    // Upper-casing lets "plan.jpg" pass as JPG. The spellings "jpeg" and "tif" are not in the list
    // and are refused.
    const QString extension = QFileInfo(path).suffix().toUpper();
    if (!QStringList{"BMP", "GIF", "JPG", "PNG", "TIFF"}.contains(extension))
        return refuse(wrongFormat);
    const QByteArray format = writtenFormat(extension);
    if (format.isEmpty())
        return refuse("GIF-Dateien kann dieses Programm nicht schreiben. Das Bild bleibt, wie es "
                      "ist.");
    const std::optional<QImage> image = load(path);
    if (!image)
        return refuse(unreadableImage);
    const std::optional<QImage> changed = change(*image);
    if (!changed)
        return refuse("Der Ausschnitt liegt nicht im Bild!");
    // A link is replaced by the changed picture, and the file that it leads to is left alone,
    // its mode too.
    const bool wasReadOnly = !QFileInfo(path).isSymLink() && desktop::isReadOnly(path);
    // The flag is lifted only for the time of the write. Refusals that depend on the picture
    // itself come earlier, so they leave the flag untouched.
    if (wasReadOnly && !desktop::setReadOnly(path, false))
        return refuse("Die Bilddatei ist schreibgeschützt!");
    // The new picture replaces the file only once it has been written whole.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The chain stops at the first failure, so a picture that cannot be encoded never reaches the
    // file. A result of writeWholeFile that tests true counts as failure, hence the negation.
    const bool written = buffer.open(QIODevice::WriteOnly) && changed->save(&buffer, format)
                         && !desktop::writeWholeFile(path, bytes);
    // Runs after a failed write too, so that the file does not stay writable.
    if (wasReadOnly)
        desktop::setReadOnly(path, true);
    if (!written)
        return refuse("Das geänderte Bild konnte nicht gespeichert werden!");
    return {};
}

} // namespace

Outcome rotateImage(const QString& path)
{
    return rewriteImage(path, "Dieses Format kann in diesem Programm nicht gedreht werden!",
                        [](const QImage& image) {
                            // A quarter turn clockwise, which swaps width and height.
                            return std::optional(image.transformed(QTransform().rotate(90)));
                        });
}

Outcome cropImage(const QString& path, QRect rectangle)
{
    return rewriteImage(path, "Dieses Format kann in diesem Programm nicht zugeschnitten werden!",
                        [rectangle](const QImage& image) -> std::optional<QImage> {
                            // A selection that reaches over the edge is cut to the picture: 50 by
                            // 50 starting at 80, 0 in a picture of 100 by 100 keeps 20 by 50. One
                            // wholly outside is empty, and rewriteImage refuses it.
                            const QRect kept = rectangle.intersected(image.rect());
                            if (kept.isEmpty())
                                return std::nullopt;
                            return image.copy(kept);
                        });
}

// An empty result means that the row can stay as it is. automatic and force both cause an existing
// file to be read again even if its time is unchanged; they play no part when the file name is
// blank or the file is missing.
Assignments imgFileDats(const Row& image, bool automatic, bool force)
{
    const QString file = image[db::images.imgfile].trimmed();
    const auto& table = db::images;
    if (file.isEmpty()) {
        // A row without a file is cleared once; if nothing is left in it, no assignments are
        // returned and the caller has nothing to write.
        const bool hasData = image[table.groesse] != 0 || image[table.hoehe] != 0
                             || image[table.breite] != 0 || image[table.dpiv] != 0
                             || image[table.dpih] != 0 || !image[table.thumb].isEmpty()
                             || !image[table.suchbegriff1].isEmpty() || image[table.vkerror];
        if (!hasData)
            return {};
        return {{table.groesse, 0},
                {table.hoehe, 0},
                {table.breite, 0},
                {table.dpiv, 0},
                {table.dpih, 0},
                {table.thumb, QString()},
                {table.suchbegriff1, QString()},
                {table.vkerror, false}};
    }
    const QFileInfo info(file);
    // For a missing file only the error flag is set. The old measures and the thumbnail stay in
    // the row.
    if (!info.isFile()) {
        if (image[table.vkerror])
            return {};
        return {{table.vkerror, true}};
    }
    const QDateTime written = info.lastModified();
    const QDateTime stored = image[table.filedz];
    // Compared in whole seconds, so that fractions kept on one side only do not count as a change:
    // 12:00:05.300 equals 12:00:05.
    const bool changed = stored.isNull() || stored.toSecsSinceEpoch() != written.toSecsSinceEpoch();
    // A set error flag is reason enough to read the file, since it exists again and the flag has
    // to be cleared.
    if (!(automatic || force || image[table.vkerror] || changed))
        return {};
    const ImageFacts facts = measure(file);
    // The size is stored in units of 1000 bytes, so 2345678 bytes become 2345. The thumbnail is
    // JPEG data turned into Base64, because its column holds text.
    Assignments values{{table.vkerror, false},
                       {table.breite, facts.width},
                       {table.hoehe, facts.height},
                       {table.dpih, facts.dpih},
                       {table.dpiv, facts.dpiv},
                       {table.suchbegriff1, facts.pixelFormat},
                       {table.filedz, written},
                       {table.groesse, int(info.size() / 1000)},
                       {table.thumb, QString::fromLatin1(makeThumbnail(file).toBase64())}};
    // Filled only while empty, so later readings keep the first value.
    if (QDateTime(image[table.datumzeit]).isNull())
        values.push_back({table.datumzeit, Clock::now()});
    return values;
}

Outcome checkNewFileName(const QString& name)
{
    const QString trimmed = name.trimmed();
    // "." and ".." stand for folders and cannot name a file.
    if (trimmed.isEmpty() || trimmed == "." || trimmed == "..")
        return refuse("Bitte geben Sie einen Dateinamen an!");
    if (trimmed.size() > longestFileName)
        return refuse(QString("Ein Dateiname hat höchstens %1 Zeichen!").arg(longestFileName));
    // Also what the workstations' file system forbids, so that every clerk can open the file.
    static const QString forbidden = "/\\:*?\"<>|";
    for (const QChar c : trimmed) {
        // Control characters inside the name, such as a tab, are refused with the same message.
        if (forbidden.contains(c) || c.unicode() < 32)
            return refuse("Ein Dateiname darf keine Trennzeichen, Anführungszeichen und keines "
                          "der Zeichen : * ? < > | enthalten!");
    }
    return {};
}

// The order carries the safety of the rename: add the new name, update the rows, commit, and only
// then remove the old name. Removing the old name earlier would leave the rows pointing at nothing
// after a rollback.
Outcome renameArchivFile(Store& store, const QString& oldName, const QString& newName,
                         const QString& folder, int current)
{
    if (Outcome checked = checkNewFileName(newName); !checked)
        return checked;
    const QString directory = desktop::folderPath(folder);
    const QString oldPath = QDir::toNativeSeparators(directory + oldName.trimmed());
    const QString newPath = QDir::toNativeSeparators(directory + newName.trimmed());
    // An unchanged name succeeds before the disk or the store is touched.
    if (oldPath == newPath)
        return {};
    if (!desktop::fileExists(oldPath))
        return refuse("Die Datei " + oldPath + " ist nicht vorhanden!");
    // What a rename that was stopped half-way leaves: the new name beside the old one.
    const bool isNamedAlready = desktop::isSecondName(oldPath, newPath);
    // A file under the new path is accepted only if it is the same file under a second name. The
    // call then resumes the interrupted rename.
    if (QFileInfo::exists(newPath) && !isNamedAlready)
        return refuse("Eine Datei " + newName.trimmed()
                      + " gibt es in diesem Verzeichnis schon. Sie wird nicht überschrieben.");
    // This row tells which place the rename concerns. If it no longer exists, the file is still
    // renamed but no row is updated.
    const std::optional<Row> place = store.find(db::images, current);
    const auto& table = db::images;
    // The file keeps its old name beside the new one until the rows name the new one, so that
    // the rows and the disk share a name after a stop at any step.
    return store.transaction([&]() -> Outcome {
        // The rollback step is registered only when this call added the name, so a second name
        // found at the start is not removed.
        if (!isNamedAlready) {
            if (!desktop::addFileName(oldPath, newPath))
                return refuse("Die Datei konnte nicht umbenannt werden!");
            store.onRollback([=] { desktop::removeFile(newPath); });
        }
        store.onCommit([=] {
            // Ends here when the old name is gone, or when its removal failed for a reason other
            // than the read-only flag.
            if (desktop::removeFile(oldPath) || !desktop::isReadOnly(oldPath))
                return;
            // Windows removes no read-only file, and both names share the flag.
            desktop::setReadOnly(oldPath, false);
            desktop::removeFile(oldPath);
            // The flag was lifted for both names at once, so it is set again on the one that
            // remains.
            desktop::setReadOnly(newPath, true);
        });
        if (!place)
            return {};
        // Rows belong to the same place when all four ids agree with those of the current row.
        const Predicate samePlace =
            table.e2_id == (*place)[table.e2_id] && table.e3_id == (*place)[table.e3_id]
            && table.e4_id == (*place)[table.e4_id] && table.e5_id == (*place)[table.e5_id];
        for (const Row& row : store.rows(table, samePlace)) {
            // Only rows that link exactly the old path change; other pictures of the same place
            // keep their links.
            if (row[table.imgfile].trimmed() == oldPath)
                store.update(table, row.key(), {{table.imgfile, newPath}});
        }
        return {};
    });
}

} // namespace fondara::imaging
