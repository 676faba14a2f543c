/*
 * Checks number formatting and parsing under both a point and a comma process locale, with the
 * same expected results for each. The fixture sets the locale before a test body and puts the old
 * one back afterwards, so the tests do not affect each other.
 */
#include "Platform/Text/NumberText.h"

#include <clocale>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

using platform::NumberText;

namespace {

// Runs each case under a decimal-comma process locale too, the way Qt leaves the process.
class UnderLocale : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // Copied into a string, because a later setlocale call may overwrite the text that the
        // returned pointer refers to.
        m_previous = std::setlocale(LC_ALL, nullptr);
        // A fatal failure here skips the test body, but TearDown still runs, so m_previous has to
        // be filled first.
        ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr) << GetParam() << " missing: run setup.sh";
    }
    void TearDown() override { std::setlocale(LC_ALL, m_previous.c_str()); }

private:
    std::string m_previous;
};

// Test names may hold only letters, digits and underscores, so the locale's own name, with its
// point and hyphen, cannot serve.
INSTANTIATE_TEST_SUITE_P(Locales, UnderLocale, testing::Values("C", "de_DE.UTF-8"),
                         [](const auto& info) { return info.index == 0 ? std::string("C") : std::string("DecimalComma"); });

// One value with its expected "%G" text, first as the C library writes it and then with the
// exponent widened.
struct FormatCase {
    double value;
    const char* twoDigits;
    const char* threeDigits;
};

} // namespace

TEST_P(UnderLocale, FormatsCapitalGInBothExponentForms)
{
    // The rows cover the edges of widening: no exponent at all, two digits of either sign, and
    // 1e100, whose three digits must stay as they are. Negative zero keeps its sign, and 8388608
    // is rounded to the six significant digits of "%G".
    const FormatCase cases[] = {
        {0.5, "0.5", "0.5"},
        {1e10, "1E+10", "1E+010"},
        {1234567.5, "1.23457E+06", "1.23457E+006"},
        {0.00001, "1E-05", "1E-005"},
        {9e9, "9E+09", "9E+009"},
        {-0.0, "-0", "-0"},
        {8388608, "8.38861E+06", "8.38861E+006"},
        {1e100, "1E+100", "1E+100"},
        {-2.5, "-2.5", "-2.5"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.twoDigits);
        EXPECT_EQ(NumberText::format("%G", c.value), c.twoDigits);
        EXPECT_EQ(NumberText::formatThreeDigitExponent("%G", c.value), c.threeDigits);
    }
}

TEST_P(UnderLocale, FormatsSmallGAndFixedWithPrecision)
{
    EXPECT_EQ(NumberText::format("%g", 1e-5), "1e-05");
    EXPECT_EQ(NumberText::format("%g", 1234.5), "1234.5");
    EXPECT_EQ(NumberText::format("%.3f", 2.5), "2.500");
    EXPECT_EQ(NumberText::format("%f", -0.125), "-0.125000");
    // 1.25 is exact in binary and lies halfway, so rounding to even gives 1.2. The comma comes
    // from the format, not from the locale.
    EXPECT_EQ(NumberText::format("[%.1f,%g]", 1.25, 2.5), "[1.2,2.5]");
    // Only the first number has an exponent; the second must pass through unchanged.
    EXPECT_EQ(NumberText::formatThreeDigitExponent("x=%G, y=%G", 1e-5, 2.0), "x=1E-005, y=2");
}

TEST_P(UnderLocale, ParsesDoublesWithScanfSemantics)
{
    // "1,5" must stop at the comma and give 1 even under the comma locale, which shows that the
    // switch takes effect.
    const struct {
        const char* text;
        bool converts;
        double value;
    } cases[] = {
        {"1.5", true, 1.5},     {"  -2.25abc", true, -2.25}, {"1e3x", true, 1000.0}, {".5", true, 0.5},
        {"1,5", true, 1.0},     {"+7", true, 7.0},           {"abc", false, 0.0},    {"", false, 0.0},
        {"9E+09", true, 9e9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double value = 0.0;
        EXPECT_EQ(NumberText::parseDouble(c.text, value), c.converts);
        // The value is compared only after a conversion, since the rows that fail give no
        // meaningful number.
        if (c.converts) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
}

TEST_P(UnderLocale, ParsesIntegersInTheBaseTheirPrefixGives)
{
    // "010" is octal and gives 8, while "08" stops at the 8, which is no octal digit, and gives 0.
    // The sign comes before the prefix, so "-0x1F" is -31.
    const struct {
        const char* text;
        bool converts;
        int value;
    } cases[] = {
        {"10", true, 10}, {"0x10", true, 16}, {"010", true, 8},   {"-0x1F", true, -31},
        {"12abc", true, 12}, {"08", true, 0}, {" 42", true, 42}, {"x", false, 0}, {"", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int value = -1;
        EXPECT_EQ(NumberText::parseInt(c.text, value), c.converts);
        if (c.converts) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST_P(UnderLocale, ScansSeveralFields)
{
    double x = 0, y = 0;
    int count = 0;
    // The semicolons in the format must match the text literally; the result counts the three
    // conversions alone.
    EXPECT_EQ(NumberText::scan("1.5;2.5;3", "%lf;%lf;%i", &x, &y, &count), 3);
    EXPECT_DOUBLE_EQ(x, 1.5);
    EXPECT_DOUBLE_EQ(y, 2.5);
    EXPECT_EQ(count, 3);
}
