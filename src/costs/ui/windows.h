/*
 * Declares the registration call; the forward declaration of Registry suffices for a reference.
 */
#pragma once

namespace fondara {

class Registry;

void registerCostWindows(Registry& registry);

} // namespace fondara
