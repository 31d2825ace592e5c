/*
 * Checks that areas, rents and counts are summed upward from rooms to storeys, bodies and the
 * object. Each sum function reads the stored rows one level below and returns the fields to
 * change, which summed writes back. The levels must therefore be summed from the bottom up.
 */
#include "objects/logic/din277_sums.h"

#include "objects/tables/din277.h"
#include "support/data_test.h"

namespace fondara {
namespace {

using namespace db;

class Din277SumsTest : public DataTest
{
protected:
    /// Does what the form does: takes the sums into its buffer, and saves.
    Row summed(const Table& table, int key, Assignments (*sums)(Store&, const Row&))
    {
        store->update(table, key, sums(*store, *store->find(table, key)));
        const Row row = *store->find(table, key);
        // Once the sums are stored, a second run must find nothing to change.
        EXPECT_TRUE(sums(*store, row).empty());
        return row;
    }
};
ON_BOTH_ENGINES(Din277SumsTest);

TEST_P(Din277SumsTest, EachLevelSumsTheOneBelow)
{
    const int whole = store->insert(din277obj, {{din277obj.obj_id, 5}});
    const int body = store->insert(din277bk, {{din277bk.obj_id, 5}, {din277bk.versfl, 8_dec}});
    store->insert(din277bk, {{din277bk.obj_id, 5}, {din277bk.anzahlogs, 3}});
    // Counts as a body but takes no storeys away: the object comes to 2 + 3 = 5, not 4.
    store->insert(din277bk, {{din277bk.obj_id, 5}, {din277bk.anzahlogs, -1}});
    store->insert(din277bk, {{din277bk.obj_id, 6}, {din277bk.hnf, 1_dec}});
    int storey = 0;
    for (const int level : {-1, 0, 1, 2})
        storey = store->insert(din277gs, {{din277gs.din_id, body},
                                          {din277gs.ebene, level},
                                          {din277gs.dachfl, 1.25_dec},
                                          {din277gs.whngeh, 1}});
    for (const Decimal area : {20_dec, 30.05_dec})
        store->insert(din277rm, {{din277rm.din_id, storey},
                                 {din277rm.hnf, area},
                                 {din277rm.dachfl, area},
                                 {din277rm.jmiete, 0.10_eur}});

    Row row = summed(din277gs, storey, din277SumGS);
    // dachfl keeps the storey's own 1.25; the 50.05 of the rooms is not taken over.
    EXPECT_EQ(std::tuple(row[din277gs.anzahl], row[din277gs.hnf], row[din277gs.dachfl]),
              std::tuple(2, 50.05_dec, 1.25_dec));
    row = summed(din277bk, body, din277SumBK);
    // For the levels -1, 0, 1 and 2 anzahl is 4 but anzahlogs only 2. Here dachfl is summed: 4 ×
    // 1.25 = 5.
    EXPECT_EQ(std::tuple(row[din277bk.anzahl], row[din277bk.anzahlogs], row[din277bk.dachfl]),
              std::tuple(4, 2, 5_dec));
    row = summed(din277obj, whole, din277SumObj);
    EXPECT_EQ(std::tuple(row[din277obj.anzahl], row[din277obj.anzahlogs], row[din277obj.whngeh]),
              std::tuple(3, 5, 4));
    // The 50.05 has come up from the rooms, without the 1 of object 6; versfl was entered on the
    // body itself and outlasts its summing.
    EXPECT_EQ(std::tuple(row[din277obj.hnf], row[din277obj.versfl], row[din277obj.jmiete]),
              std::tuple(50.05_dec, 8_dec, 0.20_eur));
}

TEST_P(Din277SumsTest, ALevelWithoutChildrenKeepsItsFigures)
{
    const int body = store->insert(
        din277bk, {{din277bk.anzahl, 2}, {din277bk.anzahlogs, 1}, {din277bk.hnf, 70_dec}});
    const Row row = summed(din277bk, body, din277SumBK);
    // Without storeys the count goes from 2 to 0, but the entered figures are not overwritten with
    // zero.
    EXPECT_EQ(std::tuple(row[din277bk.anzahl], row[din277bk.anzahlogs], row[din277bk.hnf]),
              std::tuple(0, 1, 70_dec));
}

} // namespace
} // namespace fondara
