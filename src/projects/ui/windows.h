/*
 * Declares the call that enters the project windows in a registry.
 */
#pragma once

namespace fondara {

class Registry;

void registerProjectWindows(Registry& registry);

} // namespace fondara
