#include "evaluations/logic/layouts/shipped_layouts.h"

#include <algorithm>

namespace fondara::layouts {

const std::vector<ShippedLayout>& shippedLayouts()
{
    static const std::vector<ShippedLayout> all = [] {
        std::vector<ShippedLayout> layouts;
        for (auto group : {&accountLayouts, &projectLayouts, &objectLayouts, &evaluationLayouts,
                           &archiveLayouts}) {
            std::vector<ShippedLayout> more = group();
            std::ranges::move(more, std::back_inserter(layouts));
        }
        std::ranges::stable_sort(layouts, {}, &ShippedLayout::repId);
        return layouts;
    }();
    return all;
}

} // namespace fondara::layouts
