/*
 * Declares the one call that adds the evaluation windows to a registry.
 */
#pragma once

#include "framework/registry.h"

namespace fondara {

void registerEvaluationWindows(Registry& registry);

} // namespace fondara
