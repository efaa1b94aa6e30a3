// Number texts of the stored JSON and the settings window.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "settings/number_text.h"

namespace {

// The form changes where JavaScript's number text does: 1e-6 and 1e20 are still written out, 1e-7
// and 1e21 take an exponent. The digits are the fewest that read back as the same double, hence
// the long text for 0.1 + 0.2.
TEST(NumberText, JsonFormsAreShortestWithExponentOnlyAtTheExtremes) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {52, "52"},
        {0.7, "0.7"},
        {0, "0"},
        {-0.5, "-0.5"},
        {1e-7, "1e-7"},
        {1e-6, "0.000001"},
        {1.5e-7, "1.5e-7"},
        {1e21, "1e+21"},
        {1e20, "100000000000000000000"},
        {0.1 + 0.2, "0.30000000000000004"},
        {123456.789, "123456.789"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatJsonNumber(c.value).value(), c.text) << c.text;
    // JSON has no text for these, so the caller gets no value and has to handle that.
    EXPECT_FALSE(formatJsonNumber(std::nan("")).has_value());
    EXPECT_FALSE(formatJsonNumber(std::numeric_limits<double>::infinity()).has_value());
}

TEST(NumberText, PlainDecimalNeverUsesAnExponent) {
    EXPECT_EQ(formatPlainDecimal(0.7), "0.7");
    EXPECT_EQ(formatPlainDecimal(9.5), "9.5");
    EXPECT_EQ(formatPlainDecimal(0), "0");
    EXPECT_EQ(formatPlainDecimal(1e-7), "0.0000001");
    EXPECT_EQ(formatPlainDecimal(-30), "-30");
}

TEST(NumberText, FloatParsing) {
    EXPECT_EQ(parseFloatOr("abc", 4.5), 4.5);
    EXPECT_EQ(parseFloatOr("1e1", 0), 10);
    EXPECT_EQ(parseFloatOr("  3 ", 0), 3);
    EXPECT_EQ(parseFloatOr("-0.1", 0), -0.1);
    EXPECT_EQ(parseFloatOr("+2.5", 0), 2.5);
    EXPECT_EQ(parseFloatOr(".5", 0), 0.5);
    EXPECT_EQ(parseFloatOr("", 7), 7);
    EXPECT_EQ(parseFloatOr("1e999", 7), 7);   // too large for a double
    EXPECT_EQ(parseFloatOr("1e-999", 7), 0);  // underflow reads as zero
    // The whole text must be a number apart from surrounding spaces; a valid beginning such as the
    // 1 of "1,5" is not enough.
    EXPECT_EQ(parseFloatOr("--1", 7), 7);
    EXPECT_EQ(parseFloatOr("1,5", 7), 7);
    EXPECT_EQ(parseFloatOr("0x10", 7), 7);
    // Infinity and NaN are accepted as numbers, so a caller that needs a finite value must check
    // for itself.
    EXPECT_TRUE(std::isinf(parseFloatOr("-Inf", 7)));
    EXPECT_TRUE(std::isnan(parseFloatOr("NaN", 7)));
}

TEST(NumberText, IntParsing) {
    EXPECT_EQ(parseIntOr("12", 0), 12);
    EXPECT_EQ(parseIntOr(" -3 ", 0), -3);
    EXPECT_EQ(parseIntOr("+4", 0), 4);
    EXPECT_EQ(parseIntOr("2.5", 9), 9);
    EXPECT_EQ(parseIntOr("", 9), 9);
    EXPECT_EQ(parseIntOr("1e2", 9), 9);
    // One above the largest int64_t gives the fallback and is not clamped, while the smallest
    // value still fits.
    EXPECT_EQ(parseIntOr("9223372036854775808", 9), 9);
    EXPECT_EQ(parseIntOr("-9223372036854775808", 9), std::numeric_limits<int64_t>::min());
}

}  // namespace
