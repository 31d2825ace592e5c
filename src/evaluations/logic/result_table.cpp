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

void addResultRows(Workspace& workspace, std::vector<Row> rows)
{
    Cursor& result = *workspace.find(db::abfrage);
    // The table is new, and its rows are numbered from 1 in the order of their adding.
    int key = result.unfilteredCount();
    for (Row& row : rows)
        row.set(db::abfrage.lfdnr, ++key);
    workspace.store(Place::Local).insertKeyed(db::abfrage, rows);
    result.addStored(std::move(rows));
}

} // namespace fondara
