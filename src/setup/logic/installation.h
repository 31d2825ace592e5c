#pragma once

#include "base/result.h"
#include "store/location.h"

#include <QStringList>

namespace fondara::setup {

/// Which installation is meant.
struct Target
{
    QString programFolder;
    /// Where a new installation keeps its data; without one it is embedded. An installation that
    /// exists knows its server, and cannot be given another.
    std::optional<Server> server;
};

/// Whether install() will create the system user. Writes nothing, and refuses what it can already
/// see that install() would refuse, so that nobody types a password in vain.
Result<bool> needsPassword(const Target& target);

/// Creates the installation, or leaves nothing of it behind. One that exists is brought up to date
/// in all its data folders and loses nothing; `password` is then ignored. Tells what it did.
Result<QStringList> install(const Target& target, const QString& password);

} // namespace fondara::setup
