#pragma once

#include "shell/logic/app.h"

namespace fondara {

/// The action under which a project is being edited.
inline constexpr auto projektSemaphore = "PROJEKT";

/// With `lock`, takes `aktion` on the record `id` for this workstation and tells whether it holds
/// it now; it never waits. Without, gives it up and tells whether it held it. A workstation that
/// ends, however it ends, gives up all.
bool setSemaphore(App& app, bool lock, const QString& aktion, int id);

/// Forgets who last took which semaphore. Only for a workstation that runs alone.
void initSemaphore(App& app);

} // namespace fondara
