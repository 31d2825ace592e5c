#include "desktop/placed_file.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fondara::desktop {

namespace {

QString sizeText(qint64 bytes)
{
    return bytes >= (qint64(1) << 20) ? QString("%1 MB").arg(bytes >> 20)
                                      : QString("%1 KB").arg(std::max<qint64>(bytes >> 10, 1));
}

} // namespace

QString notAFileNotice(const QString& file)
{
    return QDir::toNativeSeparators(file) + " ist keine gewöhnliche Datei und wird nicht gelesen.";
}

PlacedFile::PlacedFile(const QString& file, qint64 largest, Link link)
    : m_path(file)
    , m_largest(largest)
{
    open(link);
}

void PlacedFile::open(Link link)
{
    // A pipe opened without O_NONBLOCK would wait for a writer that never comes.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (link == Link::Refused)
        flags |= O_NOFOLLOW;
    const int handle = ::open(QFile::encodeName(m_path).constData(), flags);
    if (handle < 0) {
        m_problem = errno == ENOENT                    ? Problem::Missing
                    : errno == ELOOP || errno == ENXIO ? Problem::NotAFile
                                                       : Problem::Unreadable;
        m_reason = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    struct stat status = {};
    if (fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(handle);
        m_problem = Problem::NotAFile;
        return;
    }
    if (status.st_size > m_largest) {
        ::close(handle);
        m_problem = Problem::TooLarge;
        return;
    }
    fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    // Unbuffered, so that a reader that seeks, such as SQLite, reads what it asks for and no more.
    if (!m_file.open(handle, QIODevice::ReadOnly | QIODevice::Unbuffered,
                     QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        m_problem = Problem::Unreadable;
        m_reason = m_file.errorString();
    }
}

QString PlacedFile::notice() const
{
    const QString shown = QDir::toNativeSeparators(m_path);
    switch (m_problem) {
    case Problem::None:
        return {};
    case Problem::Missing:
        return shown + " ist nicht vorhanden.";
    case Problem::NotAFile:
        return notAFileNotice(m_path);
    case Problem::TooLarge:
        return shown + " ist größer als " + sizeText(m_largest) + " und wird nicht gelesen.";
    case Problem::Unreadable:
        return shown + " kann nicht gelesen werden: " + m_reason;
    }
    return {};
}

QByteArray PlacedFile::readAll()
{
    if (!isOpen())
        return {};
    QByteArray content = m_file.read(m_largest + 1);
    if (content.size() > m_largest) {
        m_problem = Problem::TooLarge;
        return {};
    }
    if (m_file.error() != QFileDevice::NoError) {
        m_problem = Problem::Unreadable;
        m_reason = m_file.errorString();
        return {};
    }
    return content;
}

} // namespace fondara::desktop
