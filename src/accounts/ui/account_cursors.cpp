/*
 * Brings the shared cursors that are open in the workspace up to date after budgets or accounts
 * have been stored; a view that is not open is skipped. Changed year totals are reread row by row
 * through their keys, while changed account lists are requeried whole, except `ve2fma`. The keys
 * come from the rows the cursor holds, hidden ones included.
 */
#include "accounts/ui/account_cursors.h"

#include "accounts/tables/account.h"
#include "financing/tables/financing_views.h"

namespace fondara {

using namespace db;

void rereadYearTotals(App& app, int jahr)
{
    const std::pair<const Relation*, const Column<int>*> views[] = {{&vhhj, &hhj.jahr},
                                                                    {&ve1fmag, &hhj_fmag.hhj_id},
                                                                    {&hhjfma, &hhj_fma.hhj_id},
                                                                    {&ve2fma, &hhj_fma.hhj_id}};
    // Each view is paired with the column that holds its year, as the year stands in a different
    // field from view to view.
    for (const auto& [view, year] : views) {
        if (Cursor* cursor = app.workspace().find(*view))
            cursor->refreshRows(keysIn(*cursor, *year == jahr));
    }
}

void rereadAccountLists(App& app)
{
    const Relation* const views[] = {&ve1fmag, &hhjfmag,    &vhhj_fma,
                                     &hhjfma,  &fmagprofil, &fmagktos};
    for (const Relation* view : views) {
        if (Cursor* cursor = app.workspace().find(*view))
            cursor->requeryInPlace();
    }
    // Row by row, because an open plan form keeps its entries in the work columns.
    if (Cursor* cursor = app.workspace().find(ve2fma)) {
        std::set<int> keys;
        // The cursor's keys cover rows that have since gone from the table, and the table's keys
        // cover rows the cursor does not have yet. The set merges them: {4, 7} and {7, 9} become
        // {4, 7, 9}.
        for (const auto& some : {keysIn(*cursor), app.data().values(from(hhj_fma), hhj_fma.lfdnr)})
            keys.insert(some.begin(), some.end());
        cursor->refreshRows({keys.begin(), keys.end()});
    }
}

std::vector<int> keysIn(const Cursor& cursor, const Predicate& which)
{
    std::vector<int> keys;
    for (const Row& row : cursor.unfilteredRows()) {
        if (holds(which, row))
            keys.push_back(row.key());
    }
    return keys;
}

} // namespace fondara
