#include "desktop/lock_file.h"

#include <cerrno>
#include <fcntl.h>
#include <system_error>

namespace fondara {

namespace {

struct flock oneByte(qint64 number, short type)
{
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = number;
    range.l_len = 1;
    return range;
}

[[noreturn]] void fail(const QFile& file)
{
    throw std::system_error(errno, std::generic_category(),
                            ("Die Sperrdatei " + file.fileName() + " versagt").toStdString());
}

} // namespace

LockFile::LockFile(const QString& path) : m_file(path)
{
    if (!m_file.open(QIODevice::ReadWrite))
        fail(m_file);
}

bool LockFile::tryLock(qint64 number)
{
    auto range = oneByte(number, F_WRLCK);
    if (fcntl(m_file.handle(), F_OFD_SETLK, &range) == 0)
        return true;
    if (errno != EAGAIN && errno != EACCES)
        fail(m_file);
    return false;
}

void LockFile::unlock(qint64 number)
{
    auto range = oneByte(number, F_UNLCK);
    fcntl(m_file.handle(), F_OFD_SETLK, &range);
}

bool LockFile::isHeldByOther(qint64 number) const
{
    auto range = oneByte(number, F_WRLCK);
    if (fcntl(m_file.handle(), F_OFD_GETLK, &range) != 0)
        fail(m_file);
    return range.l_type != F_UNLCK;
}

} // namespace fondara
