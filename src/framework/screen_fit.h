#pragma once

namespace fondara {

/// From now on, every window that opens stays within the free area of the screen that it opens
/// on: one that would be wider or taller is made smaller, and one that reaches past an edge is
/// moved in. Menus and tips place themselves. Calling it again changes nothing.
void keepWindowsOnScreen();

} // namespace fondara
