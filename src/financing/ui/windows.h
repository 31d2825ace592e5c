#pragma once

namespace fondara {

class Registry;

void registerFinancingWindows(Registry& registry);

} // namespace fondara
