#pragma once

#include "example/example.h"
#include "setup/logic/installation.h"

namespace fondara::example {

/// Makes a new installation with example data; both of its users get `password`. Where there is
/// an installation already, in the folder or on the server, it refuses and touches nothing.
Outcome install(const setup::Target& target, const QString& password, Size size, quint64 seed = 1);

/// The data store of such an installation.
std::unique_ptr<Store> openData(const QString& programFolder);

} // namespace fondara::example
