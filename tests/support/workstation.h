#pragma once

#include "support/window_driver.h"

namespace fondara {

/// Who starts the program, and where.
struct Workstation
{
    QString home; ///< the program folder
    QString password;
    QString name = "AP1";
    QString user = {}; ///< by name; the system user when empty
};

/// Starts the real program in `ui`, up to its log-in dialog.
void launchWorkstation(WindowDriver& ui, const Workstation& workstation,
                       bool keepFirstWindow = false);

/// Starts the real program in `ui` and logs in. The first window opens only if asked to.
void startWorkstation(WindowDriver& ui, const Workstation& workstation,
                      bool keepFirstWindow = false);

} // namespace fondara
