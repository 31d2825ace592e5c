#pragma once

// The workstation protocol. A workstation runs exactly as long as it holds its lock, so that a
// crash cannot leave one counted.

#include "shell/logic/app.h"

namespace fondara {

/// Finds or adds the row of the network user `app.cNetUser`, sets `nApId` and takes the
/// workstation's lock for the rest of the run. Refuses when another program holds it.
Outcome identifyWorkstation(App& app);

/// Marks the workstation as logged on by `nUserID`, or as logged off.
void anAbmeldung(App& app, bool logOn);

/// How many workstations run, this one included. Those that ended without logging off are logged
/// off on the way, and a reorganisation is requested. `atStart` does the same for this
/// workstation's last run, and gives 0 with a message when its number runs elsewhere.
int getApSumme(App& app, bool atStart = false);

/// The same count, without changing anything.
int countRunningWorkstations(App& app);

/// Whether another copy of the program already runs as this workstation.
bool onceOnly(App& app);

/// Whether the user may be deleted: not while logged on here or at a running workstation.
bool chkApUser(App& app, int userId);

inline constexpr int highestWorkstation = 99;

/// The lowest number that no workstation has; 0 when all 99 are taken.
int getNextApId(Store& program);

/// Stores or reads the filter set that this workstation last used for the view `filterTab`.
/// Gives `position` when it stores, or when it finds none.
int filterPos(App& app, bool store, const QString& filterTab, int position = 0);

/// Reads the workstation's drive references into `gaAPPLW`.
void appLw(App& app);

/// This workstation's row of `approtokoll`.
std::optional<Row> workstationRow(App& app);

} // namespace fondara
