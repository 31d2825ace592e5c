#pragma once

#include "costs/logic/statement_booking.h"
#include "costs/logic/statement_entries.h"
#include "costs/tables/statements.h"
#include "financing/logic/money_test.h"

namespace fondara {

/// The sample's section "Turm" financed by an approved plan of 6,000 from the payable Baufonds,
/// all of it paid, and 4,000 of own funds, which are paid at the approval.
class StatementTest : public MoneyTest
{
protected:
    StatementTest()
    {
        sample.book(sample.position(plan, sample.baufonds), Buchungsart::Auszahlung, 6'000_eur);
        sample.select(selection);
    }

    /// A new statement of the project with the section marked.
    StatementWork draft()
    {
        StatementWork work = *openStatement(*store, sample.projectId, 0);
        EXPECT_TRUE(markSection(*store, work, sample.sectionId, true));
        return work;
    }

    Row& position(StatementWork& work, int kpId)
    {
        const auto found = std::ranges::find_if(work.positions, [&](const Row& row) {
            return row[db::projfpp.kp_id] == kpId && !row[db::projfpp.new_];
        });
        return *found;
    }
    Row& added(StatementWork& work, int kpId, int jahr = 2026)
    {
        const int rowId = *addFollowUpPosition(*store, work, kpId, jahr, &work.positions.front());
        return *std::ranges::find_if(
            work.positions, [&](const Row& row) { return row[db::projfpp.row_id] == rowId; });
    }

    static HeadFigures figures(const StatementWork& work)
    {
        return headFigures(work.sections, work.positions);
    }
    Outcome book(StatementWork& work) { return bookStatement(*store, work, figures(work)); }

    const int plan = sample.addPlan(
        Planstatus::Genehmigt, {{sample.baufonds, 6'000_eur}, {sample.eigenmittel, 4'000_eur}});
};

} // namespace fondara
