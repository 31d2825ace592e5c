#pragma once

#include "shell/logic/app.h"

namespace fondara {

inline constexpr int folderCount = 10;

/// Where a folder is unless the paths table says otherwise; ends with a separator. Only the local
/// folder depends on the workstation's number.
QString defaultFolder(Pfad folder, const QString& programFolder, int workstation = 1);

} // namespace fondara
