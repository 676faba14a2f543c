/*
 * Tests the text side of the model: CLomarText as a list of lines with begin and end markers,
 * CTextArchive as the place it reads from or writes to, and two number helpers. An archive has a
 * direction: built empty it stores, built from lines it loads, and Read and Write return false on
 * the wrong one. Extract divides a text into the part before a marked block, the block itself and
 * the part after it, and Write joins them again. The static cursor functions work on a line index
 * and a column that the caller owns.
 */
#include "ModelText.h"
#include "Shared/ColourChangeModel/CLomarText.h"
#include "Shared/ColourChangeModel/CTextArchive.h"
#include "Shared/ColourChangeModel/NumberFunctions.h"

#include <gtest/gtest.h>

namespace kvcolourchange_testing {
namespace {

using kvcolourchange::CLomarText;
using kvcolourchange::CTextArchive;
using Keyword = CLomarText::Keyword;

// Returns what Write stores, with the CR LF line ends visible to the comparison.
std::string written(const CLomarText& text)
{
    CTextArchive archive;
    EXPECT_TRUE(text.Write(archive));
    return Utf8(archive.GetStoredText());
}

// Supplies the markers that Extract looks for; the plain base class has empty ones and so extracts
// nothing.
class RoutineSegment : public CLomarText {
public:
    std::u16string GetBeginMarker() const override { return u"PROC"; }
    std::u16string GetEndMarker() const override { return u"ENDPROC"; }
};

TEST(ProgramText, TheLastLineEndsOnlyWhenMarkedComplete)
{
    CLomarText text;
    text.GetLines() = {u"a", u"b"};
    EXPECT_EQ(written(text), "a\r\nb\r\n");
    // Drops only the final CR LF; the line ends between the lines stay.
    text.SetLastLineComplete(false);
    EXPECT_EQ(written(text), "a\r\nb");
    CTextArchive loading(CLomarText::Lines{});
    EXPECT_FALSE(text.Write(loading));
}

TEST(ProgramText, LineStartChecksAreCaseSensitiveAfterLeadingBlanks)
{
    // The keyword must be the first thing after the blanks: ENDMODULE contains MODULE but does not
    // start with it, and LOCAL PROC counts as Local.
    const std::tuple<std::u16string, Keyword, bool> cases[] = {
        {u"   MODULE x", Keyword::Module, true},   {u"module x", Keyword::Module, false},
        {u"\tENDMODULE", Keyword::EndModule, true}, {u"ENDMODULE", Keyword::Module, false},
        {u"LOCAL PROC p()", Keyword::Local, true},  {u"PERS num n;", Keyword::Pers, true},
        {u"", Keyword::Var, false},
    };
    CLomarText text;
    for (const auto& [line, keyword, starts] : cases)
        EXPECT_EQ(text.StartsWith(line, keyword), starts) << Utf8(line);
    EXPECT_EQ(Utf8(text.GetKeyword(Keyword::EndRecord)), "ENDRECORD");
    EXPECT_EQ(Utf8(text.GetDelimiter(CLomarText::Delimiter::Assignment)), ":=");
    EXPECT_EQ(Utf8(text.GetClassName()), "CLomarText");
    EXPECT_EQ(Utf8(text.GetSegmentType()), "Segment");
}

TEST(ProgramText, ReadingStopsAfterTheActiveEndLine)
{
    CLomarText text;
    // Unlike the line start checks, the end marker matches in either case and after blanks, so "
    // endproc" ends the reading. That line is kept in the result and "c" is not read.
    text.SetEndMarker(u"ENDPROC", true);
    CTextArchive archive({u"  a", u"  endproc", u"c"});
    EXPECT_TRUE(text.Read(archive, u"first"));
    EXPECT_EQ(text.GetLines(), (CLomarText::Lines{u"first", u"  a", u"  endproc"}));
    EXPECT_TRUE(text.GetEndFound());
    EXPECT_FALSE(text.GetReadState());

    CLomarText all;
    // Without an end marker set, ENDPROC is a line like the others and reading goes on to the end
    // of the archive.
    CTextArchive everything({u"ENDPROC", u"x"});
    EXPECT_TRUE(all.Read(everything));
    EXPECT_EQ(all.GetLines().size(), 2U);
    EXPECT_FALSE(all.GetEndFound());

    CTextArchive storing;
    EXPECT_FALSE(all.Read(storing));
}

TEST(ProgramText, EmptyMarkersExtractNothing)
{
    const CLomarText::Lines lines = {u"MODULE m", u"PROC p()", u"ENDPROC", u"ENDMODULE"};
    CLomarText text;
    int line = 0;
    int cursor = 0;
    EXPECT_FALSE(text.Extract(lines, line, cursor));
    // A failed Extract leaves the caller's position where it was.
    EXPECT_EQ(line, 0);
    EXPECT_EQ(cursor, 0);
    EXPECT_TRUE(text.GetLines().empty());
    EXPECT_EQ(text.GetFirstPart(), nullptr);
}

TEST(ProgramText, ASegmentWithMarkersSplitsTheTextInThree)
{
    const CLomarText::Lines lines = {u"MODULE m", u"  ! PROC in a comment", u"  PROC p()", u"  x;", u"  ENDPROC",
                                     u"ENDMODULE"};
    RoutineSegment segment;
    int line = 0;
    int cursor = 0;
    ASSERT_TRUE(segment.Extract(lines, line, cursor));
    // The PROC inside the comment is passed over. The block begins at the keyword itself, so its
    // first line has lost the two leading blanks; they still appear in the written text because
    // Write puts out the preceding part as well.
    EXPECT_EQ(written(segment), "MODULE m\r\n  ! PROC in a comment\r\n  PROC p()\r\n  x;\r\n  ENDPROC\r\nENDMODULE");
    EXPECT_EQ(segment.GetLines(), (CLomarText::Lines{u"PROC p()", u"  x;", u"  ENDPROC"}));
    ASSERT_NE(segment.GetSecondPart(), nullptr);
    EXPECT_EQ(segment.GetSecondPart()->GetLines(), (CLomarText::Lines{u"ENDMODULE"}));
    EXPECT_TRUE(segment.IsTreeValid());
}

TEST(ProgramText, TokensAndCursorsWalkTheLines)
{
    const CLomarText::Lines lines = {u"  a:=b;", u"   ", u"\tc(d)"};
    int line = 0;
    int cursor = 3;
    // Column 3 of the first line is the colon. With true as the last argument the token is read
    // but the cursor stays.
    EXPECT_EQ(Utf8(CLomarText::GetToken(lines, line, cursor, true)), ":");
    EXPECT_EQ(cursor, 3);
    EXPECT_TRUE(CLomarText::Advance(line, lines, cursor, 7));
    EXPECT_EQ(line, 2);
    EXPECT_EQ(cursor, 0);
    // The returned string is the whole line with its tab; only the cursor moves past the blank.
    EXPECT_EQ(Utf8(CLomarText::SkipBlanks(lines, line, cursor)), "\tc(d)");
    EXPECT_EQ(cursor, 1);
    EXPECT_EQ(Utf8(CLomarText::GetToken(lines, line, cursor, false)), "c");
    // Too many steps give false, and a token read from there is empty.
    EXPECT_FALSE(CLomarText::Advance(line, lines, cursor, 99));
    EXPECT_EQ(Utf8(CLomarText::GetToken(lines, line, cursor, false)), "");
    line = 0;
    cursor = 0;
    EXPECT_TRUE(CLomarText::FindMarker(lines, u"(", u")", {}, line, cursor));
    EXPECT_EQ(line, 2);
    EXPECT_EQ(cursor, 2);
}

TEST(ProgramText, NumbersAreTruncatedDownAndKeptUnique)
{
    EXPECT_DOUBLE_EQ(kvcolourchange::TruncateDecimals(1.2399, 2), 1.23);
    // Truncation goes towards minus infinity, not towards zero: -123.1 hundredths become -124.
    EXPECT_DOUBLE_EQ(kvcolourchange::TruncateDecimals(-1.231, 2), -1.24);
    std::vector<double> values{1.0, 2.0};
    kvcolourchange::AddUniqueValue(values, 2.0);
    EXPECT_EQ(values, (std::vector<double>{1.0, 2.0}));
    kvcolourchange::AddUniqueValue(values, 3.0);
    EXPECT_EQ(values, (std::vector<double>{1.0, 2.0, 3.0}));
}

} // namespace
} // namespace kvcolourchange_testing
