/*
 * Joins the layouts of all window groups into one list sorted by report id, and derives from it
 * the cursors that each id names. Both results are built on first use and kept, so callers get
 * references that stay valid. The cursors are found by building every layout once.
 */
#include "evaluations/logic/layouts/shipped_layouts.h"

#include "costs/logic/statement_print.h"
#include "office/report/report_run.h"

#include <algorithm>

namespace fondara::layouts {

std::vector<ShippedLayout> statementLayouts()
{
    return {{.repId = 28,
             .titel = "Kostenfeststellung",
             .file = statementLayoutFile,
             .methode = "kf",
             .build = &statementLayout}};
}

const std::vector<ShippedLayout>& shippedLayouts()
{
    static const std::vector<ShippedLayout> all = [] {
        std::vector<ShippedLayout> layouts;
        for (auto group : {&accountLayouts, &projectLayouts, &statementLayouts, &objectLayouts,
                           &inventoryLayouts, &evaluationLayouts, &adminLayouts, &archiveLayouts}) {
            std::vector<ShippedLayout> more = group();
            std::ranges::move(more, std::back_inserter(layouts));
        }
        // Stable, so that layouts with the same id, such as the two of 22, keep the order in which
        // their group lists them.
        std::ranges::stable_sort(layouts, {}, &ShippedLayout::repId);
        return layouts;
    }();
    return all;
}

const std::set<QString>& shippedCursors(int repId)
{
    static const std::map<int, std::set<QString>> named = [] {
        std::map<int, std::set<QString>> all;
        for (const ShippedLayout& shipped : shippedLayouts())
            all[shipped.repId].merge(report::cursorsNamed(shipped.build()));
        return all;
    }();
    // Static because the function returns a reference, also for an id without a layout.
    static const std::set<QString> none;
    const auto found = named.find(repId);
    return found == named.end() ? none : found->second;
}

} // namespace fondara::layouts
