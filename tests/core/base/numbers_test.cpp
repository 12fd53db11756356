/*
 * Checks rounding to int and the reading and writing of decimals, ending with a round trip through
 * both.
 */
#include "core/base/numbers.h"

#include <gtest/gtest.h>

using namespace quorelle::core;

TEST(Numbers, RoundHalfEven)
{
    // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Values beyond the int range
    // stop at its ends.
    const struct { double in; int out; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {29.9, 30}, {30.0, 30}, {1e12, 2147483647}, {-1e12, -2147483647 - 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

TEST(Numbers, ReadDecimalTakesCommaOrPoint)
{
    EXPECT_EQ(readDecimal(QStringLiteral("1,5")), 1.5);
    EXPECT_EQ(readDecimal(QStringLiteral(" 1.5 ")), 1.5);
    EXPECT_EQ(readDecimal(QStringLiteral("5")), 5.0);
    EXPECT_EQ(readDecimal(QStringLiteral("-0,25")), -0.25);
    // A grouped number such as "1.234,5" is refused rather than guessed at, and so is trailing
    // text.
    for (const char *bad : {"", "abc", "1,2,3", "1.234,5", "nan", "inf", "1,5x"})
        EXPECT_FALSE(readDecimal(QString::fromLatin1(bad)).has_value()) << bad;
    EXPECT_EQ(readDecimal(QStringLiteral("x"), 5.0), 5.0);
}

TEST(Numbers, WriteDecimalUsesCommaAndReadsBack)
{
    EXPECT_EQ(writeDecimal(1.5), QStringLiteral("1,5"));
    EXPECT_EQ(writeDecimal(5), QStringLiteral("5"));
    // Negative zero loses its sign.
    EXPECT_EQ(writeDecimal(-0.0), QStringLiteral("0"));
    EXPECT_EQ(writeDecimal(1e20), QStringLiteral("100000000000000000000"));
    // Exact equality holds only if enough digits are written to recover the same double.
    for (double v : {0.1, 1.0 / 3.0, 123456.789, -7.25})
        EXPECT_EQ(readDecimal(writeDecimal(v)), v) << v;
}
