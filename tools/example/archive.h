#pragma once

#include "example/staff.h"

namespace fondara::example {

/// Archive entries of the first project, and routing slips among the clerks: the system user has
/// slips in his outbox and in his inbox.
void addArchiveAndSlips(Workshop& shop, const Staff& staff);

} // namespace fondara::example
