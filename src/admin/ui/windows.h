/*
 * Declares the function that puts the admin windows into a registry.
 */
#pragma once

namespace fondara {

class Registry;

void registerAdminWindows(Registry& registry);

} // namespace fondara
