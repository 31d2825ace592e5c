/*
 * Sets up an installation and fills it with example data, passing on a failure from any setup step
 * before the data is touched.
 */
#include "example/installation.h"

#include "shell/logic/folders.h"

namespace fondara::example {

Outcome install(const setup::Target& target, const QString& password, Size size, quint64 seed)
{
    const Result<bool> isNew = setup::needsPassword(target);
    if (!isNew)
        return isNew.failure();
    if (!*isNew)
        return refuse("Dort gibt es bereits eine Installation. Beispieldaten werden nur in einer "
                      "neuen angelegt.");
    if (const Result<QStringList> installed = setup::install(target, password); !installed)
        return installed.failure();
    // The temporary store lives until fill() returns, then closes with the end of this statement.
    fill(*openData(target.programFolder), size, seed);
    return {};
}

std::unique_ptr<Store> openData(const QString& programFolder)
{
    // The data folder is derived from the absolute program folder.
    const QString home = QDir(programFolder).absolutePath();
    return Store::open(Location::ofData(home, defaultFolder(Pfad::Data, home)), Place::Data);
}

} // namespace fondara::example
