/*
 * Checks that makeAbfrTab hands back an empty table on each call: the row inserted after the first
 * call is gone after the second, from the cursor and the local store alike, and the new cursor is
 * selected.
 */
#include "evaluations/logic/result_table.h"

#include "support/engines.h"

namespace fondara {
namespace {

using ResultTableTest = EngineTest;
ON_SQLITE(ResultTableTest);

TEST_P(ResultTableTest, EveryRunStartsEmpty)
{
    const Selection none;
    Workspace workspace(none);
    workspace.attach(Place::Local, Store::create(newLocation(), Place::Local));
    Store& local = workspace.store(Place::Local);

    makeAbfrTab(workspace).insert({{db::abfrage.btrg(20), 5_eur}});
    EXPECT_EQ(local.first(db::abfrage)->value(*db::abfrage.findField("BTRG20")), 5_eur);

    EXPECT_TRUE(makeAbfrTab(workspace).isEmpty());
    EXPECT_EQ(local.count(db::abfrage), 0);
    EXPECT_EQ(workspace.selected(), workspace.find("abfrage"));
}

} // namespace
} // namespace fondara
