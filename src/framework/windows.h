#pragma once

namespace fondara {

class Registry;

/// The small dialogs that controls, toolbars and other subsystems open by name.
void registerFrameworkWindows(Registry& registry);

} // namespace fondara
