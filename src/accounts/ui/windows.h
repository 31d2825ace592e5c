/*
 * Declares the function that enters the account windows in a registry.
 */
#pragma once

namespace fondara {

class Registry;

void registerAccountWindows(Registry& registry);

} // namespace fondara
