#pragma once

// What the shell takes from the subsystems above it, besides their windows.

#include "shell/logic/app.h"

namespace fondara {

BorrowedSteps borrowedSteps();

} // namespace fondara
