#pragma once

#include "shell/logic/app.h"

namespace fondara {

/// Decides whether the data are reorganised now, and does it. `atStart` it runs when it is due or
/// was interrupted, and false means that the start must stop; otherwise it runs unless other
/// workstations do. The clerk has been told of a refusal.
bool reorganisation(App& app, bool atStart = false);

/// What the clerk is told of a store whose files the engine finds damaged.
QString damageMessage(const QString& where);

/// Requests a reorganisation for the next start of a workstation that runs alone.
void orderReOrg(Store& data);

/// While it is set, further workstations are kept from starting.
void markStructureEditing(Store& data, bool isEditing);

} // namespace fondara
