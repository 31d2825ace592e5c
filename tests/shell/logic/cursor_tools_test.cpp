/*
 * Checks the conversion of text to typed values, then the helpers that mark, move and describe a
 * cursor's position. The cursor test runs as one sequence, in which a mark taken early must still
 * find its row after sorting and moving.
 */
#include "shell/logic/cursor_tools.h"

#include "shell/tables/clerks.h"
#include "support/data_test.h"

namespace fondara {
namespace {

TEST(Str2Exp, ReadsEachType)
{
    // Quotes, outer blanks and the case of the type letter do not matter, and -.505 rounds away
    // from zero to -0.51. Text that does not fit I, or an unknown type, gives an empty value.
    const std::tuple<const char*, const char*, Value> cases[] = {
        {"12", "I", 12},         {" \"-7 Stück\"", " n ", -7},
        {"12.5", "N", 12.5_dec}, {"12.5", "I", {}},
        {"abc", "Y", 0_eur},     {"-.505", "Y", -0.51_eur},
        {"\"Au\"", "C", "Au"},   {"", "L", false},
        {"nein", "L", true},     {"24.12.2026", "D", QDate(2026, 12, 24)},
        {"1", "X", {}},
    };
    for (const auto& [text, type, expected] : cases)
        EXPECT_TRUE(str2Exp(text, type) == expected) << text << " as " << type;
}

using CursorTools = DataTest;
ON_SQLITE(CursorTools);

TEST_P(CursorTools, AMarkOutlastsSortingAndAnEmptyCursorIsToldFromOneAtItsEnd)
{
    const auto& clerk = db::sachbear;
    const int abel = store->insert(clerk, {{clerk.bezeich_sb, "Abel"}});
    Workspace workspace(selection);
    workspace.attach(Place::Data, connect());
    EXPECT_FALSE(isTabEmpty(workspace, "sachbearv")) << "it is not open";

    Cursor& rows = workspace.open(db::sachbearv);
    // A range that runs backwards adds nothing, so the sum is the first list alone.
    EXPECT_EQ(getFieldList(rows, 2, 3) + getFieldList(rows, 3, 2), "bezeich_sb,cvorname");
    const int mark = xRecno(rows);
    rows.setOrder({descending(clerk.bezeich_sb)});
    rows.movePastLast();
    EXPECT_EQ(xRecno(rows), -1);
    EXPECT_FALSE(isTabEmpty(workspace, "sachbearv"));
    xGoto(rows, mark);
    // Going to -1 must not move the cursor off the marked row.
    xGoto(rows, -1);
    EXPECT_EQ(getSatzID(rows).as<int>(), abel);

    rows.setFilter(clerk.bezeich_sb == "Niemand");
    EXPECT_TRUE(isTabEmpty(workspace));
}

} // namespace
} // namespace fondara
