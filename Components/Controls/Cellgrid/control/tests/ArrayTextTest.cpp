// The array of a line string read as a table and written back.

#include "Components/Controls/Cellgrid/control/ArrayText.h"

#include <gtest/gtest.h>

namespace cellgridcontroltest {

namespace {

using cellgridcontrol::ArrayText;
using cellgridcontrol::CellTable;

// The expected tables give rows, columns, the cells row by row, and whether the rows were
// bracketed. A bare list stands upright, so [1,2,3] is three rows of one column. Blanks inside a
// cell stay in its text (" 2"), while blanks and tabs around a row's brackets belong to no cell
// and are dropped. An inner array such as [2,3] is one cell, and [] still gives one empty cell.
TEST(ArrayText, ArraysReadAsTablesOfVerbatimCells)
{
    const struct {
        const char* array;
        CellTable table;
    } cases[] = {
        {"[1,2,3]", {3, 1, {"1", "2", "3"}, false}},
        {"[[1,2],[3,4]]", {2, 2, {"1", "2", "3", "4"}, true}},
        {"[[1, 2]]", {1, 2, {"1", " 2"}, true}},
        {"[[1,[2,3]],[4,5]]", {2, 2, {"1", "[2,3]", "4", "5"}, true}},
        {"[x]", {1, 1, {"x"}, false}},
        {"[]", {1, 1, {""}, false}},
        {"[[1,2] ,\t[3,4] ]", {2, 2, {"1", "2", "3", "4"}, true}},
        {"[[1],[2],[3]]", {3, 1, {"1", "2", "3"}, true}},
        {"[[[1,2,3]],[[4,5,6]]]", {2, 1, {"[1,2,3]", "[4,5,6]"}, true}},
        {"[[],[]]", {2, 1, {"", ""}, true}},
    };
    for (const auto& entry : cases) {
        const auto table = ArrayText::Read(entry.array);
        ASSERT_TRUE(table) << entry.array;
        EXPECT_EQ(*table, entry.table) << entry.array;
    }
}

TEST(ArrayText, RowsOfUnequalLengthAreRefused)
{
    // The third array mixes a plain value with a bracketed one at the top level, so it is neither
    // a bare list nor a list of rows.
    for (const char* array : {"[[1,2],[3]]", "[[1,2],3]", "[1,[2,3]]"})
        EXPECT_FALSE(ArrayText::Read(array)) << array;
}

// The grid could only move such text into cells or drop it, which would change the program line.
TEST(ArrayText, BareRowsBesideBracketedOnesAndTextBesideARowsBracketsAreRefused)
{
    for (const char* array : {"[[a],b]", "[b,[a]]", "[[1,2] x,[3,4]]", "[x[1,2]]", "[[1][2]]", "[[1],,[2]]"})
        EXPECT_FALSE(ArrayText::Read(array)) << array;
}

TEST(ArrayText, TheArrayIsFoundFromItsFirstBracketToTheOneThatClosesIt)
{
    const auto span = ArrayText::Find("x := [[1,2],[3,4]] + [5];");
    // The span is zero-based and includes both brackets: the array opens at index 5 and its 13
    // characters end at 17. The later [5] is left out, because the search stops once the first
    // bracket is balanced.
    ASSERT_TRUE(span);
    EXPECT_EQ(span->start, 5u);
    EXPECT_EQ(span->end, 17u);
    // In the second text only the inner bracket is closed; in the third the closing bracket comes
    // before the first opening one.
    for (const char* text : {"no array", "x := [[1,2];", "]["})
        EXPECT_FALSE(ArrayText::Find(text)) << text;
}

TEST(ArrayText, TablesAreWrittenAsTheyWereRead)
{
    // Read's result is dereferenced unchecked, so an array added here must be one that Read
    // accepts.
    for (const char* array : {"[1,2,3]", "[[1,2],[3,4]]", "[[1, 2]]", "[[1,[2,3]],[4,5]]", "[x]", "[[1],[2],[3]]",
                              "[[[1,2,3]],[[4,5,6]]]", "[[],[]]"})
        EXPECT_EQ(ArrayText::Write(*ArrayText::Read(array)), array);
}

// A cell text that would change the table's shape in the program line does not read back.
TEST(ArrayText, OnlyTablesThatReadBackAsThemselvesAreAccepted)
{
    // Each table is written and read again, and must come back equal. "4,5" in a bare list becomes
    // [1,4,5,3], four rows instead of three. "2]" closes the array early and "[2" leaves it open.
    // "[[1,2]]" alone in a bare list becomes [[[1,2]]], which reads as a bracketed row holding
    // [1,2].
    const struct {
        CellTable table;
        bool readsBack;
    } cases[] = {
        {{3, 1, {"1", "4,5", "3"}, false}, false},
        {{3, 1, {"1", "[2,3]", "3"}, false}, false},
        {{1, 2, {"1", "[2,3]"}, true}, true},
        {{1, 2, {"1", "2]"}, true}, false},
        {{1, 2, {"1", "[2"}, true}, false},
        {{2, 1, {"", ""}, false}, true},
        {{2, 1, {"", ""}, true}, true},
        {{1, 1, {"[[1,2]]"}, false}, false},
        {{2, 1, {"[1,2,3]", "[4,5,6]"}, true}, true},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(ArrayText::ReadsBack(entry.table), entry.readsBack) << ArrayText::Write(entry.table);
}

TEST(ArrayText, TablesBeyondTheGridsLimitsAreRefused)
{
    std::string wide = "[[";
    // The loop writes maxColumns cells and the closing text adds one more, one over the limit.
    for (int column = 0; column < ArrayText::maxColumns; ++column)
        wide += "1,";
    wide += "1]]";
    EXPECT_FALSE(ArrayText::Read(wide));
    // As many commas as maxCells separate one cell more than that, all of them empty.
    const std::string huge = "[" + std::string(ArrayText::maxCells, ',') + "]";
    EXPECT_FALSE(ArrayText::Read(huge));
}

} // namespace

} // namespace cellgridcontroltest
