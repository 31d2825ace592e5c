#include "evaluations/logic/layouts/shipped_layouts.h"

#include "costs/logic/statement_print.h"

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
        std::ranges::stable_sort(layouts, {}, &ShippedLayout::repId);
        return layouts;
    }();
    return all;
}

} // namespace fondara::layouts
