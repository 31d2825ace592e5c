#pragma once

// Archive entries and the files that they link. A file is linked where it lies: nothing here
// copies, moves or erases it unless the clerk asks for exactly that.

#include "archive/tables/archive.h"
#include "base/result.h"
#include "store/store.h"

#include <QSize>

namespace fondara::archive {

/// The paper formats of plans, stored in `nav1`: 1 is "frei", 2 to 14 are DIN A0 to A12.
inline constexpr int freeFormat = 1;
inline constexpr int lastFormat = 14;
QString formatName(int format);
/// Width (the long side) and height in millimetres; empty for "frei" and for unknown numbers.
QSize paperSize(int format);

/// The tree's keys: level, "_" and an id of 8 digits. An entry's level is its kind + 2.
QString themeKey(int record);
QString kindKey(int kind);
QString entryKey(int kind, int entry);
/// The title of an entry's node, which holds 50 characters.
QString nodeText(const QString& title);

/// Links the file to the entry in place; an empty path removes the link. An empty title becomes
/// the file's name without folder and extension.
Outcome linkFile(Store& store, int entry, const QString& path);

/// The folder below the archive path for an entry of `kind`, as the folder rule gives it.
QString archiveFolder(Store& store, const QString& archivePath, const QString& mainFolder,
                      int kind);

enum class CopyResult {
    NothingToCopy, ///< the source is missing
    NoRoom,        ///< "Restspeicherplatz auf dem Ziellaufwerk ist zu gering!"
    NoFolder,      ///< the target folder cannot be made
    SameFile,      ///< the source lies there already
    TargetExists,  ///< another file of that name is there, and is kept
    NotCopied,     ///< "Datei wurde nicht kopiert!!"
    Copied,        ///< only now may the source be erased
};
struct Copy
{
    CopyResult result;
    QString target;
};
Copy copyArchivFile(const QString& folder, const QString& source);

/// Erases a file that the clerk has been asked about; true when it is gone, false when there was
/// none.
bool eraseAvFile(const QString& file);

/// What the form shows of a linked file, live.
struct FileFacts
{
    bool exists = false;
    qint64 size = 0;
    QDateTime modified;
    bool readOnly = false;
    bool hidden = false;
    bool directory = false;
};
FileFacts fileFacts(const QString& path);
/// "1.234,56 KB": a KB is 1000 bytes.
QString kilobytes(qint64 bytes);

/// Brings size, date and time of the entry up to those of its file; false when they agreed.
bool refFileAttribute(Store& store, int entry);

} // namespace fondara::archive
