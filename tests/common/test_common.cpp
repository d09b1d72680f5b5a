/*
 * Checks the shared numeric and text helpers by calling them with literal inputs: rounding to four
 * decimals with ties to even, half-even rounding and truncation toward zero, formatting and
 * parsing with a settable decimal separator, and conversion between UTF-8 and the single-byte
 * Cyrillic code page.
 */
#include "common/Cp1251.h"
#include "common/FixedPoint.h"
#include "common/NumberFormat.h"

#include <gtest/gtest.h>

using namespace zorel;

// Ties are decided at the fourth decimal: 0.00015 is 1.5 units of 0.0001 and becomes 2, and
// 0.00025 is 2.5 units and also becomes 2.
TEST(FixedPoint, RoundsToFourDecimalsTiesToEven) {
    struct Case {
        double in, out;
    } cases[] = {
        {1.23456, 1.2346}, {1.23454, 1.2345}, {-1.23456, -1.2346},
        {0.00005, 0.0},    // exactly half of the last unit, even neighbour 0
        {0.00015, 0.0002}, // ties to even: 1.5 -> 2
        {0.00025, 0.0002}, // 2.5 -> 2
        {5400000.12345, 5400000.1234}, {1296000.0, 1296000.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(roundFixed4(c.in), c.out) << c.in;
    }
}

TEST(FixedPoint, HalfEvenAndTruncation) {
    EXPECT_EQ(roundHalfEven(2.5), 2.0);
    EXPECT_EQ(roundHalfEven(3.5), 4.0);
    EXPECT_EQ(roundHalfEven(-2.5), -2.0);
    EXPECT_EQ(roundHalfEven(-0.6), -1.0);
    EXPECT_EQ(truncZ(-1.7), -1.0);
    EXPECT_DOUBLE_EQ(fracZ(-1.75), -0.75);
}

TEST(NumberFormat, PatternsUseTheDecimalSeparatorWithoutGrouping) {
    setDecimalSeparator(',');
    EXPECT_EQ(formatFloat("0.00", 100.0), "100,00");
    EXPECT_EQ(formatFloat("0.000", -0.05), "-0,050");
    EXPECT_EQ(formatFloat("0.0000", 5432109.87654), "5432109,8765");
    EXPECT_EQ(formatFloat("0", 12.6), "13");
    // A value that rounds to zero prints with no minus sign.
    EXPECT_EQ(formatFloat("0.00", -0.001), "0,00");
    // The separator is process-wide state, so it is set back to '.' for the tests that follow.
    setDecimalSeparator('.');
    EXPECT_EQ(formatFloat("0.000", 1.23), "1.230");
}

TEST(NumberFormat, ParsesTypedNumbers) {
    double d = 0;
    EXPECT_TRUE(parseDecimal("12,5", d));
    EXPECT_DOUBLE_EQ(d, 12.5);
    EXPECT_TRUE(parseDecimal(" -3.25 ", d));
    EXPECT_DOUBLE_EQ(d, -3.25);
    for (const char* bad : {"", "abc", "1,2,3", "1e5", "-", "."}) {
        EXPECT_FALSE(parseDecimal(bad, d)) << bad;
    }
    int i = 0;
    EXPECT_TRUE(parseInteger("42", i));
    EXPECT_EQ(i, 42);
    // 99999999999 does not fit in an int and must be rejected.
    for (const char* bad : {"", "4.2", "x", "99999999999"}) {
        EXPECT_FALSE(parseInteger(bad, i)) << bad;
    }
}

TEST(Cp1251, RoundTripsCyrillicAndCutsByCharacters) {
    std::string s = "Зорель-2 ёЁ №";
    std::string b = utf8ToCp1251(s);
    EXPECT_EQ(b.size(), utf8Length(s));
    EXPECT_EQ(static_cast<unsigned char>(b[0]), 0xC7); // З
    EXPECT_EQ(cp1251ToUtf8(b), s);
    EXPECT_EQ(utf8ToCp1251("€"), "\x88");
    // A character that has no byte in the code page becomes '?'.
    EXPECT_EQ(utf8ToCp1251("中"), "?");
    EXPECT_EQ(utf8Left("Привет", 3), "При");
    EXPECT_EQ(utf8Left("ab", 5), "ab");
}
