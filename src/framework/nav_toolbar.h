#pragma once

#include <functional>

namespace fondara {

class Desk;

/// Adds the record actions `cmd_first` to `cmd_cancel`, which the menu shows as well, and their
/// toolbar. `shutDown` is what the close button does when no form is open.
void showNavToolbar(Desk& desk, std::function<void()> shutDown);

} // namespace fondara
