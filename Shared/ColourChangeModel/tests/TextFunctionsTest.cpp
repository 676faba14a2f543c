/*
 * Checks the helpers that cut numbers and text out from between two markers, the number reader and
 * the integer power. The marker readers take a fallback as their last argument, and the tests
 * choose one that differs from the right answer, so a failed read cannot pass for a good one.
 */
#include "ModelText.h"
#include "Shared/ColourChangeModel/NumberFunctions.h"
#include "Shared/ColourChangeModel/LineText.h"
#include "Shared/ColourChangeModel/MarkerReaders.h"

#include "Platform/Text/NumberText.h"

#include <cmath>

#include <limits>

#include <gtest/gtest.h>

namespace kvcolourchange_testing {
namespace {

using namespace kvcolourchange;

TEST(TextFunctions, NumbersAndTextAreReadBetweenMarkers)
{
    const std::u16string clip = u"dTime=0.25;count=12 cells;name=[blue];";
    EXPECT_DOUBLE_EQ(ReadDoubleBetweenMarkers(clip, u"dTime=", u";", -1.0), 0.25);
    EXPECT_EQ(ReadIntBetweenMarkers(clip, u"count=", u";", -1), 12);
    // Integers may be hexadecimal: 0x10 is 16. In the case above, reading stops after the digits
    // of "12 cells".
    EXPECT_EQ(ReadIntBetweenMarkers(u"n=0x10;", u"n=", u";", -1), 16);
    EXPECT_EQ(Utf8(ReadTextBetweenMarkers(clip, u"name=[", u"]", u"none")), "blue");
    EXPECT_EQ(ReadIntBetweenMarkers(clip, u"missing=", u";", -1), -1);
    EXPECT_EQ(ReadIntBetweenMarkers(clip, u"name=", u";", -1), -1);
    EXPECT_DOUBLE_EQ(ReadDoubleBetweenMarkers(u"t=5", u"t=", u";", 7.0), 7.0);
    // The closing marker counts only after the opening one, so this gives the fallback, while an
    // empty stretch between both markers is a valid empty text.
    EXPECT_EQ(Utf8(ReadTextBetweenMarkers(u"a]b[", u"[", u"]", u"none")), "none");
    EXPECT_EQ(Utf8(ReadTextBetweenMarkers(u"[]", u"[", u"]", u"none")), "");
}

TEST(TextFunctions, NumbersReadAsPercentLfReadsThem)
{
    const std::u16string cases[] = {u"0.125", u"1.23456", u"-5",   u"1E300", u"1E400", u"-1E400", u"1e-400",
                                    u"1e",    u"100ergs", u"+5",   u"0x10",  u".5",    u"5.",     u"inf",
                                    u"-nan",  u"x",       u"",     u"1 2",   u"0.1e1", u"1.5E+06"};
    for (const std::u16string& text : cases) {
        // Both results start at the same odd value, so a failed read that writes to one of them
        // but not to the other shows up.
        double fast = -7.0;
        double scanned = -7.0;
        const bool fastRead = LineText::parseNumber(text, fast);
        const bool scanRead = platform::NumberText::parseDouble(Utf8(text), scanned);
        EXPECT_EQ(fastRead, scanRead) << Utf8(text);
        // NaN is unequal to itself, so two matching NaN results need a check of their own.
        if (std::isnan(scanned))
            EXPECT_TRUE(std::isnan(fast)) << Utf8(text);
        else
            EXPECT_EQ(fast, scanned) << Utf8(text);
    }
}

TEST(TextFunctions, IntPowerSquaresOverTheBitsOfTheExponent)
{
    EXPECT_DOUBLE_EQ(IntPower(10.0, -1), 0.1);
    EXPECT_DOUBLE_EQ(IntPower(10.0, 3), 1000.0);
    EXPECT_DOUBLE_EQ(IntPower(2.0, 0), 1.0);
    EXPECT_DOUBLE_EQ(IntPower(2.0, -2), 0.25);
    // The smallest int has no positive counterpart, so negating it as an int would overflow.
    EXPECT_DOUBLE_EQ(IntPower(1.0, std::numeric_limits<int>::min()), 1.0);
}

} // namespace
} // namespace kvcolourchange_testing
