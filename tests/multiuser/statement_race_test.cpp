// Two workstations book the same draft statement at the same moment.

#include "costs/logic/statement_booking.h"
#include "costs/logic/statement_entries.h"
#include "costs/tables/statements.h"
#include "support/data_test.h"
#include "support/sample_project.h"

#include <thread>

namespace fondara {
namespace {

using namespace db;

// Starts from a plan of 6,000 euros and an open statement with one section marked; bookOn then
// books that statement through whichever Store it is given.
class StatementRaceTest : public DataTest
{
protected:
    StatementRaceTest()
    {
        sample.addPlan(Planstatus::Genehmigt, {{sample.baufonds, 6'000_eur}});
        work = *openStatement(*store, sample.projectId, 0);
        EXPECT_TRUE(markSection(*store, work, sample.sectionId, true));
    }

    /// What one workstation books: a follow-up of `amount` on the Denkmalfonds.
    Outcome bookOn(Store& line, Money amount)
    {
        StatementWork mine = *openStatement(line, sample.projectId, work.kfId);
        const int rowId =
            *addFollowUpPosition(line, mine, sample.denkmal, 2026, &mine.positions.front());
        // The new position is found by its row id, and only that one gets the amount.
        for (Row& row : mine.positions) {
            if (row[projfpp.row_id] == rowId) {
                EXPECT_TRUE(enterAmount(row, amount));
            }
        }
        // headFigures reads the positions, so the amount must be entered before.
        return bookStatement(line, mine, headFigures(mine.sections, mine.positions));
    }

    SampleProject sample{*store};
    StatementWork work;
};
ON_BOTH_ENGINES(StatementRaceTest);

TEST_P(StatementRaceTest, OnlyOneOfTwoWorkstationsBooksAStatement)
{
    for (int round = 0; round < 3; ++round) {
        const Location where = store->location();
        // Each thread writes only the element of its own number, and the test reads them after
        // both joins.
        std::array<std::optional<Outcome>, 2> outcomes;
        const auto workstation = [&](int number) {
            const auto line = Store::open(where, Place::Data);
            line->follow(selection);
            outcomes[size_t(number)] = bookOn(*line, number == 0 ? 500_eur : 700_eur);
        };
        std::thread first(workstation, 0);
        std::thread second(workstation, 1);
        first.join();
        second.join();

        ASSERT_TRUE(outcomes[0] && outcomes[1]);
        EXPECT_NE(bool(*outcomes[0]), bool(*outcomes[1])) << "round " << round;
        // With exactly one success, the other outcome is the loser, and it must fail as a conflict
        // rather than for some other reason.
        const Outcome& lost = *outcomes[0] ? *outcomes[1] : *outcomes[0];
        EXPECT_TRUE(lost.isConflict());
        // Only the winner leaves a plan head and an approval entry; a trace of the loser would
        // make it two in round 0.
        EXPECT_EQ(store->count(fiplakopf, fiplakopf.info == "NF-KF"), round + 1);
        EXPECT_EQ(store->count(bpktoprofil, bpktoprofil.art_id == Buchungsart::Genehmigung
                                                && startsWith(bpktoprofil.titel, "KF-")),
                  round + 1);
        // The position of each earlier round is an existing one in the next.
        EXPECT_EQ(store->count(kf_positionen, kf_positionen.kf_id == work.kfId), round + 2);

        // Both threads read work.kfId, so work is replaced only here, after the joins.
        work = *newFollowUpStatement(*store, sample.projectId, work.kfId);
    }
}

} // namespace
} // namespace fondara
