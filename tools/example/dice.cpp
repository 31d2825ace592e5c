/*
 * Draws random sums of money by integer arithmetic, in whole steps.
 */
#include "example/dice.h"

namespace fondara::example {

Money Dice::amount(int low, int high)
{
    return 100_eur * between(low / 100, high / 100);
}

Money Dice::share(Money whole, int low, int high, Money step)
{
    const qint64 steps = whole.scaled() * between(low, high) / 100 / step.scaled();
    return Money::fromScaled(std::max<qint64>(steps, 1) * step.scaled());
}

std::vector<Money> Dice::split(Money whole, int parts, Money step)
{
    std::vector<Money> amounts;
    for (; parts > 1 && whole >= step * 2; --parts) {
        // Three parts give the first 30 to 50 percent, then the second 45 to 75 percent of the
        // rest; the last takes what remains.
        amounts.push_back(share(whole, 90 / parts, 150 / parts, step));
        whole -= amounts.back();
    }
    amounts.push_back(whole);
    return amounts;
}

} // namespace fondara::example
