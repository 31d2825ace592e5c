#pragma once

#include "shell/logic/app.h"

namespace fondara {

/// The windows that a start needs.
struct StartWindows
{
    std::function<void()> identified; ///< the workstation has its number
    /// The paths form; true when it has stored plausible paths.
    std::function<bool()> editPaths;
    /// The log-in dialog; true when a user is logged on. Sets `lLoginFailed` where that was not
    /// for want of the clerk.
    std::function<bool()> login;
};

enum class StartResult {
    Running,
    Cancelled, ///< the clerk cancelled the log-in
    Failed     ///< the clerk has been told why
};

/// From `programFolder` and `cNetUser` to a logged-on user: identifies the workstation, tests its
/// paths, opens the stores, reorganises when that is due, and asks for the log-in.
StartResult startCheck(App& app, const StartWindows& windows);

/// "Fondara      Arbeitsplatz Nr. 3", or its form for the time of the start check.
QString mainWindowCaption(const App& app);

} // namespace fondara
