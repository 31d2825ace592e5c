#pragma once

#include "evaluations/tables/result_table.h"
#include "store/workspace.h"

namespace fondara {

/// Makes `abfrage` anew in the local store, and leaves it open, selected and empty.
Cursor& makeAbfrTab(Workspace& workspace);

} // namespace fondara
