/*
 * Declares the function that enters the archive's windows in a Registry.
 */
#pragma once

namespace fondara {

class Registry;

void registerArchiveWindows(Registry& registry);

} // namespace fondara
