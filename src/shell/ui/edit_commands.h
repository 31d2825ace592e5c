#pragma once

#include "framework/desk.h"

namespace fondara {

/// The entries of the menu "Bearbeiten", which act on the box that has the focus. An entry without
/// a name is a separator.
std::vector<Action> editCommands(Desk& desk);

} // namespace fondara
