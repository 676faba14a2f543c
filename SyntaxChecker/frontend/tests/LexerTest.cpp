/*
 * Pins down how the lexer cuts text into tokens, converts their values, counts positions and
 * reports lexical errors. Most tests pass a text through lex_text and compare the returned tokens
 * and log lines; the token list ends with an end-of-text token, so expected counts are one higher
 * than the visible tokens. Others call the single-token scanner and the dummy-token maker
 * directly, read a fixture file twice, or supply a nearly used-up heap.
 */
#include "SyntaxChecker/frontend/pgmcpllex.h"
#include "SyntaxChecker/frontend/pgmcplstream.h"
#include "SyntaxChecker/frontend/tests/FrontendHarness.h"
#include "SyntaxChecker/pgmheap.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace vq7 {
namespace {

using testing_frontend::lex_text;

// Takes the length from the value and so does not depend on a terminating zero.
std::string string_of(const PGM_STRVAL& value)
{
    return std::string(value.text, static_cast<size_t>(value.length));
}

// Reads in language 1 and discards the log, so a caller sees lexical errors only through the
// codes.
std::vector<int> codes_of(const std::string& text)
{
    std::vector<int> codes;
    for (const PGM_TOKEN& token : lex_text(text).tokens)
        codes.push_back(token.code);
    return codes;
}

struct FormCase {
    const char* text;
    std::vector<int> codes;
};

TEST(Lexer, CutsTheLongestTokenAndPrefersTheEarlierForm)
{
    // Code 0 marks a character that starts no valid token; reading goes on right behind it, so
    // "_a" gives 0, then the identifier, then the end. A comment needs its line break: without one
    // the "!" becomes 0 and the four words turn into identifiers. Likewise "1E" falls apart into
    // the number 1 and the identifier E, because no exponent digits follow.
    const FormCase cases[] = {
        {"abc_1", {2, 1}},
        {"_a", {0, 2, 1}},
        {"1.5E-3 7. .5", {4, 4, 4, 1}},
        {"1E", {4, 2, 1}},
        {"<id> <x1_>", {73, 3, 1}},
        {"<= <> < >= :=", {135, 137, 123, 136, 133, 1}},
        {"<*12> #7#", {8, 7, 1}},
        {"$ssmt$ %%% %", {142, 100, 122, 1}},
        {"\"a\"\"b\\\\c\\41\"", {5, 1}},
        {"! note\nx", {6, 2, 1}},
        {"! last line without break", {0, 2, 2, 2, 2, 1}},
        {"a\rb", {2, 0, 2, 1}},
        {"a\r\n\tb\f", {2, 2, 1}},
        {"VERSION", {2, 1}},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(codes_of(c.text), c.codes);
    }
}

TEST(Lexer, ConvertsLiteralValues)
{
    // In the string, a doubled quote stands for one quote, a doubled backslash for one backslash,
    // and \41 for the character with hex code 41, which is A. 32767 and 8388608 are the largest
    // values accepted for their forms.
    const auto outcome = lex_text("1.5E-3 \"a\"\"b\\\\c\\41\" #32767# <*8388608> ! note \r\n");
    ASSERT_EQ(outcome.tokens.size(), 6u);
    EXPECT_FLOAT_EQ(outcome.tokens[0].value, 1.5e-3f);
    EXPECT_EQ(string_of(outcome.tokens[1].stringValue), "a\"b\\cA");
    EXPECT_EQ(outcome.tokens[2].value, 32767);
    EXPECT_EQ(outcome.tokens[3].value, 8388608);
    // The comment text keeps its blanks but loses the "!" and the line break.
    EXPECT_EQ(outcome.tokens[4].text, " note ");
    EXPECT_TRUE(outcome.log.empty());
}

// The editor that loads the library runs under the user's locale, where the decimal point may be a comma.
TEST(Lexer, ReadsNumLiteralsTheSameUnderADecimalCommaLocale)
{
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 missing: run setup.sh";
    const auto outcome = lex_text("1.5 2.25E1 .5E-1 1,5");
    // Restored before the checks, so that later tests in the same process do not run under the
    // German locale.
    std::setlocale(LC_ALL, previous.c_str());
    std::vector<float> values;
    for (const PGM_TOKEN& token : outcome.tokens)
        values.push_back(token.value);
    // "1,5" must stay three tokens: 1, a comma with value 0, and 5. The last 0 belongs to the end
    // of the text.
    EXPECT_EQ(values, (std::vector<float>{1.5f, 22.5f, 0.05f, 1, 0, 5, 0}));
    EXPECT_TRUE(outcome.log.empty());
}

TEST(Lexer, GivesPositionsFromOneAcrossLines)
{
    const auto outcome = lex_text("a\n  bb c\r\n\td");
    ASSERT_EQ(outcome.tokens.size(), 5u);
    EXPECT_EQ(outcome.tokens[1].line, 2);
    EXPECT_EQ(outcome.tokens[1].column, 3);
    EXPECT_EQ(outcome.tokens[2].column, 6);
    EXPECT_EQ(outcome.tokens[3].line, 3);
    EXPECT_EQ(outcome.tokens[3].column, 2);
}

TEST(Lexer, DropsCommentsWhenAsked)
{
    const auto outcome = lex_text("a ! gone\nb", 1, 0, true);
    ASSERT_EQ(outcome.tokens.size(), 3u);
    EXPECT_EQ(outcome.tokens[1].text, "b");
}

// The value is the one expected in the first token: 0 for a number out of range, -1 for a txid or
// aggregate out of range.
struct LexicalErrorCase {
    std::string text;
    std::string line;
    float value;
};

TEST(Lexer, ReportsLexicalErrorsAndStillReturnsTheToken)
{
    // One character above the 80 that a string value holds.
    const std::string string81 = "\"" + std::string(81, 'x') + "\"";
    // 3.5E38 fits a double but not a float, while 1E999 fits neither, so both ways of overflowing
    // are covered. 32768 and 8388609 lie one above the largest accepted values.
    const LexicalErrorCase cases[] = {
        {"abcdefghijklmnopq", "E, line = 1, column = 1: Identifier abcdefghijklmnopq too long", 0},
        {"  <abcdefghijklmnopqr>", "E, line = 1, column = 3: Place holder <abcdefghijklmnopqr> too long", 0},
        {"3.5E38", "E, line = 1, column = 1: Num literal 3.5E38 out of range", 0},
        {"1E999", "E, line = 1, column = 1: Num literal 1E999 out of range", 0},
        {string81, "E, line = 1, column = 1: String '" + string81 + "' too long", 0},
        {"#32768#", "E, line = 1, column = 1: Txid #32768# out of range", -1},
        {"<*8388609>", "E, line = 1, column = 1: Aggregate <*8388609> out of range", -1},
    };
    for (const LexicalErrorCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto outcome = lex_text(c.text);
        ASSERT_EQ(outcome.log.size(), 1u);
        EXPECT_EQ(outcome.log[0], c.line);
        EXPECT_EQ(outcome.tokens[0].value, c.value);
    }
}

TEST(Lexer, EndsTheSourceWhenTheHeapIsDownToItsReserve)
{
    // The smallest common heap has 8 bytes above its reserve; one allocation takes them.
    constexpr uint32_t smallestHeap = 10620;
    std::vector<char> block(smallestHeap);
    SEM_ID semaphore = os_semb_create(0, 1, OS_SEMID_HEAP);
    PGM_HEAP* heap = nullptr;
    ASSERT_EQ(pgm_init(block.data(), smallestHeap, semaphore, &heap), 0);
    ASSERT_NE(pgm_heap_alloc_sys(heap, 8), nullptr);

    const auto outcome = lex_text("a b c", 1, 0, false, heap);
    // Deleted only after lexing, because the heap was set up with this semaphore.
    os_sem_delete(semaphore);
    ASSERT_EQ(outcome.tokens.size(), 1u);
    EXPECT_EQ(outcome.tokens[0].code, PGMCPL_END_OF_TEXT_CODE);
    EXPECT_EQ(outcome.log, std::vector<std::string>{"E, line = 1, column = 1: Not enough heap space"});
    EXPECT_TRUE(outcome.memoryFull);
}

TEST(Lexer, KeepsTheFirstSixteenCharactersAndEightyStringBytes)
{
    // Both tokens are one character too long: 17 becomes 16 and 81 becomes 80. The excess is cut
    // off at the end.
    const auto outcome = lex_text("abcdefghijklmnopq \"" + std::string(81, 'x') + "\"");
    EXPECT_EQ(outcome.tokens[0].text, "abcdefghijklmnop");
    EXPECT_EQ(string_of(outcome.tokens[1].stringValue), std::string(80, 'x'));
}

TEST(Lexer, RefusesABackslashWithoutHexDigitsInAString)
{
    // z is no hex digit, so no string forms and the opening quote comes back as code 0.
    EXPECT_EQ(codes_of("\"a\\zz\"").front(), 0);
}

TEST(Lexer, ScansOneTokenExactly)
{
    // The text must be one token of the requested form and nothing more: "name 1" fails on its
    // remainder, and "IF" fails because it is a keyword, not an identifier.
    PGMCPL_STREAM stream;
    PGM_TOKEN token;
    EXPECT_EQ(pgmcpl_scan_one(&stream, PGMCPL_IDENTIFIER, "name_1", &token), 0);
    EXPECT_EQ(token.text, "name_1");
    EXPECT_EQ(pgmcpl_scan_one(&stream, PGMCPL_IDENTIFIER, "name 1", &token), -1);
    EXPECT_EQ(pgmcpl_scan_one(&stream, PGMCPL_COMMENT, "! remark\n", &token), 0);
    EXPECT_EQ(pgmcpl_scan_one(&stream, PGMCPL_IDENTIFIER, "IF", &token), -1);
}

// The pass over a whole task reads the text its header pass read: from the start, behind its own start token, with
// the positions of a first reading.
TEST(Lexer, ReopensAFileFromItsStartBehindAnotherStartToken)
{
    const auto read = testing_frontend::lex_fixture_file("task_with_header.prg", "$TASK$");
    const auto reopened = testing_frontend::lex_fixture_file("task_with_header.prg", "$TASKHDR$", "$TASK$");
    // Guards against a fixture so short that the comparison would prove little.
    ASSERT_GT(read.tokens.size(), 10u);
    // Must stop the test on a mismatch, since the loop indexes both lists with one counter.
    ASSERT_EQ(reopened.tokens.size(), read.tokens.size());
    for (size_t i = 0; i < read.tokens.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reopened.tokens[i].code, read.tokens[i].code);
        EXPECT_EQ(reopened.tokens[i].text, read.tokens[i].text);
        EXPECT_EQ(reopened.tokens[i].line, read.tokens[i].line);
        EXPECT_EQ(reopened.tokens[i].column, read.tokens[i].column);
    }
    EXPECT_EQ(reopened.log, read.log);
}

TEST(Lexer, MakesDummyTokensForRepairs)
{
    PGMCPL_STREAM stream;
    PGM_TOKEN token;
    pgmcpl_token_dummy(&stream, PGMCPL_IDENTIFIER, &token);
    EXPECT_EQ(token.text, "dummyid");
    pgmcpl_token_dummy(&stream, PGMCPL_STRING, &token);
    EXPECT_EQ(string_of(token.stringValue), "<dummy string>");
    // The capacity is the full 80 bytes of a string value, although the dummy text has just 14
    // characters.
    EXPECT_EQ(token.stringValue.capacity, 80);
    pgmcpl_token_dummy(&stream, PGMCPL_PLACEHOLDER, &token);
    EXPECT_EQ(token.text, "<dummyphr>");
    pgmcpl_token_dummy(&stream, PGMCPL_NUM, &token);
    EXPECT_EQ(token.value, 0);
}

} // namespace
} // namespace vq7
