/*
 * Pins down the text rules that parameters use for their values. Numbers and bools are read
 * leniently, and a text with nothing readable gives zero or false. Numbers are written in a short
 * form that does not depend on the global locale. Names are escaped for use as element names.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <locale>

#include "ofAbstractParameter.h"
#include "ofParameterText.h"

// Leading whitespace and a sign are skipped, and a 0x or 0X prefix selects hex. Reading stops at
// the first character that does not fit, so "12.9" gives 12. Text with no digits gives 0, and so
// do "0x" and "- 5", where a space follows the sign. Values out of range saturate to INT_MAX or
// INT_MIN.
TEST(ParameterText, IntReadRule) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"512", 512},
        {"0x40", 64},
        {"0X1f", 31},
        {"-0x10", -16},
        {"12.9", 12},
        {"  -17abc", -17},
        {"+5", 5},
        {"abc", 0},
        {"", 0},
        {"0x", 0},
        {"0xg", 0},
        {"\t\n42", 42},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"0x7fffffffffffffffffff", INT_MAX},
        {"- 5", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ofParameterIntFromText(c.text), c.expected) << c.text;
}

// Trailing junk is ignored and hex is accepted. Values beyond the float range read as infinity,
// "1e39" included, while "1e-50" underflows to 0.
TEST(ParameterText, FloatReadRule) {
    const struct {
        const char* text;
        float expected;
    } cases[] = {
        {"5", 5.f},
        {"12", 12.f},
        {"", 0.f},
        {"x", 0.f},
        {" -2.5x", -2.5f},
        {"1e3", 1000.f},
        {"3.14159", 3.14159f},
        {"0x10", 16.f},
        {"1e999", INFINITY},
        {"-1e999", -INFINITY},
        {"1e39", INFINITY},
        {"inf", INFINITY},
        {"1e-50", 0.f},
    };
    for (const auto& c : cases) EXPECT_EQ(ofParameterFloatFromText(c.text), c.expected) << c.text;
    EXPECT_TRUE(std::isnan(ofParameterFloatFromText("nan")));
    // The largest finite float reads back exactly, not as infinity.
    EXPECT_EQ(ofParameterFloatFromText("3.40282347e38"), std::numeric_limits<float>::max());
}

// Every true text here begins with 1, t, T, y or Y. "2", "on", "no" and a leading space all read
// false.
TEST(ParameterText, BoolReadRule) {
    for (const char* text : {"1", "t", "T", "y", "Y", "yes", "true", "Yellow"}) {
        EXPECT_TRUE(ofParameterBoolFromText(text)) << text;
    }
    for (const char* text : {"0", "2", "on", "", " 1", "false", "no"}) {
        EXPECT_FALSE(ofParameterBoolFromText(text)) << text;
    }
}

// At most six significant digits are written, with an exponent form for very small or very large
// values. For example, 1234567 is written as "1.23457e+06", and bools are written as "1" and "0".
TEST(ParameterText, WrittenForms) {
    EXPECT_EQ(ofParameterToText(5.f), "5");
    EXPECT_EQ(ofParameterToText(7.25f), "7.25");
    EXPECT_EQ(ofParameterToText(3.1415927f), "3.14159");
    EXPECT_EQ(ofParameterToText(0.0000123f), "1.23e-05");
    EXPECT_EQ(ofParameterToText(1234567.f), "1.23457e+06");
    EXPECT_EQ(ofParameterToText(-40), "-40");
    EXPECT_EQ(ofParameterToText(true), "1");
    EXPECT_EQ(ofParameterToText(false), "0");
}

// A program may install a global locale that writes "7,25" or groups thousands; the settings
// file is read back in the "C" locale, so it must not follow.
TEST(ParameterText, WrittenFormsIgnoreTheGlobalLocale) {
    // A facet with a comma for the decimal point and dot grouping by threes, so output that
    // followed the locale would read "7,25" and "123.456".
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // std::locale::global returns the previous locale. It is restored before any check, so later
    // tests run in the locale they started with.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    const std::string written = ofParameterToText(7.25f);
    const std::string large = ofParameterToText(123456.f);
    std::locale::global(previous);
    EXPECT_EQ(written, "7.25");
    EXPECT_EQ(large, "123456");
}

TEST(ParameterText, EscapedNames) {
    EXPECT_EQ(ofAbstractParameter::escape("No draw"), "No_draw");
    // Each of these fourteen characters, the space included, becomes an underscore.
    EXPECT_EQ(ofAbstractParameter::escape(" <>{}[],()/\\.#"), "______________");
    // Hyphens, colons, letters, digits and ampersands are kept.
    EXPECT_EQ(ofAbstractParameter::escape("Threshold-1:aB&"), "Threshold-1:aB&");
}
