#include "Shared/ProgramText/AsciiText.h"
#include "Shared/ProgramText/ProgramNumber.h"

#include <clocale>
#include <cstdio>
#include <random>
#include <vector>

#include <gtest/gtest.h>

using kvtext::AsciiText;
using kvtext::ProgramNumber;

TEST(ProgramNumber, ReadsTheLeadingNumberOrNothing)
{
    const struct {
        const char* text;
        std::size_t length;
        double value;
    } cases[] = {
        {"12", 2, 12},           {"-0.5,", 4, -0.5},       {"+5]", 2, 5},          {".25", 3, 0.25},
        {"7.", 2, 7},            {"9E9,", 3, 9e9},         {"9E+09]", 5, 9e9},     {"1.5e-3x", 6, 1.5e-3},
        {"1E", 0, 0},            {"1E+,", 0, 0},           {"-", 0, 0},            {".", 0, 0},
        {"abc", 0, 0},           {" 1", 0, 0},             {"1e400", 0, 0},        {"1,5", 1, 1},
    };
    for (const auto& c : cases) {
        double value = 0.0;
        EXPECT_EQ(ProgramNumber::Read(c.text, value), c.length) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // Shaped like a number, but too large for a double.
    EXPECT_EQ(ProgramNumber::Length("1e400"), 5u);
}

TEST(ProgramNumber, ReadsWholeNumbersInDecimal)
{
    const struct {
        const char* text;
        std::size_t length;
        int value;
    } cases[] = {{"010", 3, 10}, {"+7]", 2, 7}, {"-12,", 3, -12}, {"2147483648", 0, 0}, {"x1", 0, 0}, {"-", 0, 0}};
    for (const auto& c : cases) {
        int value = 0;
        EXPECT_EQ(ProgramNumber::ReadInt(c.text, value), c.length) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// Byte for byte what printf writes, over values that test rounding, exponents and signs.
TEST(ProgramNumber, FormatWritesWhatPrintfWrites)
{
    for (const double value : {0.0, -0.0, 1.0, -2.5, 1234.5678, 1234565.0, 999999.5, 1e-5, 0.0001, 123456789.0,
                               9e9, -3.14159265, 1e300, 5e-324, 0.1 + 0.2, 100.0, 1e6, 0.000123456789}) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%g", value);
        EXPECT_EQ(ProgramNumber::Format(value), expected);
        std::snprintf(expected, sizeof expected, "%G", value);
        EXPECT_EQ(ProgramNumber::Format(value, true), expected);
    }
}

// Whole numbers take a shorter way: both forms, the edge of the exponent form, and digits "%g" rounds away.
TEST(ProgramNumber, FormatWritesWholeNumbersAsPrintfWrites)
{
    std::vector<double> values;
    for (double whole = -2000000; whole <= 2000000; whole += 997)
        values.push_back(whole);
    for (const double magnitude : {1.0, 9.0, 12.0, 123456.0, 999999.0, 1234567.0, 100001.0, 999999.5})
        for (double scale = 1; scale <= 1e16; scale *= 10)
            values.insert(values.end(), {magnitude * scale, -magnitude * scale});
    std::mt19937_64 random(19);
    for (int index = 0; index < 20000; ++index)
        values.push_back(static_cast<double>(static_cast<long long>(random() % 2000000000000000) - 1000000000000000));
    for (const double value : values) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%g", value);
        ASSERT_EQ(ProgramNumber::Format(value), expected) << value;
        std::snprintf(expected, sizeof expected, "%G", value);
        ASSERT_EQ(ProgramNumber::Format(value, true), expected) << value;
    }
}

TEST(ProgramNumber, DecimalCommaLocaleChangesNothing)
{
    const char* previous = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (previous == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    double value = 0.0;
    EXPECT_EQ(ProgramNumber::Read("1234.5", value), 6u);
    EXPECT_EQ(value, 1234.5);
    EXPECT_EQ(ProgramNumber::Format(1234.5), "1234.5");
    std::setlocale(LC_ALL, "C");
}

TEST(AsciiText, OnlyAsciiLettersFoldAndOnlyCLocaleWhiteSpaceCounts)
{
    EXPECT_TRUE(AsciiText::EqualNoCase("MoveL", "MOVEL"));
    EXPECT_FALSE(AsciiText::EqualNoCase("D\xfcse", "D\xdcSE"));
    EXPECT_EQ(AsciiText::Upper("d\xfcse_1"), "D\xfcSE_1");
    EXPECT_EQ(AsciiText::FindNoCase("  const RobTarget p1", "ROBTARGET"), 8u);
    EXPECT_EQ(AsciiText::FindNoCase("MoveL", "MoveLDO"), std::string_view::npos);
    EXPECT_EQ(AsciiText::FindNoCase("xMOVELx MoveL", "movel", 2), 8u);
    for (const char space : {' ', '\t', '\n', '\v', '\f', '\r'})
        EXPECT_TRUE(AsciiText::IsWhiteSpace(space));
    EXPECT_FALSE(AsciiText::IsWhiteSpace('\xa0'));
    EXPECT_FALSE(AsciiText::IsBlankOrTab('\n'));
}

// Names read from a program into UTF-16 compare as their bytes do: only ASCII letters fold, whatever Unicode
// would make of the others.
TEST(AsciiText, Utf16NamesFoldOnlyAsciiLetters)
{
    const struct {
        const char* label;
        std::u16string_view left;
        std::u16string_view right;
        bool equal;
    } cases[] = {
        {"ascii letters", u"doSignal_1", u"DOSIGNAL_1", true},
        {"umlaut", u"d\u00e4mpfer", u"D\u00c4MPFER", false},
        {"y with diaeresis", u"\u00ff", u"\u0178", false},
        {"sharp s", u"\u00df", u"\u1e9e", false},
        {"micro sign", u"\u00b5", u"\u039c", false},
        {"dotless i", u"\u0131", u"I", false},
        {"dotted capital I", u"i", u"\u0130", false},
        {"kelvin sign", u"k", u"\u212a", false},
        {"long s", u"\u017f", u"S", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AsciiText::EqualNoCase(c.left, c.right), c.equal) << c.label;
    EXPECT_EQ(AsciiText::Upper(u"d\u00fcse_1"), u"D\u00fcSE_1");
    EXPECT_EQ(AsciiText::FindNoCase(u"  SetDO d\u00e4mpfer", u"setdo"), 2u);
    EXPECT_EQ(AsciiText::FindNoCase(u"SetDO D\u00c4MPFER", u"d\u00e4mpfer"), std::u16string_view::npos);
}

// Random texts and words over a few letters of both cases, digits and a Latin-1 letter, so that the first
// letter of a word stands often and in either case: the search answers what a look at every place answers.
TEST(AsciiText, FindNoCaseAnswersWhatALookAtEveryPlaceAnswers)
{
    std::mt19937 random(5);
    const std::string alphabet = "mMoOvV1_\xe4 ";
    const auto make = [&](std::size_t length) {
        std::string text;
        for (std::size_t index = 0; index < length; ++index)
            text += alphabet[random() % alphabet.size()];
        return text;
    };
    for (int round = 0; round < 20000; ++round) {
        const std::string text = make(random() % 24);
        const std::string word = make(random() % 4);
        const std::size_t from = random() % (text.size() + 3);
        std::size_t expected = std::string_view::npos;
        for (std::size_t position = from; position + word.size() <= text.size(); ++position)
            if (AsciiText::EqualNoCase(std::string_view(text).substr(position, word.size()), word)) {
                expected = position;
                break;
            }
        ASSERT_EQ(AsciiText::FindNoCase(text, word, from), expected) << text << " / " << word << " from " << from;
    }
}
