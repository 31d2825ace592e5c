#include "desktop/files.h"

#include <QSaveFile>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <filesystem>

namespace fondara::desktop {

namespace {

QString oldFolder(const QString& target)
{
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

/// Whether what is made at `path` lies in a folder kept to its owner. Its folder is there, so
/// that a link in the path is resolved.
bool isKeptToOwner(const QString& path)
{
    if (ownersFolders().isEmpty())
        return false;
    const QFileInfo info(QDir::cleanPath(path));
    const QString place = QDir(resolved(info.absolutePath())).filePath(info.fileName());
    return std::ranges::any_of(ownersFolders(),
                               [&](const QString& folder) { return isWithin(place, folder); });
}

constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions ownersFolder = ownerOnly | QFile::ExeOwner;

/// What the umask leaves of a new file's mode. Linux tells it without changing it.
QFile::Permissions umaskFilePermissions()
{
    QFile status("/proc/self/status");
    uint mask = 022;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:"))
                mask = line.mid(6).trimmed().toUInt(nullptr, 8);
        }
    }
    const auto allowed = [&](uint bit, QFile::Permissions permission) {
        return (mask & bit) == 0 ? permission : QFile::Permissions();
    };
    return QFile::ReadOwner | QFile::WriteOwner | allowed(040, QFile::ReadGroup)
           | allowed(020, QFile::WriteGroup) | allowed(004, QFile::ReadOther)
           | allowed(002, QFile::WriteOther);
}

QFile::Permissions newFilePermissions(const QString& file)
{
    return isKeptToOwner(file) ? ownerOnly : umaskFilePermissions();
}

} // namespace

QString folderPath(const QString& folder)
{
    const QString clean = QDir::cleanPath(folder.trimmed());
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
    if (!info.exists() || info.isFile())
        return std::nullopt;
    return QDir::toNativeSeparators(file) + " ist keine gewöhnliche Datei und wird nicht gelesen.";
}

bool createFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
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
    const fs::perms after = fs::status(path, failed).permissions();
    access.isClosed = !failed && (after & others_all) == none;
    access.mode = modeOf(after);
    return access;
}

bool keepToOwner(const QString& folder)
{
    if (!folderExists(folder) || !QFile::setPermissions(folder, ownersFolder))
        return false;
    const QString real = resolved(folder);
    if (!ownersFolders().contains(real))
        ownersFolders() << real;
    return true;
}

bool isWritableFolder(const QString& folder)
{
    return folderExists(folder) && QTemporaryFile(QDir(folder).filePath(".probe")).open();
}

QStringList filesIn(const QString& folder, const QString& mask)
{
    if (!folderExists(folder))
        return {};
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
    const auto writing =
        QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
    const auto present = QFile::permissions(file);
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
    return made.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly);
}

bool copyFile(const QString& source, const QString& target)
{
    if (QFileInfo::exists(target))
        return false;
    fileStep("write", target);
    if (!QFile::copy(source, target))
        return false;
    QFile::setPermissions(target, newFilePermissions(target));
    return true;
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
    return fileExists(file) && fileExists(other) && !isSamePath(file, other)
           && std::filesystem::equivalent(nativePath(file), nativePath(other), error);
}

FileStep& beforeFileStep()
{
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
    QSaveFile saved(file);
    fileStep("write", file);
    if (!saved.open(QIODevice::WriteOnly) || saved.write(content) != content.size())
        return saved.errorString();
    return commitFile(saved);
}

std::optional<QString> commitFile(QSaveFile& file)
{
    // Qt 6.4's commit() writes out its buffer without looking whether that worked, so on a full
    // disk a file smaller than the buffer would be cut and still put in place.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        file.commit(); // which now removes the temporary file
        return QString("Die Datei konnte nicht vollständig geschrieben werden. Der Datenträger ist "
                       "voll oder nicht erreichbar.");
    }
    if (isKeptToOwner(file.fileName()))
        file.setPermissions(ownerOnly);
    fileStep("replace", file.fileName());
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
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
    std::filesystem::rename(nativePath(part), nativePath(target), error);
    return !error;
}

bool removeFolder(const QString& folder)
{
    if (!QFileInfo::exists(folder))
        return true;
    fileStep("remove", folder);
    QDir(folder).removeRecursively();
    return !QFileInfo::exists(folder);
}

bool replaceFolder(const QString& part, const QString& target)
{
    if (!folderExists(part))
        return false;
    const QString old = oldFolder(target);
    if (!removeFolder(old))
        return false;
    if (folderExists(target)) {
        fileStep("replace", target);
        if (!QDir().rename(target, old))
            return false;
    }
    fileStep("replace", target);
    if (!QDir().rename(part, target)) {
        QDir().rename(old, target);
        return false;
    }
    removeFolder(old);
    return true;
}

QString replacedFolder(const QString& target)
{
    const QString old = oldFolder(target);
    return !folderExists(target) && folderExists(old) ? old : target;
}

void settleFolder(const QString& part, const QString& target)
{
    const QString old = oldFolder(target);
    if (folderExists(old)) {
        if (folderExists(target)) {
            removeFolder(old);
        } else {
            fileStep("replace", target);
            QDir().rename(old, target);
        }
    }
    removeFolder(part);
}

std::optional<qint64> freeSpace(const QString& path)
{
    const QStorageInfo drive(path);
    if (!drive.isValid() || drive.bytesFree() < 0)
        return {};
    return drive.bytesFree();
}

QString tempFolder()
{
    return folderPath(QDir::tempPath());
}

} // namespace fondara::desktop
