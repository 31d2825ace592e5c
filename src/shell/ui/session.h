#pragma once

// From the start check to the end of the program.

#include "framework/desk.h"

namespace fondara {

/// Adds the shell's own windows.
void registerShellWindows(Registry& registry);

/// Runs the start check with its windows. False when the program cannot go on; the clerk then knows
/// why, or has cancelled.
bool startSession(Desk& desk);

/// With a user logged on: the menu and the toolbars.
void furnishDesk(Desk& desk);

/// The project management, or the account viewer for a user without the right to that.
void openFirstWindow(Desk& desk);

/// Logs the user off and asks for another; the program ends when there is none.
void changeUser(Desk& desk);

enum class Ask { No, Yes };
/// Ends the program, unless a form is open.
void onShutdown(Desk& desk, Ask ask);

/// Logs the user off and ends the program, whatever is open.
void endProgram(Desk& desk);

} // namespace fondara
