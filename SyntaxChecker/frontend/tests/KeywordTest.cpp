/*
 * Checks keyword recognition from two sides. Some tests run a text through lex_text in a chosen
 * language and look at the token codes and the log. The others ask the keyword table directly,
 * from code to text and back again.
 */
#include "SyntaxChecker/frontend/pgmcplkey.h"
#include "SyntaxChecker/frontend/tests/FrontendHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace vq7 {
namespace {

using testing_frontend::lex_text;

struct KeywordCase {
    int language;
    const char* text; // Latin-1
    int code;         // 2 when the text is an identifier in that language
};

TEST(Keywords, AreRecognisedInTheLanguageOfTheStreamInAnyCase)
{
    // The two spellings with DC and FC are split into adjacent literals because a hex escape
    // swallows all hex digits that follow it, and the next letter, C, is one.
    const KeywordCase cases[] = {
        {1, "endmodule", 12},         {1, "EndModule", 12},          {1, "ENDMODULE", 12},
        {2, "MODULSLUT", 12},         {1, "MODULSLUT", 2},           {2, "F\xC4LLA", 19},
        {2, "f\xE4lla", 19},          {1, "f\xE4lla", 2},            {2, "G\xC5TILL", 41},
        {3, "R\xDC" "CKW\xC4RTS", 21}, {3, "r\xFC" "ckw\xE4rts", 21}, {3, "END_Z\xC4HL", 57},
        {4, "SinonSi", 50},           {4, "A", 54},                  {4, "<ssi>", 49},
        {3, "<WDN>", 49},             {2, "<SATS>", 36},             {1, "<SMT>", 36},
        {2, "BARAL\xC4SA", 80},       {5, "ENDIF", 51},              {10, "OMSLUT", 2},
        {1, "<FOO>", 3},              {1, "version", 2},
    };
    for (const KeywordCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in language " + std::to_string(c.language));
        const auto outcome = lex_text(c.text, c.language);
        // The word itself and the end-of-text token.
        ASSERT_EQ(outcome.tokens.size(), 2u);
        EXPECT_EQ(outcome.tokens[0].code, c.code);
        EXPECT_TRUE(outcome.log.empty());
    }
}

TEST(Keywords, TextOfEachCodeIsTheLanguagesColumn)
{
    EXPECT_STREQ(pgmcpl_keyword_text(1, 11), "MODULE");
    EXPECT_STREQ(pgmcpl_keyword_text(2, 52), "F\xD6R");
    EXPECT_STREQ(pgmcpl_keyword_text(3, 78), "N_SCHRITTWEISE");
    EXPECT_STREQ(pgmcpl_keyword_text(4, 82), "ENDAGGDEF");
    EXPECT_STREQ(pgmcpl_keyword_text(7, 46), "IF");
    // Codes run from 11 to 82, so the neighbours 10 and 83 yield a null pointer instead of a text.
    EXPECT_EQ(pgmcpl_keyword_text(1, 10), nullptr);
    EXPECT_EQ(pgmcpl_keyword_text(1, 83), nullptr);
}

TEST(Keywords, EveryKeywordOfEveryColumnIsFoundAgain)
{
    for (int language = 1; language <= PGMCPL_KEYWORD_LANGUAGES; ++language) {
        // The round trip also fails when two codes of one language share a spelling, since the
        // lookup can return just one of them.
        for (int code = PGMCPL_FIRST_KEYWORD; code <= PGMCPL_LAST_KEYWORD; ++code)
            EXPECT_EQ(pgmcpl_keyword_code(language, pgmcpl_keyword_text(language, code)), code)
                << language << " " << code;
    }
}

TEST(Keywords, AWordReservedInTheFilesFormerLanguageIsReported)
{
    // The stream reads language 1 and warns about words of language 2. The word still comes back
    // as an identifier, code 2.
    const auto outcome = lex_text("x MODULSLUT", 1, 2);
    ASSERT_EQ(outcome.tokens.size(), 3u);
    EXPECT_EQ(outcome.tokens[1].code, 2);
    ASSERT_EQ(outcome.log.size(), 1u);
    EXPECT_EQ(outcome.log[0], "E, line = 1, column = 3: Identifier MODULSLUT reserved word in current language");
}

} // namespace
} // namespace vq7
