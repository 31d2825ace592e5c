#include "shell/logic/folders.h"

#include "desktop/files.h"

namespace fondara {

QString defaultFolder(Pfad folder, const QString& programFolder, int workstation)
{
    constexpr std::array names{"DATA",   "MANDANT", "LOCAL/AP", "reports", "archiv",
                               "import", "export",  "transfer", "ablage",  "ablage"};
    QString name = names.at(static_cast<size_t>(folder) - 1);
    if (folder == Pfad::Local)
        name += QString::number(workstation);
    return desktop::folderPath(QDir(programFolder).filePath(name));
}

} // namespace fondara
