/*
 * Checks that a command line read into a signal-change object comes back in one normal form, with
 * the delay in whole milliseconds and a refusal code for lines it does not accept. Lines go in
 * through ParseString, or single values through the setters, and come out through Format and the
 * getters. The getters say something about a line only after ParseString has answered 0, so that
 * result is asserted first. Text is UTF-16 in the object and is compared as UTF-8.
 */
#include "ModelText.h"
#include "Shared/ColourChangeModel/CLomar_SetTMSignal.h"

#include <gtest/gtest.h>

#include <limits>

namespace kvcolourchange_testing {
namespace {

using kvcolourchange::CLomar_SetTMSignal;

// Case of the command, blanks around and inside the name, missing quotes, a closing semicolon and
// a trailing comment all vanish in the written line. Options come out as Wait then Reset whatever
// order they were read in; an option's value and an option of another name are dropped.
TEST(SetTMSignal, LinesAreWrittenBackInTheirOwnForm)
{
    // The written time follows the number read, not the rounded delay: 1.23456 keeps its five
    // decimals although its delay is 1235 ms. 1500000 turns to exponent form, 0.0001 does not, and
    // text that is no number becomes 0.
    const std::pair<std::u16string, std::string> cases[] = {
        {u"SetTMSignal \"doA\",1,0.5\\Reset\\Wait", "SetTMSignal \"doA\",1,0.5\\Wait\\Reset"},
        {u"    SetTMSignal doA,1,0.5;", "SetTMSignal \"doA\",1,0.5"},
        {u"settmsignal \"do A\" , 1 , 2 ;  ! comment", "SetTMSignal \"doA\",1,2"},
        {u"SetTMSignal \"a\",1,1500000", "SetTMSignal \"a\",1,1.5E+06"},
        {u"SetTMSignal \"a\",1,0.0001", "SetTMSignal \"a\",1,0.0001"},
        {u"SetTMSignal \"a\",1,1.23456", "SetTMSignal \"a\",1,1.23456"},
        {u"SetTMSignal \"a\",1,x", "SetTMSignal \"a\",1,0"},
        {u"SetTMSignal \"a\",1,-5", "SetTMSignal \"a\",1,-5"},
        {u"SetTMSignal \"a\",1,1E300", "SetTMSignal \"a\",1,1E+300"},
        {u"SetTMSignal \"a\",1,0.5\\WAIT:=x\\Other", "SetTMSignal \"a\",1,0.5\\Wait"},
    };
    for (const auto& [line, written] : cases) {
        CLomar_SetTMSignal change;
        ASSERT_EQ(change.ParseString(line), 0) << Utf8(line);
        EXPECT_EQ(Utf8(change.Format()), written) << Utf8(line);
    }
}

// 1.23456 s is 1234.56 ms and gives 1235; 0.0005 s is 0.5 ms and gives 1, while 0.0004 s gives 0.
// A negative time that was parsed stays negative.
TEST(SetTMSignal, DelaysAreWholeMillisecondsRoundedHalfUpAndClamped)
{
    // Converting a double that does not fit into an integer is undefined in C++, so times such as
    // 1E300 have to be clamped before the conversion. 1E400 is beyond a double as well and still
    // ends at the same limit.
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    const std::pair<std::u16string, std::int64_t> cases[] = {
        {u"1.23456", 1235}, {u"0.5", 500},        {u"0.0004", 0},         {u"0.0005", 1},
        {u"-5", -5000},     {u"x", 0},            {u"1E300", largest},    {u"1E400", largest},
        {u"-1E300", std::numeric_limits<std::int64_t>::min()},            {u"nan", 0},
    };
    for (const auto& [time, milliseconds] : cases) {
        CLomar_SetTMSignal change;
        ASSERT_EQ(change.ParseString(u"SetTMSignal \"a\",1," + time), 0);
        EXPECT_EQ(change.GetDelayMilliseconds(), milliseconds) << Utf8(time);
    }
    CLomar_SetTMSignal change;
    ASSERT_EQ(change.ParseString(u"SetTMSignal \"a\",1,1.23456"), 0);
    // GetTime answers the rounded delay in seconds, 1235 ms as 1.235, unlike Format, which writes
    // 1.23456 for this line.
    EXPECT_DOUBLE_EQ(change.GetTime(), 1.235);
}

// SetTime is stricter than parsing: -1.0 is stored as 0, where a parsed -5 keeps -5000 ms. The
// written text also comes from the rounded delay, so 0.0005 is written as 0.001.
TEST(SetTMSignal, SetTimeRoundsAndStoresSmallOrNegativeDelaysAsZero)
{
    // NaN fails every ordered comparison, so a check for negative values alone would let it
    // through; it has to end as 0 too.
    const std::tuple<double, std::int64_t, std::string> cases[] = {
        {0.0004, 0, "0"}, {0.0005, 1, "0.001"}, {-1.0, 0, "0"}, {2.0, 2000, "2"},
        {0.25, 250, "0.25"}, {std::numeric_limits<double>::quiet_NaN(), 0, "0"},
    };
    for (const auto& [seconds, milliseconds, written] : cases) {
        CLomar_SetTMSignal change;
        change.SetSignalName(u"a");
        change.SetValueText(u"1");
        change.SetTime(seconds);
        EXPECT_EQ(change.GetDelayMilliseconds(), milliseconds) << seconds;
        EXPECT_EQ(Utf8(change.Format()), "SetTMSignal \"a\",1," + written) << seconds;
    }
}

TEST(SetTMSignal, AnEmptyValueIsWrittenAndKeptAsZero)
{
    CLomar_SetTMSignal change;
    change.SetSignalName(u"doA");
    EXPECT_EQ(Utf8(change.Format()), "SetTMSignal \"doA\",0,0");
    // Read after Format, so the 0 is expected in the object as well as in the written line.
    EXPECT_EQ(Utf8(change.GetValueText()), "0");
}

// The value is judged by its spelling, not as a number: 0.00 and 00 answer false, and so does an
// empty text.
TEST(SetTMSignal, OnlyZeroAndZeroPointZeroAreZero)
{
    const std::pair<std::u16string, bool> cases[] = {
        {u"0", true}, {u"0.0", true}, {u"0.00", false}, {u"00", false}, {u"1", false}, {u"", false}};
    for (const auto& [value, zero] : cases) {
        CLomar_SetTMSignal change;
        change.SetValueText(value);
        EXPECT_EQ(change.IsValueZero(), zero) << Utf8(value);
    }
}

TEST(SetTMSignal, LinesThatAreNotAChangeAreRefused)
{
    // Two or four arguments give -3. A line commented out, a longer word, another command and a
    // last argument left empty give -1.
    const std::pair<std::u16string, int> cases[] = {
        {u"SetTMSignal \"doA\",1,0.5,7", -3},
        {u"SetTMSignal \"doA\",1", -3},
        {u"SetTMSignal a,1,", -1},
        {u"! SetTMSignal \"doA\",1,0.5", -1},
        {u"SetTMSignalX \"doA\",1,0.5", -1},
        {u"SetDO \"doA\",1, 0.5, 8, 9", -1},
    };
    for (const auto& [line, result] : cases) {
        CLomar_SetTMSignal change;
        EXPECT_EQ(change.ParseString(line), result) << Utf8(line);
    }
}

TEST(SetTMSignal, ANulInTheSignalNameIsKept)
{
    // The NUL is added as a counted string, because a literal converted from a pointer would end
    // at it and the name would be just "a".
    const std::u16string name = u"a" + std::u16string(1, u'\0') + u"b";
    CLomar_SetTMSignal change;
    ASSERT_EQ(change.ParseString(u"SetTMSignal \"" + name + u"\",1,2"), 0);
    EXPECT_EQ(change.GetSignalName(), name);
}

// A parsed name loses a quote at either end even when its partner is missing, so a lone quote
// leaves an empty name.
TEST(SetTMSignal, SignalNamesKeepQuotesOfTheirOwn)
{
    const std::pair<std::u16string, std::string> cases[] = {
        {u"SetTMSignal \"doA,1,0.5", "doA"},
        {u"SetTMSignal doA\",1,0.5", "doA"},
        {u"SetTMSignal \",1,0.5", ""},
    };
    for (const auto& [line, name] : cases) {
        CLomar_SetTMSignal change;
        ASSERT_EQ(change.ParseString(line), 0) << Utf8(line);
        EXPECT_EQ(Utf8(change.GetSignalName()), name) << Utf8(line);
    }
    CLomar_SetTMSignal change;
    change.SetSignalName(u"\"q\"");
    EXPECT_EQ(Utf8(change.GetSignalName()), "\"q\"");
    // A name given to the setter keeps its quotes, and Format doubles each inside the enclosing
    // pair: one opening quote, two for the name's own, q, then two and one again.
    EXPECT_EQ(Utf8(change.Format()), "SetTMSignal \"\"\"q\"\"\",0,0");
}

TEST(SetTMSignal, AVeryLongLineParses)
{
    const std::u16string name(200000, u'n');
    CLomar_SetTMSignal change;
    // Lengths like these would exhaust the stack of a reader that recurses per character or
    // bracket. The refused line comes first, so the next parse also shows that the object can be
    // used again.
    ASSERT_EQ(change.ParseString(u"SetTMSignal \"" + name + u"\",1,2," + std::u16string(100000, u'[') + u",3"), -3);
    ASSERT_EQ(change.ParseString(u"SetTMSignal \"" + name + u"\",1,2"), 0);
    EXPECT_EQ(change.GetSignalName().size(), name.size());
}

} // namespace
} // namespace kvcolourchange_testing
