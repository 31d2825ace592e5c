#pragma once

#include "store/functions.h"

namespace fondara {

/// A span of budget years; both ends count.
struct Years
{
    static constexpr Years only(int year) { return {year, year}; }
    static constexpr Years around(int year, int reach) { return {year - reach, year + reach}; }
    static constexpr Years all() { return {0, 9999}; }

    Predicate contain(const Expr<int>& year) const
    {
        return first == last ? year == first : between(year, first, last);
    }

    int first;
    int last;
};

} // namespace fondara
