/*
 * Builds the amount columns on top of one another: the balances add a condition for red, whole
 * amounts add rounding and a mask, and exactAmount() makes the column itself.
 */
#include "projects/ui/main_window/amount_columns.h"

#include "framework/style.h"

namespace fondara {

RowColour colourIf(QColor colour, const Predicate& condition)
{
    // Captures by value, because the returned function outlives the arguments.
    return [=](const Row& row) { return holds(condition, row) ? colour : colours::text; };
}

GridColumn wholeAmount(const QString& heading, const Expr<Money>& amount, const Predicate& isRed)
{
    return exactAmount(heading, roundedToUnits(amount), isRed).mask(masks::wholeAmount).chars(9);
}

GridColumn exactAmount(const QString& heading, const Expr<Money>& amount, const Predicate& isRed)
{
    return column(heading, amount).mask(masks::amount).colour(colourIf(inks::red, isRed));
}

GridColumn wholeBalance(const QString& heading, const Expr<Money>& amount)
{
    // Tests the rounded amount, so that colour and figure agree: -0.30 appears as 0 and stays
    // plain here, while exactBalance() shows it in red.
    return wholeAmount(heading, amount, roundedToUnits(amount) < Money());
}

GridColumn exactBalance(const QString& heading, const Expr<Money>& amount)
{
    return exactAmount(heading, amount, amount < Money());
}

GridColumn opensNothing(GridColumn column)
{
    return std::move(column).runsNoCommand();
}

} // namespace fondara
