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
/// new file.
mode_t modeFor(const QString& target)
{
    struct stat status = {};
    if (lstat(QFile::encodeName(target).constData(), &status) == 0 && S_ISREG(status.st_mode))
        return status.st_mode & 07777;
    return mode_t(newFileMode());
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
    // rename() replaces a link as a link; link() takes a free name only, in one step.
    const bool isPlaced = over == Over::Existing
                              ? ::rename(part.constData(), target.constData()) == 0
                              : ::link(part.constData(), target.constData()) == 0;
    if (!isPlaced)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (over == Over::Nothing)
        ::unlink(part.constData());
    m_part.setAutoRemove(false);
    return std::nullopt;
}

} // namespace fondara::desktop
