/*
 * Pins down how workpiece files are read and written, first for a single line and then for a whole
 * list. The point tests call ParseLine directly with a position that starts at 0, and cover
 * separators, number forms, limits and comment lines. The list tests run Load and Store on string
 * streams and check line ends, repeated loading and sources that cannot be read.
 */
#include "Applications/Tools/Vrmlout/CWorkPieceData.h"
#include "Platform/Testing/BuildFolders.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace vrmlout {
namespace {

struct PointLine {
    const char* line;
    float x, y, z;
    int flag;
};

// GoogleTest finds this overload by argument lookup and names a failing case by its line instead
// of dumping the bytes of the struct.
void PrintTo(const PointLine& point, std::ostream* out)
{
    *out << '"' << point.line << '"';
}

class PointLines : public testing::TestWithParam<PointLine> {};

TEST_P(PointLines, GiveTheirCoordinatesAndFlag)
{
    const PointLine& expected = GetParam();
    CWorkPiecePoint point;
    std::size_t position = 0;
    // Comments are not accepted here, so a line that starts no number fails at once instead of
    // passing as a comment.
    ASSERT_TRUE(point.ParseLine(expected.line, position, false));
    EXPECT_FALSE(point.IsComment());
    EXPECT_FLOAT_EQ(point.GetX(), expected.x);
    EXPECT_FLOAT_EQ(point.GetY(), expected.y);
    EXPECT_FLOAT_EQ(point.GetZ(), expected.z);
    EXPECT_EQ(point.GetFlag(), expected.flag);
}

// Blanks and commas both separate, and a run of them counts as one separator. A "d" or "D" marks
// an exponent like "e", so 1.5d2 is 150. Coordinates are limited to -32768 to 32767 and the flag
// to the largest int, fields that are absent stay 0, and text after the flag is ignored.
INSTANTIATE_TEST_SUITE_P(WorkPiecePoint, PointLines, testing::Values(
    PointLine{"100 200.5 -3 0", 100, 200.5F, -3, 0},
    PointLine{"100,200.5,,-3,1", 100, 200.5F, -3, 1},
    PointLine{"  \t100 , 200.5 ,, -3 , 1 trailing words", 100, 200.5F, -3, 1},
    PointLine{"1.5d2 0 0 0", 150, 0, 0, 0},
    PointLine{"2.5E1 -.5 .25D1", 25, -0.5F, 2.5F, 0},
    PointLine{"40000 0 0 0", 32767, 0, 0, 0},
    PointLine{"-40000 0 0 0", -32768, 0, 0, 0},
    PointLine{"1e999 -1e999 0 7", 32767, -32768, 0, 7},
    PointLine{"12", 12, 0, 0, 0},
    PointLine{"1 2 3", 1, 2, 3, 0},
    PointLine{"1 2 3 99999999999999999999", 1, 2, 3, 2147483647}));

// A leading plus, "nan", and a sign or dot without a digit behind it start no number. Each line is
// tried twice, first refused and then kept verbatim as a comment, with the position set back to 0
// in between.
TEST(WorkPiecePoint, LinesThatStartNoNumberAreCommentsOrRefused)
{
    for (const char* line : {"Door outline", "", "   ", "+5 0 0 0", "nan 0 0 0", "-x", ". 5"}) {
        CWorkPiecePoint point;
        std::size_t position = 0;
        EXPECT_FALSE(point.ParseLine(line, position, false)) << line;
        position = 0;
        ASSERT_TRUE(point.ParseLine(line, position, true)) << line;
        EXPECT_TRUE(point.IsComment()) << line;
        EXPECT_EQ(point.FormatLine(), line);
    }
}

// The digits beyond the first 99 begin the next number.
TEST(WorkPiecePoint, ANumberTakesAtMostNinetyNineCharacters)
{
    // The 200 nines split into 99, 99 and 2 digits: x and y are cut to 32767 and z is 99. The
    // first 0 after the blank is then the flag, and the other two are left unread.
    const std::string line = std::string(200, '9') + " 0 0 0";
    CWorkPiecePoint point;
    std::size_t position = 0;
    ASSERT_TRUE(point.ParseLine(line, position, true));
    EXPECT_FLOAT_EQ(point.GetX(), 32767);
    EXPECT_FLOAT_EQ(point.GetY(), 32767);
    EXPECT_FLOAT_EQ(point.GetZ(), 99);
    EXPECT_EQ(point.GetFlag(), 0);
}

// 12.3 has no exact float; the nearest one prints as 12.30000019 with eight decimals.
TEST(WorkPiecePoint, APointIsWrittenWithEightDecimalsOfItsFloat)
{
    CWorkPiecePoint point;
    point.SetX(12.3);
    point.SetFlag(1);
    EXPECT_EQ(point.FormatLine(), "12.30000019 0.00000000 0.00000000 1");
}

TEST(WorkPieceData, ReadsLinesEndedByLfOrCrLfAndALastLineWithout)
{
    // The blank line is an entry of its own, a comment with empty text, which makes four entries.
    std::istringstream file("Outline\r\n100 200 0 0\r\n\n5 6 7 1");
    CWorkPieceData points;
    ASSERT_TRUE(points.Load(file));
    ASSERT_EQ(points.GetSize(), 4U);
    EXPECT_EQ(points.GetAt(0).GetComment(), "Outline");
    EXPECT_FLOAT_EQ(points.GetAt(1).GetY(), 200);
    EXPECT_TRUE(points.GetAt(2).IsComment());
    EXPECT_EQ(points.GetAt(2).GetComment(), "");
    EXPECT_EQ(points.GetAt(3).GetFlag(), 1);
}

// CR LF comes back as LF alone. The last line feed of the input ends the blank line and does not
// begin a further entry.
TEST(WorkPieceData, WritesEveryLineWithALineFeed)
{
    std::istringstream file("Outline\r\n12.3 0 0 1\n\n");
    CWorkPieceData points;
    ASSERT_TRUE(points.Load(file));
    std::ostringstream written;
    points.Store(written);
    EXPECT_EQ(written.str(), "Outline\n12.30000019 0.00000000 0.00000000 1\n\n");
}

// Comment lines whose ends hold more CRs than a CR LF end: once stored, a file stores the same bytes again.
TEST(WorkPieceData, AStoredFileStoresTheSameBytesAgain)
{
    using namespace std::string_literals;
    // The s suffix keeps the length of the literal, so the text with a NUL in it is not cut off
    // there.
    for (const std::string& text : {"Outline\r\r\n1 2 3 0\n"s, "note\r\r\r\n"s, "last line\r"s, "\r\0 0\r\r"s}) {
        CWorkPieceData points;
        std::istringstream file(text);
        ASSERT_TRUE(points.Load(file));
        std::ostringstream first;
        points.Store(first);
        std::istringstream storedFile(first.str());
        // The same list is used again, which works because Load replaces the entries it held.
        ASSERT_TRUE(points.Load(storedFile));
        std::ostringstream second;
        points.Store(second);
        EXPECT_EQ(second.str(), first.str()) << text;
    }
}

TEST(WorkPieceData, LoadingAgainHoldsOnlyTheLastFile)
{
    CWorkPieceData points;
    std::istringstream first("1 0 0 0\n2 0 0 0\n3 0 0 0\n");
    std::istringstream second("4 0 0 0\n");
    ASSERT_TRUE(points.Load(first));
    ASSERT_TRUE(points.Load(second));
    ASSERT_EQ(points.GetSize(), 1U);
    EXPECT_FLOAT_EQ(points.GetAt(0).GetX(), 4);
}

// A folder is tried besides a missing path because opening one for reading can succeed on Linux
// although no data can be read from it.
TEST(WorkPieceData, AMissingFileOrAFolderLoadsNothing)
{
    CWorkPieceData points;
    EXPECT_FALSE(points.LoadFile("/nonexistent/door.wpo"));
    EXPECT_FALSE(points.LoadFile(testing_support::BuildFolders::inSources(KELVANE_TEST_DATA)));
    EXPECT_EQ(points.GetSize(), 0U);
}

} // namespace
} // namespace vrmlout
