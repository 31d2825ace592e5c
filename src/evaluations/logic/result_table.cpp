#include "evaluations/logic/result_table.h"

namespace fondara {

Cursor& makeAbfrTab(Workspace& workspace)
{
    workspace.close(db::abfrage);
    workspace.store(Place::Local).dropTable(db::abfrage);
    Cursor& result = workspace.open(db::abfrage);
    workspace.select(&result);
    return result;
}

} // namespace fondara
