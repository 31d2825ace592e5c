#pragma once

// The ten folders of a workstation, as the paths table keeps them for each of its clients.

#include "shell/logic/app.h"

namespace fondara {

using Pfade = decltype(App::aPfade);

/// This workstation's active row of `syspfade`. Failing that, its first row becomes active, or a
/// new one.
Row initPfadFile(App& app);

/// All rows of this workstation, one for each client.
std::vector<Row> clientsOfWorkstation(App& app);

/// The row's paths, with the default for each that is empty.
Pfade pfadeOf(const App& app, const Row& client);

/// Refuses `folder` for `which` when the local folder would be a shared one.
Outcome checkFolderChoice(const Pfade& pfade, Pfad which, const QString& folder);

/// When the paths are plausible, they are stored in the row `clientId`, which becomes this
/// workstation's only active one, and `aPfade` takes them.
Outcome plausibilitaetPfade(App& app, int clientId, const Pfade& pfade);

} // namespace fondara
