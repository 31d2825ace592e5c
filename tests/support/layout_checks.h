#pragma once

#include "office/report/layout.h"

#include <gtest/gtest.h>

namespace fondara {

/// Nothing of the layout stands outside the paper's margins or its band.
inline void expectWithinMarginsAndBands(const report::Layout& layout)
{
    for (const report::Band& band : layout.bands) {
        for (const report::Element& element : band.elements) {
            EXPECT_LE(element.x + element.width, layout.page.bodyWidth() + 0.01)
                << qPrintable(element.content);
            EXPECT_LE(element.y + element.height, band.height + 0.01)
                << qPrintable(element.content);
        }
    }
}

} // namespace fondara
