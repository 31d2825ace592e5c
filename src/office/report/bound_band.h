#pragma once

#include "office/report/expression.h"
#include "office/report/layout.h"

#include <QFont>

namespace fondara::report {

/// A band with its expressions read, as a run prints it.
struct BoundBand
{
    struct Item
    {
        const Element* element;
        Expression content;
        Expression printWhen;
        QFont font;
        /// A text that names what follows, such as a column's or a section's heading: in a box
        /// of one line, it keeps its font and takes further lines where it does not fit.
        bool heading = false;

        bool isShown(const Scope& scope) const
        {
            return printWhen.isEmpty() || printWhen.isTrue(scope);
        }
    };

    const Band* band = nullptr;
    std::vector<Item> items;
    int firstSlot = 0; ///< of the sums of its expressions
    int slotCount = 0;
};

} // namespace fondara::report
