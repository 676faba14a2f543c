// The rows of the table servers: whole-line unquoting, trimming, cells and searches.

#include "Shared/CsvLine/CsvRowTable.h"

#include <gtest/gtest.h>

namespace csvlinetest {

using Table = csvline::CsvRowTable<char>;

TEST(CsvRowTable, OnlyALineOfOneQuotedFieldIsUnquotedAsAWhole)
{
    // A line may start and end with a quote and still hold several fields: stripping the ends of
    // the x and y line would leave a stray quote on both sides of its comma. A lone quote is no
    // pair and stays, while two quotes are an empty quoted field.
    const struct {
        const char* line;
        const char* expected;
    } cases[] = {
        {"\"Name,Workpieces\"", "Name,Workpieces"},
        {"\"x\",\"y\"", "\"x\",\"y\""},
        {"\"a,b\",\"c,d\"", "\"a,b\",\"c,d\""},
        {"\"", "\""},
        {"\"\"", ""},
        {"a,\"b\"", "a,\"b\""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(Table::unquotedWholeLine(test.line), test.expected) << test.line;
}

TEST(CsvRowTable, TrimmingRemovesWhiteSpaceAtTheEndsOnly)
{
    // Tab and carriage return count as white space; the blank after the comma is inside the text
    // and stays.
    EXPECT_EQ(Table::trimmed(" \t a, b \r"), "a, b");
    EXPECT_EQ(Table::trimmed(" \t "), "");
}

// Each row is saved so that a reading that trims lines and unquotes a wholly quoted one gives it back.
TEST(CsvRowTable, SavedRowsReadBackUnchanged)
{
    // Mostly rows that such a reading would change if they were saved as they stand: the leading
    // blanks of x would be trimmed away, and the quoted a,b would lose its quotes.
    const char* const rows[] = {
        "a,b", "  x", "x\t", " a,b ", "\"x\"", "\"a,b\"", "\"  x\"", "", "   ", "\"", "a\"b",
    };
    for (const char* row : rows) {
        // Each row gets its own table, because rows with different field counts, such as a,b and
        // x, cannot share one.
        Table table;
        ASSERT_TRUE(table.append(row)) << row;
        const std::vector<std::string> lines = table.linesToWrite();
        ASSERT_EQ(lines.size(), 1u) << row;
        // Trimming comes before unquoting, the same order in which WideTableCalls::takeRows treats
        // a line.
        EXPECT_EQ(Table::unquotedWholeLine(Table::trimmed(lines[0])), row) << row << " saved as " << lines[0];
    }
}

TEST(CsvRowTable, CellsAndSearches)
{
    Table table;
    std::string text;
    // The table is not opened yet, so the answer is E_FAIL and not a bad index.
    EXPECT_EQ(table.get(0, 0, text), E_FAIL);
    EXPECT_TRUE(table.append("Name,Program"));
    EXPECT_TRUE(table.append("a,\"x,y\""));
    // The table is two fields wide by now; the row of three is refused and not kept, so row 2 is
    // out of range below.
    EXPECT_FALSE(table.append("a,b,c"));
    table.setOpened(true);
    EXPECT_EQ(table.get(1, 1, text), S_OK);
    EXPECT_EQ(text, "x,y");
    EXPECT_EQ(table.get(2, 0, text), DISP_E_BADINDEX);
    EXPECT_EQ(table.get(0, 2, text), DISP_E_BADINDEX);
    // Writing answers a column past the end with E_FAIL where reading answers DISP_E_BADINDEX; a
    // row out of range is a bad index for both.
    EXPECT_EQ(table.set(2, 0, "z"), E_FAIL);
    EXPECT_EQ(table.set(0, -1, "z"), DISP_E_BADINDEX);
    EXPECT_EQ(table.set(0, 1, "b\"c"), S_OK);
    // Rows are held as encoded text: the new cell is stored in quotes with its own quote doubled,
    // beside the unchanged second cell.
    EXPECT_EQ(table.rows()[1], "\"b\"\"c\",\"x,y\"");
    std::int32_t found = 0;
    EXPECT_EQ(table.findInRow(0, "program", false, found), S_OK);
    EXPECT_EQ(found, 1);
    // A search without a match still succeeds and reports it through the index -1.
    EXPECT_EQ(table.findInRow(0, "program", true, found), S_OK);
    EXPECT_EQ(found, -1);
    EXPECT_EQ(table.findInColumn(1, "X,Y", false, found), S_OK);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(table.findInColumn(2, "x", false, found), DISP_E_BADINDEX);
    EXPECT_EQ(table.findInRow(2, "x", false, found), DISP_E_BADINDEX);
}

} // namespace csvlinetest
