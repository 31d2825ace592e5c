#pragma once

// Projects for the actions that use one up. They are the same in every size of the example data,
// so that the times can be compared. Each function gives the key of a new project.

#include "store/store.h"

namespace fondara::bench {

inline constexpr int positionsOfPlan = 20;

/// Its plan is reserved and ready to be approved.
int addProjectInPlanning(Store& data);

/// Its plan is approved, and all of its few positions are paid out.
int addPaidProject(Store& data);

/// Three such sections, in a draft statement that has them marked.
int addProjectToSettle(Store& data);

} // namespace fondara::bench
