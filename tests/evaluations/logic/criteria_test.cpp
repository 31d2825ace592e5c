/*
 * Checks the condition text that listCondition makes from a list's ids and the marks set in it.
 */
#include "evaluations/logic/criteria.h"

#include "shell/logic/id_tokens.h"

#include <gtest/gtest.h>

namespace fondara {
namespace {

TEST(CriteriaTest, AListRendersItsMarksOrTheRowsLeftOut)
{
    struct Case
    {
        std::vector<int> ids;
        QString marks;
        bool positiveOnly;
        QString text; ///< empty for no condition
    };
    // Of ids 1 to 3, marks 1 and 2 leave out one row, so the text excludes 3, unless positiveOnly
    // asks for the marked ids by name.
    const Case cases[] = {
        {{1, 2, 3}, "<2>", false, "oa_id=2"},
        {{1, 2, 3}, "<1><2>", false, "oa_id!=3"},
        {{1, 2, 3}, "<1><2><3>", false, ""},
        {{1, 2}, "<1><2>", false, "(oa_id=1 OR oa_id=2)"},
        {{1, 2, 3}, "<1><2>", true, "(oa_id=1 OR oa_id=2)"},
        {{1, 2, 3}, "", false, ""},
    };
    for (const Case& c : cases) {
        const auto condition = listCondition(c.ids, c.marks, "oa_id", c.positiveOnly);
        EXPECT_EQ(condition ? condition->text : QString(), c.text);
    }
}

} // namespace
} // namespace fondara
