/*
 * Compiles patterns into a byte buffer owned by the test and matches them against texts of given
 * length. Compiling returns null on success and a message otherwise; matching returns the number
 * of characters taken from the start position, -1 for no match, or -2 when the failure points run
 * out. Both steps work on the same record, so a pattern has to be compiled before it is matched.
 * Two tables cover syntax and error messages, and single tests cover registers, size limits, split
 * texts and translation.
 */
#include "SyntaxChecker/regexpr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq7 {
namespace {

// Keeps a pattern record together with the buffer it points into. A copy would still point into
// the buffer of the original, so use the object in place.
class Pattern {
public:
    explicit Pattern(int32_t size = 256)
        : m_buffer(static_cast<size_t>(size))
    {
        m_record.buffer = m_buffer.data();
        // The compiler may use this many bytes and reports an error when the pattern needs more,
        // so the size passed in decides which patterns fit.
        m_record.allocated = size;
    }
    const char* compile(const std::string& text)
    {
        return regexpr_compile(nullptr, text.data(), static_cast<int32_t>(text.size()), &m_record);
    }
    int32_t match(const std::string& text, REGEXPR_REGS* registers = nullptr)
    {
        return regexpr_match(nullptr, &m_record, text.data(), static_cast<int32_t>(text.size()), 0, registers);
    }
    REGEXPR_PATTERN& record() { return m_record; }

private:
    std::vector<uint8_t> m_buffer;
    REGEXPR_PATTERN m_record {};
};

struct MatchCase {
    const char* pattern;
    std::string text;
    int32_t result;
};

class RegularExpressionMatch : public testing::TestWithParam<MatchCase> {};

TEST_P(RegularExpressionMatch, GivesTheLengthOrNoMatch)
{
    const MatchCase& c = GetParam();
    Pattern p;
    ASSERT_EQ(p.compile(c.pattern), nullptr) << c.pattern;
    EXPECT_EQ(p.match(c.text), c.result) << c.pattern << " on " << c.text;
}

// An operator in a place where it cannot act is an ordinary character: the star in *a, the caret
// in a^b, the dollar in a$b. A final dollar also matches before a line feed without counting it,
// so a$ on "a\n" gives 1. A closing bracket placed first in a set is a member, and a reversed
// range such as z-a is empty. The underscore is no word character, which is why \w+ stops after
// three characters of ab1_.
INSTANTIATE_TEST_SUITE_P(
    Table, RegularExpressionMatch,
    testing::Values(MatchCase {"a*", "aaab", 3}, MatchCase {"a+", "", -1}, MatchCase {"a+", "aa", 2},
                    MatchCase {"ab?c", "ac", 2}, MatchCase {"ab?c", "abc", 3}, MatchCase {"*a", "*a", 2},
                    MatchCase {"*a", "a", -1}, MatchCase {"^*", "*", 0}, MatchCase {"a^b", "a^b", 3},
                    MatchCase {"a$b", "a$b", 3}, MatchCase {"a$", "a", 1}, MatchCase {"a$", "a\n", 1},
                    MatchCase {"a$", "ab", -1}, MatchCase {"(a|b)*c", "ababc", 5}, MatchCase {"[]a]", "]", 1},
                    MatchCase {"[]a]", "a", 1}, MatchCase {"[]a]", "b", -1}, MatchCase {"[^a]", "\n", 1},
                    MatchCase {"[^a]", "a", -1}, MatchCase {"[a-]", "-", 1}, MatchCase {"[a-]", "a", 1},
                    MatchCase {"[z-a]", "a", -1}, MatchCase {"[z-a]", "z", -1}, MatchCase {"[a-c]+", "abcd", 3},
                    MatchCase {"\\bfoo", "foo", 3}, MatchCase {"\\B", "", -1}, MatchCase {"\\B", "a", -1},
                    MatchCase {"a\\B", "a", -1}, MatchCase {"_\\b", "_", 1}, MatchCase {"\\w", "_", -1},
                    MatchCase {"\\W", "_", 1}, MatchCase {"\\w+", "ab1_", 3}, MatchCase {"\\x41", "A", 1},
                    MatchCase {"\\t\\N", "\t\n", 2}, MatchCase {"[\\x41\\b]+", "A\b", 2},
                    MatchCase {"(a)\\1", "aa", 2}, MatchCase {"(a)(b)(c)\\v30", "abcc", 4},
                    MatchCase {"\\1", "a", -1}, MatchCase {".", "\n", -1}, MatchCase {"a|b|c", "c", 1},
                    MatchCase {"a||b", "", 0}, MatchCase {"\\`a\\'", "a", 1}, MatchCase {"\\<ab\\>", "ab", 2},
                    MatchCase {"ab|cd*", "cddd", 4}, MatchCase {"(ab)+c", "ababc", 5}, MatchCase {"()", "x", 0}));

struct CompileCase {
    const char* pattern;
    const char* message;
};

class RegularExpressionCompile : public testing::TestWithParam<CompileCase> {};

TEST_P(RegularExpressionCompile, ReportsTheMessage)
{
    const CompileCase& c = GetParam();
    Pattern p;
    const char* message = p.compile(c.pattern);
    ASSERT_NE(message, nullptr) << c.pattern;
    EXPECT_STREQ(message, c.message) << c.pattern;
}

// Both \v and \x take exactly two digits, so one digit at the end of the pattern is a premature
// end and a wrong second digit is a bad number. Register 0 cannot be referred to, neither as \0
// nor as \v03.
INSTANTIATE_TEST_SUITE_P(
    Table, RegularExpressionCompile,
    testing::Values(CompileCase {"\\v03", "Bad match register number"}, CompileCase {"\\0", "Bad match register number"},
                    CompileCase {"\\v3", "Regular expression ends prematurely"},
                    CompileCase {"\\x4g", "Bad hexadecimal number"},
                    CompileCase {"\\x4", "Regular expression ends prematurely"},
                    CompileCase {"a\\", "Regular expression ends prematurely"},
                    CompileCase {"[ab", "Regular expression ends prematurely"},
                    CompileCase {"(a", "Badly placed parenthesis"}, CompileCase {")", "Badly placed parenthesis"}));

TEST(RegularExpression, GroupRegistersHoldTheLastPassOfALoop)
{
    Pattern p;
    ASSERT_EQ(p.compile("(a|b)*c"), nullptr);
    REGEXPR_REGS regs {};
    EXPECT_EQ(p.match("ababc", &regs), 5);
    EXPECT_EQ(regs.start[0], 0);
    EXPECT_EQ(regs.end[0], 5);
    // The four passes take a, b, a, b at positions 0 to 3, so group 1 keeps the last one, from 3
    // to 4. Register 0 spans the whole match, and a group the pattern lacks is marked with -1.
    EXPECT_EQ(regs.start[1], 3);
    EXPECT_EQ(regs.end[1], 4);
    EXPECT_EQ(regs.start[2], -1);
}

TEST(RegularExpression, TheRegisterEscapeNamesGroupThreeWithThirty)
{
    Pattern p;
    ASSERT_EQ(p.compile("(a)(b)(c)\\v30"), nullptr);
    // The fourth character has to repeat what group 3 took, a c, so abcb fails although its first
    // three characters fit.
    EXPECT_EQ(p.match("abcb"), -1);
    EXPECT_EQ(p.match("abcc"), 4);
}

TEST(RegularExpression, OneHundredTwentyEightCharactersDoNotFitInTwoHundredFiftySixBytes)
{
    Pattern small(256);
    EXPECT_STREQ(small.compile(std::string(128, 'x')), "Out of memory");
    Pattern large(257);
    EXPECT_EQ(large.compile(std::string(128, 'x')), nullptr);
    // Each plain character takes two bytes and the end one more: 2 * 128 + 1 = 257.
    EXPECT_EQ(large.record().used, 257);
}

TEST(RegularExpression, NestedLoopsEndWithoutAMatch)
{
    Pattern p;
    ASSERT_EQ(p.compile("(a*)*b"), nullptr);
    for (size_t n : {size_t {30}, size_t {10000}}) {
        // Either answer will do, because the point is that the matcher returns at all, for a short
        // text and for a long one.
        const int32_t result = p.match(std::string(n, 'a'));
        EXPECT_TRUE(result == -1 || result == -2) << n << " gave " << result;
    }
}

// Plain backtracking: a pass of a loop that takes no character stacks one more failure point each time.
TEST(RegularExpression, ALoopThatCanPassEmptyRunsOutOfFailurePoints)
{
    Pattern p;
    ASSERT_EQ(p.compile("x(a|)*y"), nullptr);
    EXPECT_EQ(p.match("xaay"), -2);
}

TEST(RegularExpression, AProgramLeftByAFailedCompileDoesNotMatchPastItsEnd)
{
    Pattern p;
    // The bad escape comes after a and b have been read, so the record can hold the start of a
    // program without its end. Matching has to answer "no match" even though the text is exactly
    // those two characters.
    ASSERT_STREQ(p.compile("ab\\x4g"), "Bad hexadecimal number");
    EXPECT_EQ(p.match("ab"), -1);
}

TEST(RegularExpression, TooManyWaitingAlternativesAreTooComplex)
{
    // Large enough that the buffer does not run out first, so the limit on waiting alternatives is
    // what is reached: 100 bars pass and 101 do not.
    Pattern p(4096);
    EXPECT_EQ(p.compile("a" + std::string(100, '|')), nullptr);
    EXPECT_STREQ(p.compile("a" + std::string(101, '|')), "Regular expression too complex");
    // The same record compiles again after the failure. For open parentheses the limit lies at 99.
    EXPECT_EQ(p.compile(std::string(99, '(') + std::string(99, ')')), nullptr);
    EXPECT_STREQ(p.compile(std::string(100, '(')), "Regular expression too complex");
}

TEST(RegularExpression, MatchStartsAtThePositionAndJoinsTwoPieces)
{
    Pattern p;
    ASSERT_EQ(p.compile("bc+"), nullptr);
    EXPECT_EQ(regexpr_match(nullptr, &p.record(), "abcc", 4, 1, nullptr), 3);
    // The pieces are read as one text, abcc. Starting at 1 and stopping at 3 leaves bc, so the
    // result is 2 and not the 3 of the call before.
    EXPECT_EQ(regexpr_match_2(nullptr, &p.record(), "ab", 2, "cc", 2, 1, nullptr, 3), 2);
    EXPECT_EQ(regexpr_set_syntax(nullptr, 0), 67);
}

TEST(RegularExpression, TheTranslateTableMapsPatternAndText)
{
    uint8_t upper[256];
    for (int c = 0; c < 256; ++c) {
        upper[c] = static_cast<uint8_t>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
    Pattern p;
    // Set before compiling because the pattern goes through the table too: ab+ becomes AB+ and the
    // text AbB is read as ABB.
    p.record().translate = upper;
    ASSERT_EQ(p.compile("ab+"), nullptr);
    EXPECT_EQ(p.match("AbB"), 3);
}

} // namespace
} // namespace vq7
