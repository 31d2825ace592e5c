#pragma once

namespace fondara {

class Registry;

/// Every window of every subsystem.
void registerWindows(Registry& registry);

} // namespace fondara
