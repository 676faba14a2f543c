/*
 * Checks the text helpers in two ways: fixed tables hold the edge cases with their answers, and
 * larger runs compare a helper with a reference, such as snprintf for writing numbers,
 * std::from_chars for reading them and a plain scan for searching. The random runs use fixed
 * seeds, so a failing value turns up again on the next run. The tests share no data of their own,
 * but the locale belongs to the whole process: the snprintf comparisons need the decimal point of
 * the "C" locale, so the test that switches the locale has to switch it back.
 */
#include "Shared/ProgramText/AsciiText.h"
#include "Shared/ProgramText/ModuleName.h"
#include "Shared/ProgramText/ProgramNumber.h"
#include "Shared/ProgramText/TextLines.h"

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

using kvtext::AsciiText;
using kvtext::ModuleName;
using kvtext::ProgramNumber;
using kvtext::TextLines;

// Each row gives the length that Read must report and the value it must leave. In "1,5" the comma
// ends the number, so the length is 1 and the value 1. "1e400" separates the two readers: Length
// accepts its shape and answers 5, while Read answers 0 because no double holds it.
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
        // Starts at 0, the value that the refused rows expect, so a read that fails but still
        // stores a part, such as the 1 of "1E", is caught.
        double value = 0.0;
        EXPECT_EQ(ProgramNumber::Read(c.text, value), c.length) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // Shaped like a number, but too large for a double.
    EXPECT_EQ(ProgramNumber::Length("1e400"), 5u);
}

// A leading zero does not mean octal: "010" is ten, not eight. 2147483648 is one more than a
// 32-bit int holds, so it is refused as a whole instead of being cut or wrapped.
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
    // Among these, 0.0001 is the smallest power of ten that "%g" writes without an exponent, and
    // 1e-5 already needs one. 999999.5 rounds up to seven digits and so becomes "1e+06". -0.0 has
    // to keep its sign and gives "-0".
    for (const double value : {0.0, -0.0, 1.0, -2.5, 1234.5678, 1234565.0, 999999.5, 1e-5, 0.0001, 123456789.0,
                               9e9, -3.14159265, 1e300, 5e-324, 0.1 + 0.2, 100.0, 1e6, 0.000123456789}) {
        // Far more than needed: six digits with sign, point and exponent, such as "-1.23457e-308",
        // take 13 characters.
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
    // The steps pass one million on both sides of zero, where "%g" changes from plain digits to
    // the exponent form.
    for (double whole = -2000000; whole <= 2000000; whole += 997)
        values.push_back(whole);
    // Scaling moves the same digits through both forms. 999999.5 is a fraction at scale 1 only; at
    // scale 10 it is the whole number 9999995, whose rounding to six digits carries through all
    // the nines and gives "1e+07".
    for (const double magnitude : {1.0, 9.0, 12.0, 123456.0, 999999.0, 1234567.0, 100001.0, 999999.5})
        for (double scale = 1; scale <= 1e16; scale *= 10)
            values.insert(values.end(), {magnitude * scale, -magnitude * scale});
    std::mt19937_64 random(19);
    // The values run from -1e15 to just below 1e15, which a double holds exactly. The cast to a
    // signed type comes before the subtraction, because an unsigned difference would wrap instead
    // of going below zero.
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

// Fractions take a shorter way too: every power of ten it writes, values on and beside rounding ties, and
// values whose rounding carries into the next power of ten.
TEST(ProgramNumber, FormatWritesFractionsAsPrintfWrites)
{
    // The pairs stand close to a carry: 0.099999951 rounds up to "0.1", while 99999.949 stays at
    // "99999.9". The choice of form depends on the rounded value too, so 999999.49 stays "999999"
    // but 999999.5 would turn into "1e+06".
    std::vector<double> values = {0.0001,    0.00009999995, 0.000099999949, 0.0000125, 1.0000005, 1.0000015,
                                  2.5e-5,    999999.49,     999999.4999999, 99999.95,  99999.949, 0.099999951,
                                  0.707107,  -0.707107,     12.0000001,     0.30000000000000004, 1.5, -450.25};
    std::mt19937_64 random(23);
    // Powers from 1e-6 to 1e7 reach past both ends of the range that "%g" writes without an
    // exponent, 1e-4 and 1e6.
    std::uniform_real_distribution<double> exponent(-6.0, 7.0);
    std::uniform_int_distribution<long long> digits(1, 9999999);
    for (int index = 0; index < 100000; ++index) {
        values.push_back(std::pow(10.0, exponent(random)) * (index % 2 == 0 ? 1 : -1));
        // Short decimals, as programs hold them, and the ties among them.
        const double decimal = static_cast<double>(digits(random)) / std::pow(10.0, static_cast<int>(random() % 11));
        // Half a millionth more makes a near tie of a short decimal between 0.1 and 1: 0.25
        // becomes 0.2500005, with a 5 right after the sixth digit. The nextafter value is the
        // closest double towards zero, so a rounding that is off by the last bit shows up.
        values.insert(values.end(), {decimal, decimal + 0.5e-6, std::nextafter(decimal, 0.0)});
    }
    // The failure message prints the value in hexadecimal, since neighbouring doubles look the
    // same in the stream's usual six digits.
    for (const double value : values) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%g", value);
        ASSERT_EQ(ProgramNumber::Format(value), expected) << std::hexfloat << value;
        std::snprintf(expected, sizeof expected, "%G", value);
        ASSERT_EQ(ProgramNumber::Format(value, true), expected) << std::hexfloat << value;
    }
}

// Short decimals take a shorter way than the general conversion: each must read as that conversion reads it,
// up to the edges of the shorter way (digits a double holds exactly, powers of ten up to 22).
TEST(ProgramNumber, ReadsDecimalsAsTheGeneralConversionDoes)
{
    // 9007199254740992 is 2 to the power 53; the next whole number has no double of its own and
    // must round back to it. 1e22 is the largest power of ten that a double holds exactly, so 1e23
    // stands just beyond that edge.
    std::vector<std::string> texts = {"9007199254740992", "9007199254740993", "900719925474099.3", "1e22", "1e23",
                                      "1.5e-22",          "1.5e-23",          "-0",                "-0.0e5", "+0.25",
                                      "123456789012345678", "999999999999999", "9999999999999999", "0.000000000000000000001", "4.35", "0.1", "17E-3"};
    std::mt19937_64 random(29);
    for (int index = 0; index < 100000; ++index) {
        // The remainder is taken before the shift, so a number of up to 17 digits loses 0 to 59 of
        // its low bits. This gives texts of many lengths, down to a plain "0".
        std::string text = std::to_string(random() % 100000000000000000ULL >> (random() % 60));
        // The point may land before, among or after the digits: "12" can become ".12", "1.2" or
        // "12.".
        text.insert(random() % (text.size() + 1), ".");
        if (text == ".")
            text = "0";
        // Every third text gets an exponent from -30 to 29, enough to leave the range of exact
        // powers of ten on both sides.
        if (index % 3 == 0)
            text += "e" + std::to_string(static_cast<int>(random() % 60) - 30);
        texts.push_back(index % 2 == 0 ? text : "-" + text);
    }
    for (const std::string& text : texts) {
        // std::from_chars takes a minus but no plus, so the plus is removed for the reference
        // only; Read still gets the full text.
        const std::string unsigned_ = text[0] == '+' ? text.substr(1) : text;
        double expected = 0.0;
        const auto [end, error] = std::from_chars(unsigned_.data(), unsigned_.data() + unsigned_.size(), expected);
        ASSERT_EQ(error, std::errc()) << text;
        ASSERT_EQ(end, unsigned_.data() + unsigned_.size()) << text;
        // Starts at 1, not 0, so that a read which reports a length but stores nothing also fails
        // for the texts that mean zero.
        double value = 1.0;
        ASSERT_EQ(ProgramNumber::Read(text, value), text.size()) << text;
        // Compares the bits because == treats 0.0 and -0.0 as equal, and "-0" has to come back
        // with its sign.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected)) << text;
    }
}

TEST(ProgramNumber, DecimalCommaLocaleChangesNothing)
{
    // When the locale is missing, setlocale returns null and leaves the current one in force, so
    // skipping the test here needs no reset.
    const char* previous = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (previous == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    double value = 0.0;
    // These checks are EXPECT and not ASSERT: an ASSERT that failed would leave the test before
    // the locale is set back.
    EXPECT_EQ(ProgramNumber::Read("1234.5", value), 6u);
    EXPECT_EQ(value, 1234.5);
    EXPECT_EQ(ProgramNumber::Format(1234.5), "1234.5");
    std::setlocale(LC_ALL, "C");
}

// The bytes fc and dc are the small and capital u umlaut in Latin-1, and a0 is its no-break space;
// none of them may be treated as a letter to fold or as white space. The search starting at 2
// passes over the match at 1 and finds the one at 8.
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
    // The D matches in either case, but the umlauts do not, so nothing is found.
    EXPECT_EQ(AsciiText::FindNoCase(u"SetDO D\u00c4MPFER", u"d\u00e4mpfer"), std::u16string_view::npos);
}

// Random texts and words over a few letters of both cases, digits and a Latin-1 letter, so that the first
// letter of a word stands often and in either case: the search answers what a look at every place answers.
TEST(AsciiText, FindNoCaseAnswersWhatALookAtEveryPlaceAnswers)
{
    // Words have at most three letters and texts at most 23, from an alphabet of ten characters,
    // so matches, near misses and empty strings all come up often.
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
        // The start may lie up to two places past the end of the text, where the search must
        // answer npos.
        const std::size_t from = random() % (text.size() + 3);
        std::size_t expected = std::string_view::npos;
        // The reference scan. Its bound keeps the word inside the text and skips the loop when the
        // start is past the end. An empty word fits at the start itself, even when that is the end
        // of the text. The comparison is EqualNoCase, so this test checks the places found and
        // leaves the folding rules to the tables above.
        for (std::size_t position = from; position + word.size() <= text.size(); ++position)
            if (AsciiText::EqualNoCase(std::string_view(text).substr(position, word.size()), word)) {
                expected = position;
                break;
            }
        ASSERT_EQ(AsciiText::FindNoCase(text, word, from), expected) << text << " / " << word << " from " << from;
    }
}

// A character that a name cannot hold becomes one underscore, and the emoji counts as one although
// it takes two UTF-16 units. A result that is empty or starts with a digit or an underscore gets
// an M in front. The M counts towards the limit of sixteen: "9 very long name of a door" ends as
// "M9_very_long_nam".
TEST(ModuleName, ATypedFileTitleGivesANameTheControllerAccepts)
{
    const struct {
        std::u16string title;
        std::u16string name;
    } cases[] = {
        {u"Brush1", u"Brush1"},         {u"Front_2", u"Front_2"},  {u"My door", u"My_door"},
        {u"2door", u"M2door"},          {u"_door", u"M_door"},     {u"door.v2", u"door_v2"},
        {u"Front.PRG", u"Front_PRG"},   {u"T\u00fcr", u"T_r"},     {u"\U0001F3A8paint", u"M_paint"},
        {u"SixteenCharsLong", u"SixteenCharsLong"}, {u"SeventeenCharsLng", u"SeventeenCharsLn"},
        {u"9 very long name of a door", u"M9_very_long_nam"}, {u"", u"M"},
    };
    for (const auto& c : cases) {
        const std::u16string name = ModuleName::FromFileTitle(c.title);
        EXPECT_EQ(name, c.name) << std::string(c.name.begin(), c.name.end());
        // Narrowing each unit to a char loses nothing for the expected names, which are plain
        // ASCII. This second check applies the rule itself, so a wrong row in the table fails too.
        const std::string ascii(name.begin(), name.end());
        EXPECT_TRUE(AsciiText::IsIdentifier(ascii) && ascii.size() <= ModuleName::maxLength) << ascii;
    }
}

// Only CR followed directly by LF counts as one end. "\n\r" is therefore two ends and two empty
// lines, and "\r\r\n\n" is a lone CR, a pair and a lone LF, so three. A CR as the last character
// ends its line at once. Text without any end yields no line, and start stays where it was.
TEST(TextLines, EachLineEndEndsALineAndTheTextAfterTheLastIsLeft)
{
    const struct {
        const char* text;
        std::size_t start;
        std::vector<std::string_view> lines;
        std::size_t rest;
    } cases[] = {
        {"", 0, {}, 0},
        {"no end", 0, {}, 0},
        {"a\r\nb\nc\rd", 0, {"a", "b", "c"}, 7},
        {"\r\n\r\n", 0, {"", ""}, 4},
        {"\n\r", 0, {"", ""}, 2},
        {"a\r", 0, {"a"}, 2},
        {"xx\nyy\nz", 3, {"yy"}, 6},
        {"\r\r\n\n", 0, {"", "", ""}, 4},
        {"a\rb\r\nc\n\rd", 2, {"b", "c", ""}, 8},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.text);
        // The lines are views into the literals of the table, which outlive the comparison.
        std::vector<std::string_view> lines;
        std::size_t start = item.start;
        TextLines::AddEndedLines(item.text, start, lines);
        EXPECT_EQ(lines, item.lines);
        EXPECT_EQ(start, item.rest);
    }
}
