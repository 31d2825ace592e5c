#include "desktop/write_lock.h"

#include "desktop/placed_file.h"

#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fondara::desktop {

namespace {

bool isSameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

} // namespace

WriteLock::WriteLock(const QString& lockFile, std::chrono::milliseconds patience) : m_path(lockFile)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!tryOnce() && std::chrono::steady_clock::now() < deadline)
        QThread::msleep(20);
}

WriteLock::~WriteLock()
{
    if (!isHeld())
        return;
    // Removed while still held: whoever waits on it finds it gone once it has the lock, and
    // tries again with a new one.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_handle);
}

bool WriteLock::tryOnce()
{
    const QByteArray path = QFile::encodeName(m_path);
    const int handle = ::open(
        path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (handle < 0) {
        // A link or a folder at the name is somebody else's; other failures, such as a folder
        // that may not be written, simply leave the lock untaken.
        if (errno == ELOOP || errno == EISDIR || errno == ENXIO)
            m_problem = notAFileNotice(m_path);
        return true;
    }
    struct stat opened = {};
    if (fstat(handle, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(handle);
        m_problem = notAFileNotice(m_path);
        return true;
    }
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    struct stat named = {};
    if (fcntl(handle, F_OFD_SETLK, &whole) == 0 && lstat(path.constData(), &named) == 0
        && isSameFile(opened, named)) {
        m_handle = handle;
        return true;
    }
    ::close(handle);
    return false;
}

} // namespace fondara::desktop
