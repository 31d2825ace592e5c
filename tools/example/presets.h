#pragma once

#include "example/workshop.h"

namespace fondara::example {

/// What clerks set up once and then use every day: the urgencies of the project categories, filter
/// sets of the project list, and definitions of evaluations.
void addPresets(Workshop& shop);

} // namespace fondara::example
