/*
 * Checks the fixed-point amounts, their rounding and overflow, and the masks that turn them into
 * German notation and back.
 */
#include "base/mask.h"
#include "support/engines.h"

namespace fondara {
namespace {

TEST(Fixed, RoundsHalfAwayFromZeroAndOnlyOnce)
{
    EXPECT_EQ((2.50_eur).rounded(), 3_eur);
    EXPECT_EQ((-2.50_eur).rounded(), -3_eur);
    EXPECT_EQ((-2.49_eur).roundedUnits(), -2);
    // Rounding in steps would first make this 1.005 and then 1.01.
    EXPECT_EQ(Money::roundedFrom(1.004999_dec), 1_eur);
    EXPECT_EQ(Money::roundedFrom(-1.005_dec), -1.01_eur);
    // The exact product is 0.025, a half cent, and goes up to 0.03.
    EXPECT_EQ((0.05_eur).timesRounded(0.5_dec), 0.03_eur);
    EXPECT_EQ((0.05_eur).dividedRounded(-2_dec), -0.03_eur);
    // The product alone is far beyond 64 bits.
    EXPECT_EQ((900'000'000'000_eur).shareRounded(100'000'000'000_eur, 300'000'000'000_eur),
              300'000'000'000_eur);
}

TEST(Fixed, OverflowAndDivisionByZeroAreErrors)
{
    const Money most = Money::fromScaled(std::numeric_limits<qint64>::max());
    EXPECT_THROW(most + 0.01_eur, std::overflow_error);
    // The result would just fit into 64 bits, whose lowest value is one below -max, yet it counts
    // as overflow: the range is symmetric.
    EXPECT_THROW(-most - 0.01_eur, std::overflow_error);
    EXPECT_THROW(most * 2, std::overflow_error);
    // Decimal keeps more places than Money, so the same amount needs a larger scaled number.
    EXPECT_THROW(Decimal::roundedFrom(most), std::overflow_error);
    EXPECT_THROW((1_eur).dividedRounded(0_dec), std::domain_error);
}

TEST(Mask, ShowsNumbersTheGermanWay)
{
    EXPECT_EQ(masks::amount.format(-1'234'567.5_eur), "-1.234.567,50");
    EXPECT_EQ(masks::amount.format(-123_eur), "-123,00");
    EXPECT_EQ(masks::amount.format(0.05_eur), "0,05");
    EXPECT_EQ(masks::amount.format(123'456'789'012_eur), "123.456.789.012,00");
    EXPECT_EQ(masks::wholeAmount.format(999.50_eur), "1.000");
    // The sign is dropped once rounding leaves zero.
    EXPECT_EQ(masks::wholeAmount.format(-0.49_eur), "0");
    // Blanking looks at the rounded value, so 0.49 is shown as nothing.
    EXPECT_EQ(masks::wholeAmount.blankWhenZero().format(0.49_eur), "");
    EXPECT_EQ(masks::year.format(2026), "2026");
    EXPECT_EQ(Mask("9.999").format(7), "7,000");
}

TEST(Mask, ReadsWhatClerksTypeAndGuessesNothing)
{
    const std::vector<std::pair<const char*, Decimal>> accepted{
        {"", 0_dec},        {" 1.234,5 ", 1234.5_dec}, {"-12", -12_dec},
        {",5", 0.5_dec},    {"007,", 7_dec},           {"+1,500", 1.5_dec},
        {"0,05", 0.05_dec}, {"1.000", 1000_dec},       {"99.999.999,99", 99'999'999.99_dec},
    };
    for (const auto& [text, number] : accepted)
        EXPECT_EQ(*masks::amount.parse(text), number) << text;
    // A dot must separate groups of three, which rules out "12.5". A third decimal is refused
    // unless it is zero: "1,234" fails where "+1,500" passes. "100.000.000" has one digit more
    // than the largest accepted entry.
    for (const char* text : {"12.5", "1.23,4", "0.123", "1,234", "100.000.000", "1e3", "-", ",",
                             "1,2,3", "1 000", "12 €"})
        EXPECT_FALSE(masks::amount.parse(text)) << text;
}

} // namespace
} // namespace fondara
