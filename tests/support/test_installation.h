#pragma once

#include "support/engines.h"

namespace fondara {

/// A complete new installation, made by the set-up: `TestInstallation site{folder(), engine()};`
class TestInstallation
{
public:
    /// Of the system user.
    static constexpr const char* password = "geheim";

    /// In a new folder below `parentFolder`.
    TestInstallation(const QString& parentFolder, Engine engine);

    /// The program folder: what `--home` takes.
    const QString& home() const { return m_home; }
    QString dataFolder() const;

    Location programLocation() const { return Location::ofProgram(m_home); }
    Location dataLocation() const { return Location::ofData(m_home, dataFolder()); }

    // Each call opens a line of its own, as another workstation would.
    std::unique_ptr<Store> openProgram() const;
    std::unique_ptr<Store> openData() const;

private:
    QString m_home;
};

} // namespace fondara
