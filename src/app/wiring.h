#pragma once

// What the shell takes from the subsystems above it, besides their windows.

#include "shell/logic/app.h"

namespace fondara {

BorrowedSteps borrowedSteps();

/// The names of the repairs of older evaluation snapshots, in the order in which they are run.
const QStringList& archiveRepairs();

/// Runs the repair `name` of `archiveRepairs()` over every day folder of the workstation's archive
/// folder, each table shown as it is taken, and ends with its closing message. False, doing
/// nothing, for another name.
bool runArchiveRepair(App& app, const QString& name);

} // namespace fondara
