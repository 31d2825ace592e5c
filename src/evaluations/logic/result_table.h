#pragma once

#include "evaluations/tables/result_table.h"
#include "store/workspace.h"

namespace fondara {

/// Makes `abfrage` anew in the local store, and leaves it open, selected and empty.
Cursor& makeAbfrTab(Workspace& workspace);

/// Stores `rows` in the `abfrage` that makeAbfrTab made, after those it has, and shows them in its
/// cursor as they are rather than reading them back.
void addResultRows(Workspace& workspace, std::vector<Row> rows);

} // namespace fondara
