#pragma once

#include "base/fixed.h"
#include "base/result.h"

namespace fondara {

/// The input mask of a number, written with "," between thousands and "." before the decimals,
/// and shown the German way: "99,999,999.99" shows 12.345,67.
class Mask
{
public:
    constexpr Mask(const char* pattern)
    {
        bool decimals = false;
        for (; *pattern; ++pattern) {
            if (*pattern == ',')
                m_grouped = true;
            else if (*pattern == '.')
                decimals = true;
            else
                ++(decimals ? m_places : m_digits);
        }
    }

    /// The same mask, showing nothing for a number that rounds to 0.
    constexpr Mask blankWhenZero() const
    {
        Mask mask = *this;
        mask.m_blankZero = true;
        return mask;
    }

    constexpr int places() const { return m_places; }

    /// The widest text of the mask, for sizing a box or a column.
    QString sample() const;

    // A number is rounded half away from zero to the mask's places. One that is too large for
    // the mask is still shown in full.
    QString format(Money amount) const { return formatScaled(amount.scaled(), Money::places); }
    QString format(Decimal number) const { return formatScaled(number.scaled(), Decimal::places); }
    QString format(int number) const { return formatScaled(number, 0); }

    /// Reads "1.234,5" or "-12"; an empty text is 0. Refuses letters, a misplaced thousands
    /// point, and more digits or places than the mask has.
    Result<Decimal> parse(const QString& text) const;

private:
    QString formatScaled(qint64 scaled, int scaledPlaces) const;

    int m_digits = 0;
    int m_places = 0;
    bool m_grouped = false;
    bool m_blankZero = false;
};

namespace masks {
inline constexpr Mask amount = "99,999,999.99";
/// What an amount box takes unless its screen gives another mask.
inline constexpr Mask currency = "9,999,999.99";
inline constexpr Mask wholeAmount = "999,999,999";
inline constexpr Mask number = "999999";
inline constexpr Mask year = "9999";
} // namespace masks

} // namespace fondara
