#pragma once

// The kinds of column that the grids of the main project window have in common.

#include "framework/grid/grid.h"

namespace fondara {

namespace inks {
inline constexpr QColor red{255, 0, 0};
inline constexpr QColor blue{0, 0, 255};
inline constexpr QColor green{0, 128, 0};
} // namespace inks

/// `colour` for the rows for which `condition` holds, and plain text for the others.
RowColour colourIf(QColor colour, const Predicate& condition);

/// Rounded to whole units.
GridColumn wholeAmount(const QString& heading, const Expr<Money>& amount,
                       const Predicate& isRed = constant(false));
GridColumn exactAmount(const QString& heading, const Expr<Money>& amount,
                       const Predicate& isRed = constant(false));

// Red when negative.
GridColumn wholeBalance(const QString& heading, const Expr<Money>& amount);
GridColumn exactBalance(const QString& heading, const Expr<Money>& amount);

/// A double click on it does not run the edit command.
GridColumn opensNothing(GridColumn column);

} // namespace fondara
