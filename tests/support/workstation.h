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

/// Starts the real program in `ui` and logs in. The first window stays open only if asked to.
void startWorkstation(WindowDriver& ui, const Workstation& workstation,
                      bool keepFirstWindow = false);

} // namespace fondara
