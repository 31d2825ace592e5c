#pragma once

#include "base/fixed.h"

#include <iterator>
#include <random>
#include <vector>

namespace fondara::example {

/// Random choices that are the same on every platform, which the standard distributions are not.
class Dice
{
public:
    explicit Dice(quint64 seed) : m_engine(seed) {}

    /// Both ends count.
    int between(int low, int high) { return low + int(m_engine() % quint64(high - low + 1)); }
    bool percent(int chance) { return between(1, 100) <= chance; }

    template<class Range>
    const auto& pick(const Range& choices)
    {
        return *std::next(std::begin(choices), between(0, int(std::size(choices)) - 1));
    }
    template<class T>
    T oneOf(std::initializer_list<T> choices)
    {
        return pick(choices);
    }

    /// A round amount, in hundreds of euros.
    Money amount(int low, int high);
    /// Between `low` and `high` percent of `whole`, in whole multiples of `step` and at least one.
    Money share(Money whole, int low, int high, Money step);
    /// Unequal parts that add up to `whole`; all but the last are multiples of `step`.
    std::vector<Money> split(Money whole, int parts, Money step);

private:
    std::mt19937_64 m_engine;
};

} // namespace fondara::example
