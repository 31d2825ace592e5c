#include "desktop/save_file.h"

#include "desktop/files.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace fondara::desktop {

namespace {

const QString notWhole = "Die Datei konnte nicht vollständig geschrieben werden. Der Datenträger "
                         "ist voll oder nicht erreichbar.";

/// The mode of the regular file at `target`, not of what a link there leads to; else that of a
/// new file. In a folder kept to its owner, always his alone.
mode_t modeFor(const QString& target)
{
    struct stat status = {};
    if (!isKeptToOwner(target) && lstat(QFile::encodeName(target).constData(), &status) == 0
        && S_ISREG(status.st_mode))
        return status.st_mode & 07777;
    return mode_t(newFileMode(target));
}

/// rename() replaces a link as a link.
bool replace(const QByteArray& part, const QByteArray& target)
{
    return ::rename(part.constData(), target.constData()) == 0;
}

/// link() takes a free name only, in one step. A drive without hard links gets a rename once the
/// name is seen to be free.
bool placeBeside(const QByteArray& part, const QByteArray& target)
{
    if (::link(part.constData(), target.constData()) == 0) {
        ::unlink(part.constData());
        return true;
    }
    struct stat status = {};
    return errno != EEXIST && lstat(target.constData(), &status) != 0 && replace(part, target);
}

} // namespace

SaveFile::SaveFile(QString target)
    : m_target(std::move(target))
    , m_part(QDir::cleanPath(m_target) + ".XXXXXX")
{}

bool SaveFile::open()
{
    // QTemporaryFile makes its name with O_CREAT | O_EXCL, so never over anything placed there.
    return m_part.open();
}

std::optional<QString> SaveFile::commit(Over over)
{
    if (!m_part.isOpen())
        return m_part.errorString();
    if (!m_part.flush() || m_part.error() != QFileDevice::NoError || fsync(m_part.handle()) != 0)
        return notWhole;
    fchmod(m_part.handle(), modeFor(m_target));
    fileStep("replace", m_target);
    const QByteArray part = QFile::encodeName(m_part.fileName());
    const QByteArray target = QFile::encodeName(m_target);
    m_part.close();
    if (!(over == Over::Existing ? replace(part, target) : placeBeside(part, target)))
        return QString::fromLocal8Bit(std::strerror(errno));
    m_part.setAutoRemove(false);
    return std::nullopt;
}

} // namespace fondara::desktop
