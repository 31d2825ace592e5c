#include "evaluations/logic/criteria.h"

#include <gtest/gtest.h>

namespace fondara {
namespace {

TEST(CriteriaTest, AListRendersItsMarksOrTheRowsLeftOut)
{
    struct Case
    {
        std::vector<int> ids;
        std::set<int> marked;
        bool positiveOnly;
        QString text; ///< empty for no condition
    };
    const Case cases[] = {
        {{1, 2, 3}, {2}, false, "oa_id=2"},
        {{1, 2, 3}, {1, 2}, false, "oa_id!=3"},
        {{1, 2, 3}, {1, 2, 3}, false, ""},
        {{1, 2}, {1, 2}, false, "(oa_id=1 OR oa_id=2)"},
        {{1, 2, 3}, {1, 2}, true, "(oa_id=1 OR oa_id=2)"},
        {{1, 2, 3}, {}, false, ""},
    };
    for (const Case& c : cases) {
        const auto condition = listCondition(c.ids, c.marked, "oa_id", c.positiveOnly);
        EXPECT_EQ(condition ? condition->text : QString(), c.text);
    }
}

TEST(CriteriaTest, MarksAreTokensOfTheMemo)
{
    QString memo = withMark(withMark({}, 3, true), 17, true);
    EXPECT_EQ(memo, "<3><17>");
    EXPECT_EQ(marksOf(withMark(memo, 3, false)), std::set<int>{17});
}

} // namespace
} // namespace fondara
