#pragma once

// Image files: their measurements, thumbnails and rotation, and the rows of `images` that name
// them. Qt's image formats stand in for an image library.

#include "archive/tables/archive.h"
#include "base/result.h"
#include "store/store.h"

#include <QRect>
#include <QSize>

namespace fondara::imaging {

/// What a clerk is told of a picture file that is there but cannot be loaded.
inline constexpr auto unreadableImage = "Die Bilddatei kann nicht gelesen werden!";

/// The largest thumbnail that the image rows keep.
inline constexpr QSize thumbnailMaximum{150, 170};

/// Never larger than the image. It may distort: the rule fits one side and cuts the other.
QSize thumbnailSize(QSize image, QSize maximum);
/// The JPEG bytes; empty when the file cannot be loaded.
QByteArray makeThumbnail(const QString& path, QSize maximum = thumbnailMaximum);

struct ImageFacts
{
    int width = 0;
    int height = 0;
    int dpih = 0;
    int dpiv = 0;
    QString pixelFormat;
};
/// All 0 when the file cannot be loaded.
ImageFacts measure(const QString& path);

/// Turns the file by 90° clockwise in place, through a temporary file, and leaves a read-only
/// file read-only. A file with another extension than BMP, GIF, JPG, PNG or TIFF is refused.
Outcome rotateImage(const QString& path);

/// The rectangle that the image service crops to when it is given none.
inline constexpr QRect cropRectangle{10, 10, 700, 500};
/// Keeps only the part of the picture within `rectangle`, in place and as rotateImage does; a
/// rectangle beyond the picture is cut to it, one that misses it is refused.
Outcome cropImage(const QString& path, QRect rectangle = cropRectangle);

/// What brings the image row up to its file: measured when `automatic`, `force`, a stored link
/// error or another file date ask for it. Empty when nothing is to change.
Assignments imgFileDats(const Row& image, bool automatic, bool force = false);

/// Whether `name` can be a new file name in a folder; a refusal says why.
Outcome checkNewFileName(const QString& name);

/// Renames the file `oldName` of `folder` and relinks the image rows of the same structure place
/// as `current` that name it. Nothing changes when the new name is refused, taken or the rename
/// fails. The file has both names until the rows are stored, so that after a stop at any step the
/// rows and the disk share a name, the other one perhaps beside it; a new name so left is taken
/// up when the clerk renames the file to it again.
Outcome renameArchivFile(Store& store, const QString& oldName, const QString& newName,
                         const QString& folder, int current);

} // namespace fondara::imaging
