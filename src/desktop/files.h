#pragma once

#include <QStringList>

#include <optional>

/// Folders and files. Paths keep their letter case. An empty name is never the current folder:
/// it names nothing.
namespace fondara::desktop {

/// Trimmed, with the platform's separator, none doubled, and exactly one at the end.
QString folderPath(const QString& folder);

/// Whether both name one folder or file, however they are spelt or linked.
bool isSamePath(const QString& left, const QString& right);

bool folderExists(const QString& folder);
bool fileExists(const QString& file);

/// Also creates missing parents. True when the folder exists afterwards.
bool createFolder(const QString& folder);

/// Finds out by creating a file there, since permissions do not tell the whole story.
bool isWritableFolder(const QString& folder);

/// The full paths of the folder's files, hidden ones too, by name. The mask knows "*" and "?" and
/// ignores case; as users expect, "_*.*" also matches a name without an extension.
QStringList filesIn(const QString& folder, const QString& mask = "*");

/// Removes what filesIn() finds, and gives the files that would not go.
QStringList removeFiles(const QString& folder, const QString& mask = "*");

/// Whether the file's owner may not write it; the answer is the same for an administrator.
bool isReadOnly(const QString& file);
/// False when the file is missing or its attributes cannot be changed.
bool setReadOnly(const QString& file, bool readOnly);

/// True when the file is gone afterwards; false when there was none.
bool removeFile(const QString& file);

/// Never over an existing file. False when `target` is not there afterwards.
bool copyFile(const QString& source, const QString& target);
/// Gives the file another name in place, never over an existing one.
bool renameFile(const QString& from, const QString& to);

/// The free bytes of the drive that holds `path`; nothing when the system does not tell.
std::optional<qint64> freeSpace(const QString& path);

/// The folder for temporary files, as folderPath() writes it.
QString tempFolder();

} // namespace fondara::desktop
