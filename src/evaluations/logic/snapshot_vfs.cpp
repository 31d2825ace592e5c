// How a snapshot that any clerk may have placed is opened: through a file system of SQLite's of
// our own that opens the one file and nothing beside it. The file is opened without blocking and
// without following a last link, and judged by the opened handle; it is then read as immutable,
// so that SQLite takes no lock and never looks for a journal, a log or shared memory, let alone
// plays one back or deletes a file that one names. Only the files that SQLite makes for itself
// without a name, to sort, go to the ordinary file system.

#include "evaluations/logic/snapshot_files.h"

#include "desktop/placed_file.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <limits>
#include <memory>

namespace fondara::snapshot {

namespace {

constexpr const char* vfsName = "fondara-placed";

/// No cell of a snapshot, and no row of one, comes near this; a larger one is refused by SQLite
/// as too big instead of being read into memory.
constexpr int largestValue = 1'000'000;

struct PlacedHandle
{
    sqlite3_file base;
    desktop::PlacedFile* file; ///< opened, and owned until SQLite closes it
};

PlacedHandle& handleOf(sqlite3_file* file)
{
    return *reinterpret_cast<PlacedHandle*>(file);
}

sqlite3_vfs* ordinary()
{
    static sqlite3_vfs* const found = sqlite3_vfs_find(nullptr);
    return found;
}

int placedClose(sqlite3_file* file)
{
    delete handleOf(file).file;
    handleOf(file).file = nullptr;
    return SQLITE_OK;
}

int placedRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    QIODevice& device = handleOf(file).file->device();
    if (!device.seek(offset))
        return SQLITE_IOERR_READ;
    auto* into = static_cast<char*>(buffer);
    int read = 0;
    while (read < amount) {
        const qint64 got = device.read(into + read, amount - read);
        if (got < 0)
            return SQLITE_IOERR_READ;
        if (got == 0)
            break;
        read += int(got);
    }
    if (read == amount)
        return SQLITE_OK;
    // SQLite asks that the rest be zeros.
    std::fill(into + read, into + amount, '\0');
    return SQLITE_IOERR_SHORT_READ;
}

int placedWrite(sqlite3_file*, const void*, int, sqlite3_int64)
{
    return SQLITE_IOERR_WRITE;
}

int placedTruncate(sqlite3_file*, sqlite3_int64)
{
    return SQLITE_IOERR_TRUNCATE;
}

int placedSync(sqlite3_file*, int)
{
    return SQLITE_OK;
}

int placedFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    *size = handleOf(file).file->device().size();
    return SQLITE_OK;
}

int placedLock(sqlite3_file*, int)
{
    return SQLITE_OK;
}

int placedCheckReservedLock(sqlite3_file*, int* isReserved)
{
    *isReserved = 0;
    return SQLITE_OK;
}

int placedFileControl(sqlite3_file*, int, void*)
{
    return SQLITE_NOTFOUND;
}

int placedSectorSize(sqlite3_file*)
{
    return 4096;
}

int placedCharacteristics(sqlite3_file*)
{
    return SQLITE_IOCAP_IMMUTABLE;
}

const sqlite3_io_methods placedMethods = {
    1,
    placedClose,
    placedRead,
    placedWrite,
    placedTruncate,
    placedSync,
    placedFileSize,
    placedLock,
    placedLock,
    placedCheckReservedLock,
    placedFileControl,
    placedSectorSize,
    placedCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

/// The file itself, for reading only; a scratch file of SQLite's, which has no name, from the
/// ordinary file system; and nothing else, above all no journal.
int placedOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* opened)
{
    file->pMethods = nullptr;
    constexpr int scratch = SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_TEMP_JOURNAL
                            | SQLITE_OPEN_TRANSIENT_DB | SQLITE_OPEN_SUBJOURNAL;
    if (name == nullptr && (flags & scratch) != 0)
        return ordinary()->xOpen(ordinary(), name, file, flags, opened);
    if ((flags & SQLITE_OPEN_MAIN_DB) == 0 || (flags & SQLITE_OPEN_READWRITE) != 0)
        return SQLITE_CANTOPEN;
    auto placed = std::make_unique<desktop::PlacedFile>(
        QString::fromUtf8(name), std::numeric_limits<qint64>::max(), desktop::Link::Refused);
    if (!placed->isOpen())
        return SQLITE_CANTOPEN;
    handleOf(file).file = placed.release();
    file->pMethods = &placedMethods;
    if (opened)
        *opened = SQLITE_OPEN_READONLY;
    return SQLITE_OK;
}

int placedDelete(sqlite3_vfs*, const char*, int)
{
    return SQLITE_IOERR_DELETE;
}

/// Nothing beside the file is there, as far as SQLite is told.
int placedAccess(sqlite3_vfs*, const char*, int, int* exists)
{
    *exists = 0;
    return SQLITE_OK;
}

/// The name as given, which is absolute: the ordinary file system would resolve its links.
int placedFullPathname(sqlite3_vfs*, const char* name, int size, char* full)
{
    if (int(std::strlen(name)) >= size)
        return SQLITE_CANTOPEN;
    std::strcpy(full, name);
    return SQLITE_OK;
}

void* placedDlOpen(sqlite3_vfs*, const char*)
{
    return nullptr;
}

void placedDlError(sqlite3_vfs*, int size, char* message)
{
    sqlite3_snprintf(size, message, "no extensions");
}

void (*placedDlSym(sqlite3_vfs*, void*, const char*))()
{
    return nullptr;
}

void placedDlClose(sqlite3_vfs*, void*) {}

int placedRandomness(sqlite3_vfs*, int size, char* into)
{
    return ordinary()->xRandomness(ordinary(), size, into);
}

int placedSleep(sqlite3_vfs*, int microseconds)
{
    return ordinary()->xSleep(ordinary(), microseconds);
}

int placedCurrentTime(sqlite3_vfs*, double* now)
{
    return ordinary()->xCurrentTime(ordinary(), now);
}

int placedLastError(sqlite3_vfs*, int size, char* message)
{
    return ordinary()->xGetLastError ? ordinary()->xGetLastError(ordinary(), size, message) : 0;
}

int placedCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now)
{
    return ordinary()->xCurrentTimeInt64(ordinary(), now);
}

/// Registered once, beside the ordinary file system, which stays the default.
const char* placedVfs()
{
    static sqlite3_vfs vfs = {
        2,
        int(std::max(sizeof(PlacedHandle), size_t(ordinary()->szOsFile))),
        ordinary()->mxPathname,
        nullptr,
        vfsName,
        nullptr,
        placedOpen,
        placedDelete,
        placedAccess,
        placedFullPathname,
        placedDlOpen,
        placedDlError,
        placedDlSym,
        placedDlClose,
        placedRandomness,
        placedSleep,
        placedCurrentTime,
        placedLastError,
        placedCurrentTimeInt64,
        nullptr,
        nullptr,
        nullptr,
    };
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    return registered ? vfsName : nullptr;
}

/// SQLite's own advice for files from elsewhere: nothing of the file's schema runs a function
/// of the program's, no view or trigger works at all, and nothing writes the file's schema.
void distrust(sqlite3* handle)
{
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, largestValue);
    sqlite3_limit(handle, SQLITE_LIMIT_ATTACHED, 0);
}

} // namespace

SqliteFile::SqliteFile(const QString& path, Placed)
{
    const char* vfs = placedVfs();
    m_isOpen =
        vfs
        && sqlite3_open_v2(QFileInfo(path).absoluteFilePath().toUtf8().constData(), &m_handle,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, vfs)
               == SQLITE_OK;
    if (m_handle)
        distrust(m_handle);
}

bool copyWhole(const SqliteFile& file, const QString& target)
{
    // Through the ordinary file system, which the copy's name must ask for: the file's own would
    // not write it.
    const QString name =
        QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath()).toString(QUrl::FullyEncoded)
        + "?vfs=" + QString::fromUtf8(ordinary()->zName);
    sqlite3_limit(file.handle(), SQLITE_LIMIT_ATTACHED, 1);
    SqliteStatement copy(file, "VACUUM INTO ?");
    copy.bindText(1, name);
    const bool copied = copy.isPrepared() && copy.step();
    sqlite3_limit(file.handle(), SQLITE_LIMIT_ATTACHED, 0);
    return copied;
}

} // namespace fondara::snapshot
