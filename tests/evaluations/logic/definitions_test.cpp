/*
 * Checks the rules for definitions on rows built in memory: who may delete or change one, what a
 * copy becomes, and how years and dates follow each other. copyValues, firstYearChosen and
 * lastYearChosen hand back values, and a row changes when the test sets them on it. So each later
 * step in the year test starts from the row the step before has left.
 */
#include "evaluations/logic/definitions.h"

#include <gtest/gtest.h>

namespace fondara {
namespace {

using db::sysabfragen;

Row definition(bool standard, int owner, int first = 2018, int last = 2018)
{
    Row row(sysabfragen);
    row.set(sysabfragen.standard, standard);
    row.set(sysabfragen.user_id, owner);
    row.set(sysabfragen.titel, QString("Liste"));
    row.set(sysabfragen.jahr1, first);
    row.set(sysabfragen.jahr2, last);
    return row;
}

TEST(DefinitionsTest, StandardDefinitionsNeedTheRightToChangeThem)
{
    struct Case
    {
        bool standard;
        bool deleteRight, standardRight;
        bool mayDelete, mayChange;
    };
    // Owner and user are both 7 throughout, so owning a standard definition is not enough:
    // deleting it takes both rights, changing it the standard right.
    const Case cases[] = {
        {true, true, false, false, false}, // right 2 alone no longer deletes a standard one
        {true, true, true, true, true},
        {true, false, true, false, true},
        {false, false, false, true, true}, // the clerk's own
    };
    for (const Case& c : cases) {
        const Row row = definition(c.standard, 7);
        EXPECT_EQ(mayDelete(row, 7, c.deleteRight, c.standardRight), c.mayDelete);
        EXPECT_EQ(mayChange(row, 7, c.standardRight), c.mayChange);
    }
}

TEST(DefinitionsTest, ACopyIsTheUsersAndStandardOnlyWithTheRight)
{
    const auto copied = [](const Row& source, bool invert, bool right) {
        Row copy = source;
        copy.set(copyValues(source, 9, invert, right));
        return copy;
    };
    const Row standard = definition(true, 1);
    // With the right, invert makes a standard definition an ordinary one, and without invert it
    // stays standard. Without the right, the copy is not standard either way.
    EXPECT_FALSE(copied(standard, true, true)[sysabfragen.standard]);
    EXPECT_TRUE(copied(standard, false, true)[sysabfragen.standard]);
    EXPECT_FALSE(copied(standard, false, false)[sysabfragen.standard]);
    EXPECT_FALSE(copied(definition(false, 9), true, false)[sysabfragen.standard]);
    EXPECT_EQ(copied(standard, true, true)[sysabfragen.titel], "<Liste>");
    EXPECT_EQ(copied(standard, true, true)[sysabfragen.user_id], 9);
}

TEST(DefinitionsTest, YearsAndPeriod)
{
    Row row = definition(false, 1, 2018, 2018);
    // A first year after the last one pulls the last along: 2018 to 2018 becomes 2020 to 2020.
    // Choosing 2019 as the last year then pulls the first back.
    row.set(firstYearChosen(row, 2020));
    EXPECT_EQ(row[sysabfragen.jahr2], 2020);
    EXPECT_EQ(row[sysabfragen.azrvon], QDate(2020, 1, 1));
    row.set(lastYearChosen(row, 2019));
    EXPECT_EQ(row[sysabfragen.jahr1], 2019);
    EXPECT_EQ(row[sysabfragen.azrbis], QDate(2019, 12, 31));

    // Equal dates, also two empty ones, become the whole years.
    Row empty = definition(false, 1, 2024, 2026);
    EXPECT_EQ(wholeYears(empty), (std::pair{QDate(2024, 1, 1), QDate(2026, 12, 31)}));
    // One date set and the other empty are no longer equal, so no whole years are offered.
    empty.set(sysabfragen.azrvon, QDate(2025, 1, 1));
    EXPECT_FALSE(wholeYears(empty));

    EXPECT_EQ(cleanTitle("Liste 1/2. Fassung"), "Liste 1_2_ Fassung");
}

} // namespace
} // namespace fondara
