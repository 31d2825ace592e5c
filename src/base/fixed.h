#pragma once

#include <QtGlobal>

#include <compare>
#include <limits>
#include <stdexcept>

namespace fondara {

namespace arithmetic {

__extension__ using Wide = __int128;

constexpr qint64 powerOfTen(int exponent)
{
    return exponent == 0 ? 1 : 10 * powerOfTen(exponent - 1);
}

constexpr qint64 narrow(Wide value)
{
    if (value > std::numeric_limits<qint64>::max() || value < -std::numeric_limits<qint64>::max())
        throw std::overflow_error("Der Betrag ist zu groß.");
    return static_cast<qint64>(value);
}

/// The quotient, rounded half away from zero. All rounding in Fondara ends here.
constexpr qint64 divideRounded(Wide dividend, Wide divisor)
{
    if (divisor == 0)
        throw std::domain_error("Division durch null.");
    if (divisor < 0)
        return divideRounded(-dividend, -divisor);
    const Wide half = divisor / 2;
    return narrow((dividend < 0 ? dividend - half : dividend + half) / divisor);
}

} // namespace arithmetic

/// An exact number with a fixed count of decimal places. Overflow throws.
template<int Places>
class Fixed
{
public:
    static constexpr int places = Places;
    static constexpr qint64 scale = arithmetic::powerOfTen(Places);

    constexpr Fixed() = default;

    /// From the scaled integer; for Money that is cents.
    static constexpr Fixed fromScaled(qint64 scaled) { return Fixed(scaled); }
    static constexpr Fixed fromUnits(qint64 units) { return Fixed(Wide(units) * scale); }

    /// From a number with other places, rounded half away from zero when it has more.
    template<int Other>
    static constexpr Fixed roundedFrom(Fixed<Other> other)
    {
        return Fixed(arithmetic::divideRounded(Wide(other.scaled()) * scale, other.scale));
    }

    constexpr qint64 scaled() const { return m_scaled; }
    constexpr qint64 roundedUnits() const { return arithmetic::divideRounded(m_scaled, scale); }

    constexpr bool isZero() const { return m_scaled == 0; }
    constexpr bool isPositive() const { return m_scaled > 0; }
    constexpr bool isNegative() const { return m_scaled < 0; }
    constexpr Fixed abs() const { return isNegative() ? -*this : *this; }

    /// Rounded half away from zero to `kept` decimal places.
    constexpr Fixed rounded(int kept = 0) const
    {
        const qint64 step = kept < Places ? arithmetic::powerOfTen(Places - kept) : 1;
        return Fixed(Wide(arithmetic::divideRounded(m_scaled, step)) * step);
    }

    template<int Other>
    constexpr Fixed timesRounded(Fixed<Other> factor) const
    {
        return shareRounded(factor, Fixed<Other>::fromUnits(1));
    }

    template<int Other>
    constexpr Fixed dividedRounded(Fixed<Other> divisor) const
    {
        return shareRounded(Fixed<Other>::fromUnits(1), divisor);
    }

    /// this × part / whole, rounded once.
    template<int Other>
    constexpr Fixed shareRounded(Fixed<Other> part, Fixed<Other> whole) const
    {
        return Fixed(arithmetic::divideRounded(Wide(m_scaled) * part.scaled(), whole.scaled()));
    }

    constexpr Fixed operator-() const { return Fixed(-Wide(m_scaled)); }
    constexpr Fixed operator+(Fixed other) const { return Fixed(Wide(m_scaled) + other.m_scaled); }
    constexpr Fixed operator-(Fixed other) const { return Fixed(Wide(m_scaled) - other.m_scaled); }
    constexpr Fixed operator*(int factor) const { return Fixed(Wide(m_scaled) * factor); }
    Fixed operator*(double) const = delete;
    constexpr Fixed& operator+=(Fixed other) { return *this = *this + other; }
    constexpr Fixed& operator-=(Fixed other) { return *this = *this - other; }
    constexpr auto operator<=>(const Fixed&) const = default;

    /// Reads a literal of the source code, such as 1'234.5.
    static consteval Fixed fromLiteral(const char* text)
    {
        Wide digits = 0;
        int decimals = -1;
        for (; *text; ++text) {
            if (*text == '.') {
                decimals = 0;
            } else if (*text != '\'') {
                digits = digits * 10 + (*text - '0');
                decimals += decimals >= 0;
            }
        }
        if (decimals > Places)
            throw std::invalid_argument("too many decimal places");
        return Fixed(digits * arithmetic::powerOfTen(Places - (decimals < 0 ? 0 : decimals)));
    }

private:
    using Wide = arithmetic::Wide;

    constexpr explicit Fixed(Wide scaled) : m_scaled(arithmetic::narrow(scaled)) {}

    qint64 m_scaled = 0;
};

/// An amount in cents.
using Money = Fixed<2>;

/// Areas, shares, factors: every decimal number that is not money.
using Decimal = Fixed<6>;

consteval Money operator""_eur(const char* text)
{
    return Money::fromLiteral(text);
}

consteval Decimal operator""_dec(const char* text)
{
    return Decimal::fromLiteral(text);
}

} // namespace fondara
