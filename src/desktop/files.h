#pragma once

#include <QStringList>

#include <functional>
#include <optional>

/// Folders and files. Paths keep their letter case. An empty name is never the current folder:
/// it names nothing.
namespace fondara::desktop {

/// Trimmed, with the platform's separator, none doubled, and exactly one at the end.
QString folderPath(const QString& folder);

/// Whether both name one folder or file, however they are spelt or linked.
bool isSamePath(const QString& left, const QString& right);
/// Whether `path` is `folder` or lies somewhere below it, however either is spelt or linked.
bool isWithin(const QString& path, const QString& folder);

bool folderExists(const QString& folder);
bool fileExists(const QString& file);
/// The notice, naming it, of something that is there where a file is to be read but is none: a
/// named pipe or a device would keep the reader waiting, or give bytes without end. A reader
/// judges the file that it opened by PlacedFile instead, since the path may name another one by
/// then.
std::optional<QString> notAFile(const QString& file);

/// Also creates missing parents. True when the folder exists afterwards. Each new folder gets the
/// mode that the umask leaves, or rwx------ within a folder kept to its owner.
bool createFolder(const QString& folder);
/// A new folder that nobody but its owner can enter, so that nobody else can place anything in
/// it while it is being written. False when anything had that name already.
bool createPrivateFolder(const QString& folder);
/// Gives the folder the access that a new folder gets, once it has been written.
bool shareFolder(const QString& folder);

/// What closeToOthers() found and left.
struct FolderAccess
{
    bool wasOpen = false;  ///< others could reach into it
    bool isClosed = false; ///< they cannot now
    QString mode;          ///< as `ls -l` shows it afterwards, such as "rwxrws---"
};
/// Takes from everybody but the folder's owner and group all access to it, and keeps the rest of
/// its mode, the group's setgid among it. What lies inside is then out of their reach, whatever
/// its own mode.
FolderAccess closeToOthers(const QString& folder);

/// Keeps the folder to its owner: it becomes rwx------, and from now on what this program makes
/// in it gets rwx------ as a folder and rw------- as a file, whatever the umask. False when its
/// mode could not be changed.
bool keepToOwner(const QString& folder);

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

/// True when the file is gone afterwards; false when there was none. As the steps below, it
/// first calls beforeFileStep().
bool removeFile(const QString& file);

/// Whether `path` lies in a folder that keepToOwner() was given.
bool isKeptToOwner(const QString& path);

/// The mode that a new file at `file` gets: its owner's alone in a folder kept to its owner,
/// else what the umask leaves of 0666.
uint newFileMode(const QString& file = {});

/// Creates an empty file with the mode that the umask leaves for a new file, as every file of ours
/// gets it (rw------- within a folder kept to its owner). SQLite, left to create its files itself,
/// lets nobody but their owner write them, whatever the umask allows. False when the file was there
/// already or could not be made.
bool createEmptyFile(const QString& file);

/// Never over an existing file, and `target` is there only once it is whole. False when it is not
/// there afterwards, or the source is no regular file. The copy gets the mode of a new file, not
/// the source's, which may let nobody else read it. It, too, first calls beforeFileStep().
bool copyFile(const QString& source, const QString& target);
/// Gives the file another name in place, never over an existing one.
bool renameFile(const QString& from, const QString& to);
/// Gives the file a second name in its folder, never over an existing file: a hard link, or a
/// copy where the drive has none. False when `to` is not there afterwards. It, too, first calls
/// beforeFileStep().
bool addFileName(const QString& file, const QString& to);
/// Whether both are names of one file that addFileName() has linked, rather than two spellings
/// of one name.
bool isSecondName(const QString& file, const QString& other);

// Replacing. A reader, and a program that is killed half-way, find the old file or folder or the
// new one, never a part of the new one in its place. Each step that changes something on disk
// first calls beforeFileStep(), so that a test can stop the program between any two of them.

/// Writes `content` to a temporary file beside `file` and puts it in the place of `file`, as
/// SaveFile does. Gives the reason when that failed; then the old file is left as it was.
std::optional<QString> writeWholeFile(const QString& file, const QByteArray& content);
/// Puts the file `part` in the place of `target`, over an existing one, in one step.
bool replaceFile(const QString& part, const QString& target);
/// Puts the folder `part` in the place of `target` with all its files. An existing `target` is
/// first moved aside to its name with ".old", which goes at the end. A link or other non-folder
/// at `target` or ".old" is moved and removed as what it is, never followed.
bool replaceFolder(const QString& part, const QString& target);
/// `target`; or, when replaceFolder() was stopped between its two moves, the folder that it had
/// moved aside. Changes nothing, so it is safe beside a running replaceFolder().
QString replacedFolder(const QString& target);
/// Ends what a stopped replaceFolder() of `target` has left: puts the old folder back in place or
/// removes it, and removes `part`. Whatever is no folder at any of the three names is removed.
void settleFolder(const QString& part, const QString& target);
/// Removes the folder and everything in it, entering no link; a link or other non-folder in its
/// place goes as what it is. True when it is gone.
bool removeFolder(const QString& folder);

/// The steps are "write", "replace" and "remove", each with the path that it changes.
using FileStep = std::function<void(const char* step, const QString& path)>;
FileStep& beforeFileStep();
/// For a writer that changes a file by other means, such as a database of its own.
void fileStep(const char* step, const QString& path);

/// The free bytes of the drive that holds `path`; nothing when the system does not tell.
std::optional<qint64> freeSpace(const QString& path);

/// The folder for temporary files, as folderPath() writes it.
QString tempFolder();

} // namespace fondara::desktop
