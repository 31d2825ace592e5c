#pragma once

// Folders and files, with the messages that tell the clerk what went wrong.

#include "shell/logic/app.h"

namespace fondara {

/// Whether the clerk is told of a failure.
enum class Verbose { No, Yes };

enum class DirResult {
    Done = 1,
    NothingToDo = 2, ///< it was already there, or already gone
    NoName = 3,
    Failed = 4,
};

inline bool succeeded(DirResult result)
{
    return result <= DirResult::NothingToDo;
}

/// Also creates missing parents.
DirResult createDir(App& app, const QString& folder, Verbose verbose = Verbose::Yes);
/// Likewise; it only words the missing name differently.
DirResult makeDir(App& app, const QString& folder, Verbose verbose = Verbose::Yes);
/// Removes the folder with its files, but not with subfolders. With messages it asks first.
DirResult removeDir(App& app, const QString& folder, Verbose verbose = Verbose::Yes);
/// Creates the new folder when there is no old one.
DirResult renameDir(App& app, const QString& from, const QString& to,
                    Verbose verbose = Verbose::Yes);

enum class RenameResult { Done = 0, NoName, SameName, Exists, Failed, ReadOnly };
RenameResult renameFile(App& app, const QString& from, const QString& to,
                        Verbose verbose = Verbose::Yes);

/// Trimmed, without a separator at the end and without doubled ones, save for the two that open a
/// network path.
QString checkPfadStr(const QString& path);
bool checkDir(const QString& folder);
/// True also when there is no such folder.
bool isDirEmpty(const QString& folder);
/// False for the folders that the program itself lives on.
bool checkZielDir(App& app, const QString& folder, Verbose verbose = Verbose::Yes);

/// Erases the matching files of the folder. Throws when one of them would not go.
void deleFiles(const QString& folder, const QString& mask = "*.*");

enum class FileArt { Other = 0, Image = 1 };
FileArt getFileArt(const QString& file);

/// A title as part of a file name.
QString konvFileString(const QString& title);

} // namespace fondara
