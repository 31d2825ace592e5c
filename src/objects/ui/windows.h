/*
 * Declares the registration of the object windows, with Registry only forward-declared.
 */
#pragma once

namespace fondara {

class Registry;

void registerObjectWindows(Registry& registry);

} // namespace fondara
