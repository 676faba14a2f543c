/*
 * Exercises a text held as separate lines, from finding tokens and keywords to stripping words,
 * editing single lines and moving text through streams. Positions are a zero-based line and column
 * that the scanning calls take by reference and move, so one call starts where the last one left
 * off. The later tests read lines from a stream, copy ranges between texts, and check when the
 * last line gets its line break. They work on small literal texts, so each expected column can be
 * counted by hand.
 */
#include "Shared/LomarModel/CLomarText.h"

#include <sstream>

#include <gtest/gtest.h>

using kelvane::CLomarText;

namespace {

// Adds the lines in order, so an element's position in the list is the line number that the tests
// then use.
void Fill(CLomarText& text, std::initializer_list<const char*> lines)
{
    for (const char* line : lines)
        text.Add(line);
}

} // namespace

// A delimiter ends a token, and standing first it is a token by itself. White space is skipped and
// brackets are ordinary characters, so "  [1,2]" gives "[1" and then ",". For ":=5" the token is
// ":" alone, not the assignment sign.
TEST(LomarTextTokens, NextTokenStopsAtDelimitersButNotAtBrackets)
{
    CLomarText text;
    Fill(text, {"  [1,2]", ":=5"});
    int line = 0;
    int column = 0;
    EXPECT_EQ(text.NextToken(line, column, true), "[1");
    EXPECT_EQ(column, 2);
    // NextToken leaves the column at the token's first character, so the caller steps over it by
    // its length: 2 + 2 = 4, the comma.
    ASSERT_TRUE(text.Advance(line, column, 2));
    EXPECT_EQ(text.NextToken(line, column, true), ",");
    line = 1;
    column = 0;
    EXPECT_EQ(text.NextToken(line, column, true), ":");
}

TEST(LomarTextTokens, NextTokenPastTheLastCharacterIsEmptyAndEndsAtTheLineCount)
{
    CLomarText text;
    Fill(text, {"abc  ", "   "});
    int line = 0;
    int column = 3;
    // An empty token together with a line equal to the line count marks the end of the text. White
    // space behind "abc" and on the whole second line yields no token.
    EXPECT_EQ(text.NextToken(line, column, true), "");
    EXPECT_EQ(line, 2);
}

TEST(LomarTextTokens, NextTokenCrossesLineEndsAndUpperCasesOnRequest)
{
    CLomarText text;
    Fill(text, {"x", "", "\ttrue;"});
    int line = 0;
    int column = 1;
    EXPECT_EQ(text.NextToken(line, column, false), "true");
    EXPECT_EQ(line, 2);
    EXPECT_EQ(column, 1);
    // The position still stands on the token found before, so the same word is read again, this
    // time in upper case.
    EXPECT_EQ(text.NextToken(line, column, true), "TRUE");
}

TEST(LomarTextTokens, AdvanceOnTheLastLineStaysAndFailsOnlyAtTheLineEnd)
{
    CLomarText text;
    Fill(text, {"abcd"});
    int line = 0;
    int column = 2;
    // A step of 5 from column 2 would pass the end of the 4 characters. The position then stays
    // where it was and the call still returns true, so true does not prove that it moved.
    EXPECT_TRUE(text.Advance(line, column, 5));
    EXPECT_EQ(line, 0);
    EXPECT_EQ(column, 2);
    column = 4;
    EXPECT_FALSE(text.Advance(line, column, 5));
    line = 1;
    EXPECT_FALSE(text.Advance(line, column, 1));
}

TEST(LomarTextTokens, FindKeywordSkipsWordsBehindAComment)
{
    CLomarText text;
    Fill(text, {"x := 1 ! PROC", "  PROC main()"});
    int line = 0;
    int column = 0;
    ASSERT_TRUE(text.FindKeyword("PROC", "TRAP", {}, line, column, true));
    EXPECT_EQ(line, 1);
    EXPECT_EQ(column, 2);
    line = 0;
    column = 0;
    EXPECT_FALSE(text.FindKeyword("FUNC", "TRAP", {"ENDPROC"}, line, column, true));
}

// The checks compare only the first characters behind white space, so "VARIABLE x" passes as a VAR
// line and "PROCESS" as a PROC line. Lower case does not pass, and ENDMODULE is no MODULE line
// because the word must come first.
TEST(LomarTextKeywords, KeywordLinesAreCaseSensitivePrefixesAfterWhiteSpace)
{
    CLomarText text;
    EXPECT_TRUE(text.IsVarLine("VARIABLE x"));
    EXPECT_TRUE(text.IsVarLine("   VAR x"));
    EXPECT_FALSE(text.IsVarLine("var x"));
    EXPECT_TRUE(text.IsProcLine("PROCESS"));
    EXPECT_TRUE(text.IsEndModuleLine("\tENDMODULE"));
    EXPECT_FALSE(text.IsModuleLine("ENDMODULE"));
    EXPECT_EQ(text.GetAssignment(), ":=");
    EXPECT_EQ(text.GetOptionalPrefix(), "\\");
}

// Leading white space goes even when the word does not match: " PERS x" returns false but becomes
// "PERS x". An empty word matches every text in the table's sense, so "  any" returns true and
// loses only its spaces.
TEST(LomarTextKeywords, StripLeadingWordNeedsTheWholeWord)
{
    struct Case {
        const char* text;
        const char* word;
        bool stripped;
        const char* rest;
    };
    for (const Case& c : std::initializer_list<Case>{{"  LOCAL  PROC a", "LOCAL", true, "PROC a"},
                                                     {"LOCAL", "LOCAL", true, ""},
                                                     {"LOCALS x", "LOCAL", false, "LOCALS x"},
                                                     {" PERS x", "LOCAL", false, "PERS x"},
                                                     {"  any", "", true, "any"}}) {
        // The function changes the string passed in, so each case works on its own copy.
        std::string text = c.text;
        EXPECT_EQ(CLomarText::StripLeadingWord(text, c.word), c.stripped) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

TEST(LomarTextLines, SetLineAtOutsideTheArrayIsRefused)
{
    CLomarText text;
    text.Add("a");
    text.SetLineAt(0, "b");
    EXPECT_EQ(text.GetAt(0), "b");
    // With one line, index 1 is the first one refused: SetLineAt replaces lines and does not
    // append.
    EXPECT_THROW(text.SetLineAt(1, "c"), std::invalid_argument);
    EXPECT_THROW(text.GetAt(-1), std::invalid_argument);
}

TEST(LomarTextLines, WriteEndsTheLastLineOnlyWhenAsked)
{
    CLomarText text;
    Fill(text, {"A", "B"});
    std::ostringstream withBreak;
    text.Write(withBreak);
    EXPECT_EQ(withBreak.str(), "A\r\nB\r\n");
    text.SetBreakAfterLastLine(false);
    std::ostringstream withoutBreak;
    text.Write(withoutBreak);
    EXPECT_EQ(withoutBreak.str(), "A\r\nB");
}

TEST(LomarTextLines, ReadBlockStopsAfterTheEndMarkerLine)
{
    std::istringstream archive("second\r\nEND\r\nafter\r\n");
    CLomarText text;
    text.SetEndMarker("END", true);
    ASSERT_TRUE(text.ReadBlock(archive, "first"));
    ASSERT_EQ(text.GetSize(), 3);
    EXPECT_EQ(text.GetAt(0), "first");
    EXPECT_EQ(text.GetAt(2), "END");
    EXPECT_FALSE(text.GetReadFlag());
    EXPECT_TRUE(text.IsLineConsumed());
    ASSERT_TRUE(text.ReadLine(archive));
    EXPECT_EQ(text.GetCurrentLine(false, false, true), "AFTER");
    EXPECT_FALSE(text.IsLineConsumed());
}

TEST(LomarTextLines, CopyRangeJoinsToAnOpenLastLine)
{
    CLomarText source;
    Fill(source, {"abc def", "ghi"});
    CLomarText copy;
    ASSERT_TRUE(copy.CopyRange(source, 0, 4, 1, 2));
    // Without a break after it, the last line is still open, so the next copy's "i" joins "gh" to
    // make "ghi" instead of adding a third line. That copy also turns the break on again.
    copy.SetBreakAfterLastLine(false);
    ASSERT_TRUE(copy.CopyRange(source, 1, 2, 1, 3));
    ASSERT_EQ(copy.GetSize(), 2);
    EXPECT_EQ(copy.GetAt(0), "def");
    EXPECT_EQ(copy.GetAt(1), "ghi");
    EXPECT_TRUE(copy.GetBreakAfterLastLine());
    EXPECT_FALSE(copy.CopyRange(source, 1, 0, 0, 0));
}

namespace {

// Supplies the two markers that ReadSegment looks for. The plain CLomarText in the test below
// reads nothing from the same source.
class MarkedSegment : public CLomarText {
public:
    std::string GetStartMarker() const override { return "BEGIN"; }
    std::string GetEndMarker() const override { return "END"; }
};

} // namespace

TEST(LomarTextLines, SegmentBetweenMarkersWritesBackTheSourceText)
{
    CLomarText source;
    Fill(source, {"x BEGIN body", "more END tail"});
    int line = 0;
    int column = 0;
    MarkedSegment segment;
    ASSERT_TRUE(segment.ReadSegment(source, line, column));
    EXPECT_EQ(line, 1);
    // The position ends right behind the end marker: "more " has 5 characters and END has 3. The
    // rest, " tail", is left for a later read.
    EXPECT_EQ(column, 8);
    std::ostringstream written;
    segment.Write(written);
    // The text ahead of BEGIN on its line is kept too, and no break follows END because the source
    // line goes on there.
    EXPECT_EQ(written.str(), "x BEGIN body\r\nmore END");

    CLomarText plain;
    line = 0;
    column = 0;
    EXPECT_FALSE(plain.ReadSegment(source, line, column));
    EXPECT_EQ(plain.GetSize(), 0);
}
