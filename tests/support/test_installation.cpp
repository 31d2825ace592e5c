/*
 * Installs into a folder of its own through the real set-up, and opens the resulting stores anew
 * on request.
 */
#include "support/test_installation.h"

#include "setup/logic/installation.h"
#include "shell/logic/folders.h"
#include "shell/logic/password.h"

namespace fondara {

TestInstallation::TestInstallation(const QString& parentFolder, Engine engine)
    : m_home(QDir(parentFolder).filePath("Fondara"))
{
    // Must come before the installation, which is given the system user's password. A failed
    // installation throws, so no object exists without its stores.
    fondara::password::setCost(fondara::password::Cost::Minimal);
    setup::Target target{.programFolder = m_home};
    if (engine == Engine::Postgres)
        target.server = testServer();
    if (const auto installed = setup::install(target, password); !installed)
        throw std::runtime_error(installed.message().toStdString());
}

QString TestInstallation::dataFolder() const
{
    return defaultFolder(Pfad::Data, m_home);
}

std::unique_ptr<Store> TestInstallation::openProgram() const
{
    return Store::open(programLocation(), Place::Program);
}

std::unique_ptr<Store> TestInstallation::openData() const
{
    return Store::open(dataLocation(), Place::Data);
}

} // namespace fondara
