/*
 * Asks about paths and makes, copies, replaces and removes files and folders, so that a stop
 * half-way leaves something usable. Two pieces of state last as long as the program: the list of
 * folders given to keepToOwner(), which decides the mode of what is made later, and the hook that
 * fileStep() calls ahead of a change. keepToOwner() therefore has to run before anything is
 * created in its folder. Folders are exchanged by way of a ".old" neighbour: replaceFolder() makes
 * it, replacedFolder() finds it after a stop, and settleFolder() clears it up.
 */
#include "desktop/files.h"

#include "desktop/placed_file.h"
#include "desktop/save_file.h"

#include <QStorageInfo>
#include <QTemporaryFile>

#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fondara::desktop {

namespace {

QString oldFolder(const QString& target)
{
    // cleanPath() drops a trailing slash, so "/a/b/" gives "/a/b.old" beside the folder; without
    // it the name would be "/a/b/.old", inside the folder that is to be moved.
    return QDir::cleanPath(target) + ".old";
}

/// As the standard library names the file: in UTF-16 on Windows, in the local encoding elsewhere.
std::filesystem::path nativePath(const QString& file)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(file.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(file).toStdString());
#endif
}

// Gives one spelling to compare by. canonicalFilePath() follows links but is empty for what does
// not exist, so a missing path, or a link that leads nowhere, falls back to its cleaned absolute
// form with any links in it left as they are.
QString resolved(const QString& path)
{
    const QFileInfo info(QDir::cleanPath(path.trimmed()));
    return info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
}

/// The folders that keepToOwner() was given, as their real paths.
QStringList& ownersFolders()
{
    static QStringList folders;
    return folders;
}

constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions ownersFolder = ownerOnly | QFile::ExeOwner;

/// The umask, which Linux tells without changing it: changing it to read it would give the files
/// that other threads make meanwhile another mode.
uint currentUmask()
{
    QFile status("/proc/self/status");
    // Stands when the file cannot be read or has no such line, as on a system without /proc.
    uint mask = 022;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:"))
                mask = line.mid(6).trimmed().toUInt(nullptr, 8);
        }
    }
    return mask;
}

/// Whether anything has that name, a link that leads nowhere too.
bool isThere(const QString& path)
{
    struct stat status = {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0;
}

/// A folder itself, not a link to one.
bool isRealFolder(const QString& path)
{
    struct stat status = {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

/// Empties the opened folder, entering no link: each folder below is opened by its name in its
/// parent's handle without following a link, so that swapping one for a link on the way leads
/// nowhere else.
bool emptyFolder(int folder)
{
    // From here the stream owns the handle and closedir() closes it, so the caller must not. Only
    // when fdopendir() fails is it still ours to close.
    DIR* entries = fdopendir(folder);
    if (!entries) {
        ::close(folder);
        return false;
    }
    bool isEmptied = true;
    while (const dirent* entry = readdir(entries)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // This succeeds for a real folder only. A file or a link fails here and is unlinked below
        // by its own name; a folder that may not be opened fails there too, which makes the result
        // false.
        const int below = openat(folder, name.c_str(),
                                 O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (below >= 0) {
            // The call stands left of && so that it runs even after an earlier failure: as much as
            // possible is removed, and one failure still makes the result false.
            isEmptied = emptyFolder(below) && isEmptied;
            isEmptied = unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0 && isEmptied;
        } else {
            isEmptied = unlinkat(folder, name.c_str(), 0) == 0 && isEmptied;
        }
    }
    closedir(entries);
    return isEmptied;
}

} // namespace

bool isKeptToOwner(const QString& path)
{
    if (ownersFolders().isEmpty())
        return false;
    const QFileInfo info(QDir::cleanPath(path));
    // A file that is yet to be made has no canonical path, so its folder is resolved first and the
    // name added. Otherwise a new file reached through a link to a kept folder would not be
    // recognised as lying in it.
    const QString place = QDir(resolved(info.absolutePath())).filePath(info.fileName());
    return std::ranges::any_of(ownersFolders(),
                               [&](const QString& folder) { return isWithin(place, folder); });
}

uint newFileMode(const QString& file)
{
    // & binds tighter than ?:, so the umask counts only in the second case: 022 leaves 0644, and
    // 027 leaves 0640.
    return !file.isEmpty() && isKeptToOwner(file) ? 0600 : 0666 & ~currentUmask();
}

QString folderPath(const QString& folder)
{
    const QString clean = QDir::cleanPath(folder.trimmed());
    // An empty name stays empty, as a slash added to it would name the root. "/" already ends in
    // one, and " /a//b " becomes "/a/b/".
    return QDir::toNativeSeparators(clean.isEmpty() || clean.endsWith('/') ? clean : clean + '/');
}

bool isSamePath(const QString& left, const QString& right)
{
    if (left.trimmed().isEmpty() || right.trimmed().isEmpty())
        return false;
    // QDir compares with or without case, as the platform does.
    return QDir(resolved(left)) == QDir(resolved(right));
}

bool isWithin(const QString& path, const QString& folder)
{
    if (path.trimmed().isEmpty() || folder.trimmed().isEmpty())
        return false;
    const QString inner = resolved(path);
    const QString outer = resolved(folder);
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity letterCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity letterCase = Qt::CaseSensitive;
#endif
    // The slash is part of the comparison, so that "/a/bc" does not count as lying within "/a/b".
    // The root already ends with one, and a second would match nothing.
    return inner.compare(outer, letterCase) == 0
           || inner.startsWith(outer.endsWith('/') ? outer : outer + '/', letterCase);
}

bool folderExists(const QString& folder)
{
    return QFileInfo(folder).isDir();
}

bool fileExists(const QString& file)
{
    return QFileInfo(file).isFile();
}

std::optional<QString> notAFile(const QString& file)
{
    const QFileInfo info(file);
    // A missing file gives no notice here, so nothing returned does not mean that the file is
    // there.
    if (!info.exists() || info.isFile())
        return std::nullopt;
    return notAFileNotice(file);
}

bool createFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    // Collected before mkpath(), since afterwards new folders look like old ones, and those that
    // were there keep their mode. With only "/a" present, "/a/b/c" gives "/a/b" and "/a/b/c", the
    // parent first.
    QStringList missing;
    for (QFileInfo step(QDir::cleanPath(folder)); !step.exists() && !step.isRoot();
         step = QFileInfo(step.absolutePath()))
        missing.prepend(step.absoluteFilePath());
    if (!QDir().mkpath(folder))
        return false;
    for (const QString& made : missing) {
        if (isKeptToOwner(made))
            QFile::setPermissions(made, ownersFolder);
    }
    return true;
}

bool createPrivateFolder(const QString& folder)
{
    // mkdir() checks and creates in one step and fails on any existing name, a dangling link too.
    // The mode holds from the first moment; shareFolder() widens it later.
    return !folder.isEmpty() && ::mkdir(QFile::encodeName(folder).constData(), 0700) == 0;
}

bool shareFolder(const QString& folder)
{
    namespace fs = std::filesystem;
    const uint mask = currentUmask();
    // Added to the mode rather than set, so that the group's setgid from the parent stays.
    std::error_code failed;
    // A folder made with 0700 becomes 0755 under a umask of 022. Bits that are already set stay,
    // even those that the umask would refuse.
    fs::permissions(nativePath(folder), fs::perms(0777 & ~mask), fs::perm_options::add, failed);
    return !failed;
}

FolderAccess closeToOthers(const QString& folder)
{
#ifdef Q_OS_WIN
    // Access lists decide there, which the administrator of the share sets.
    return {.isClosed = true};
#endif
    namespace fs = std::filesystem;
    using enum fs::perms;
    const auto modeOf = [](fs::perms mode) {
        const auto has = [&](fs::perms bit) { return (mode & bit) != none; };
        // The special bits share the place of the execute bit: a small letter means both are set,
        // a capital the special bit alone. So 02770 reads "rwxrws---" and 02760 reads "rwxrwS---".
        const auto special = [&](fs::perms execute, fs::perms flag, char both, char alone) {
            return has(flag) ? (has(execute) ? both : alone) : (has(execute) ? 'x' : '-');
        };
        return QString::fromLatin1(
            std::string{has(owner_read) ? 'r' : '-', has(owner_write) ? 'w' : '-',
                        special(owner_exec, set_uid, 's', 'S'), has(group_read) ? 'r' : '-',
                        has(group_write) ? 'w' : '-', special(group_exec, set_gid, 's', 'S'),
                        has(others_read) ? 'r' : '-', has(others_write) ? 'w' : '-',
                        special(others_exec, sticky_bit, 't', 'T')});
    };
    std::error_code failed;
    const fs::path path = nativePath(folder);
    const fs::perms before = fs::status(path, failed).permissions();
    if (failed)
        return {};
    FolderAccess access{.wasOpen = (before & others_all) != none};
    if (access.wasOpen)
        fs::permissions(path, others_all, fs::perm_options::remove, failed);
    // Read back from disk instead of trusting the change, since a drive may accept a mode without
    // keeping it.
    const fs::perms after = fs::status(path, failed).permissions();
    access.isClosed = !failed && (after & others_all) == none;
    access.mode = modeOf(after);
    return access;
}

bool keepToOwner(const QString& folder)
{
    // Only the folder's own mode changes; what already lies in it keeps its modes. A folder whose
    // mode could not be set is not entered in the list.
    if (!folderExists(folder) || !QFile::setPermissions(folder, ownersFolder))
        return false;
    const QString real = resolved(folder);
    if (!ownersFolders().contains(real))
        ownersFolders() << real;
    return true;
}

bool isWritableFolder(const QString& folder)
{
    // Qt adds a random ending to the name, so no existing file is touched, and the temporary
    // object removes its file at the end of the expression.
    return folderExists(folder) && QTemporaryFile(QDir(folder).filePath(".probe")).open();
}

QStringList filesIn(const QString& folder, const QString& mask)
{
    if (!folderExists(folder))
        return {};
    // Qt reads "[" as the start of a character set, while here it is an ordinary letter of a name:
    // "a[1].txt" becomes "a[[]1].txt", a set that holds just the bracket.
    QStringList masks{QString(mask).replace("[", "[[]")};
    if (mask.endsWith("*.*"))
        masks << masks.front().chopped(2);
    const QDir dir(folder);
    QStringList files = dir.entryList(masks, QDir::Files | QDir::Hidden, QDir::Name);
    for (QString& file : files)
        file = QDir::toNativeSeparators(dir.absoluteFilePath(file));
    return files;
}

QStringList removeFiles(const QString& folder, const QString& mask)
{
    QStringList files = filesIn(folder, mask);
    // What was removed leaves the list, so an empty result means that nothing is left over, or
    // that nothing matched.
    files.removeIf([](const QString& file) { return QFile::remove(file); });
    return files;
}

bool isReadOnly(const QString& file)
{
    return fileExists(file) && !QFile::permissions(file).testFlag(QFile::WriteOwner);
}

bool setReadOnly(const QString& file, bool readOnly)
{
    if (!fileExists(file))
        return false;
    // Qt maps WriteOwner and WriteUser to the same bit on Unix; if either stayed, the owner could
    // still write.
    const auto writing =
        QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
    const auto present = QFile::permissions(file);
    // Taking the mark off gives writing back to the owner alone: 0664 becomes 0444 and then 0644.
    return QFile::setPermissions(file, readOnly ? present & ~writing : present | QFile::WriteOwner);
}

bool removeFile(const QString& file)
{
    if (!fileExists(file))
        return false;
    fileStep("remove", file);
    QFile::remove(file);
    return !QFileInfo::exists(file);
}

bool createEmptyFile(const QString& file)
{
    QFile made(file);
    if (!isKeptToOwner(file))
        return made.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    // The mode goes along with the creation, so the file is at no moment open to others. NewOnly
    // makes an existing file a failure instead of emptying it.
    return made.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly);
}

bool copyFile(const QString& source, const QString& target)
{
    // Looks at the name itself, so a link that leads nowhere also counts as taken.
    if (isThere(target))
        return false;
    fileStep("write", target);
    // The source is the clerk's choice, a link too; but a pipe would keep the copy waiting.
    PlacedFile from(source, std::numeric_limits<qint64>::max(), Link::Followed);
    SaveFile to(target);
    if (!from.isOpen() || !to.open())
        return false;
    // Pieces of 1 MiB keep the memory in use small, however large the file is.
    constexpr qint64 piece = 1 << 20;
    for (QByteArray bytes; !(bytes = from.device().read(piece)).isEmpty();) {
        if (to.device().write(bytes) != bytes.size())
            return false;
    }
    // An empty read ends the loop on an error as well as at the end, so atEnd() has to hold before
    // the copy is committed. commit() gives a reason on failure, hence the negation.
    return from.device().atEnd() && !to.commit(SaveFile::Over::Nothing);
}

bool renameFile(const QString& from, const QString& to)
{
    // QFile::rename would not overwrite either, but it copies where a rename fails.
    return fileExists(from) && !QFileInfo::exists(to) && QDir().rename(from, to);
}

bool addFileName(const QString& file, const QString& to)
{
    if (!fileExists(file) || QFileInfo::exists(to))
        return false;
    fileStep("write", to);
    std::error_code error;
    std::filesystem::create_hard_link(nativePath(file), nativePath(to), error);
    // QFile::copy checks its writes, and puts the copy in place only once it is whole.
    return (!error || QFile::copy(file, to)) && fileExists(to);
}

bool isSecondName(const QString& file, const QString& other)
{
    std::error_code error;
    // equivalent() is also true for two spellings of one name, so isSamePath() rules those out
    // first. Where addFileName() had to copy, there are two files and the answer is false.
    return fileExists(file) && fileExists(other) && !isSamePath(file, other)
           && std::filesystem::equivalent(nativePath(file), nativePath(other), error);
}

FileStep& beforeFileStep()
{
    // Empty until somebody assigns to the returned reference, and fileStep() then does nothing.
    static FileStep hook;
    return hook;
}

void fileStep(const char* step, const QString& path)
{
    if (beforeFileStep())
        beforeFileStep()(step, path);
}

std::optional<QString> writeWholeFile(const QString& file, const QByteArray& content)
{
    SaveFile saved(file);
    fileStep("write", file);
    if (!saved.open())
        return saved.errorString();
    if (saved.device().write(content) != content.size())
        return "Die Datei konnte nicht vollständig geschrieben werden. Der Datenträger ist voll "
               "oder nicht erreichbar.";
    // An empty optional means success, as it does for this function.
    return saved.commit();
}

bool replaceFile(const QString& part, const QString& target)
{
    if (!fileExists(part))
        return false;
    if (isKeptToOwner(target))
        QFile::setPermissions(part, ownerOnly);
    fileStep("replace", target);
    // Unlike QFile::rename, this replaces an existing target in one step.
    std::error_code error;
    // Both names have to be on one file system; across two the rename fails, and the target stays
    // as it was.
    std::filesystem::rename(nativePath(part), nativePath(target), error);
    return !error;
}

bool removeFolder(const QString& folder)
{
    // Nothing there counts as success, so callers need not check first.
    if (!isThere(folder))
        return true;
    fileStep("remove", folder);
    const QByteArray path = QFile::encodeName(folder);
    const int handle =
        ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // What is no folder, a link to one among it, goes as what it is.
    if (handle < 0)
        ::unlink(path.constData());
    else if (emptyFolder(handle))
        ::rmdir(path.constData());
    return !isThere(folder);
}

bool replaceFolder(const QString& part, const QString& target)
{
    if (!isRealFolder(part))
        return false;
    const QString old = oldFolder(target);
    // A leftover would block the move aside. It goes before `target` is looked at, so after a
    // stopped run settleFolder() has to come first: the ".old" may then be the only whole folder.
    if (!removeFolder(old))
        return false;
    if (isThere(target)) {
        fileStep("replace", target);
        if (!QDir().rename(target, old))
            return false;
    }
    // Between the two moves nothing has the name `target`; a stop here is what replacedFolder()
    // and settleFolder() recognise.
    fileStep("replace", target);
    if (!QDir().rename(part, target)) {
        // Puts the previous folder back, so that a failed exchange leaves the old content under
        // its name.
        QDir().rename(old, target);
        return false;
    }
    // The new folder is already in place, so a leftover that will not go does not turn the result
    // into a failure; the next run tries again.
    removeFolder(old);
    return true;
}

QString replacedFolder(const QString& target)
{
    const QString old = oldFolder(target);
    // A real folder at `target` wins even with ".old" beside it, for then the second move was
    // done. With neither there, the answer is `target`, which may not exist.
    return !isRealFolder(target) && isRealFolder(old) ? old : target;
}

void settleFolder(const QString& part, const QString& target)
{
    const QString old = oldFolder(target);
    // Only a folder of ours is kept or put back; anything else there was placed by somebody.
    for (const QString& placed : {old, target}) {
        if (isThere(placed) && !isRealFolder(placed))
            removeFolder(placed);
    }
    if (isRealFolder(old)) {
        // Both there means that the exchange was finished but for the clearing up; ".old" alone
        // means that it stopped between the moves, and the old folder goes back.
        if (isRealFolder(target)) {
            removeFolder(old);
        } else {
            fileStep("replace", target);
            QDir().rename(old, target);
        }
    }
    // Comes last, when the old or the new folder has its place again; `part` may be incomplete and
    // is not used to finish the exchange.
    removeFolder(part);
}

std::optional<qint64> freeSpace(const QString& path)
{
    const QStorageInfo drive(path);
    // Qt gives -1 when the size is unknown, which must not pass for a number of bytes; a full
    // drive gives 0, which is an answer.
    if (!drive.isValid() || drive.bytesFree() < 0)
        return {};
    return drive.bytesFree();
}

QString tempFolder()
{
    return folderPath(QDir::tempPath());
}

} // namespace fondara::desktop
