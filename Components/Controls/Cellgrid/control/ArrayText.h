#pragma once
// The array of a grid line string: the stretch of a program line from its first "[" to the "]" that closes it,
// read as a table of text cells and written back. Depth 1 is the table, its commas separate rows; the rows are
// all bracketed lists whose commas separate cells, or all bare texts (rows of one cell). Every other character
// is cell text, verbatim: deeper brackets and their commas too, so a cell may hold a nested value. All rows must
// have the same number of cells. Beside a row's brackets only blanks may stand, and they are not kept.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cellgridcontrol {

struct CellTable {
    int rows = 0;
    int columns = 0;
    // Row by row.
    std::vector<std::string> cells;
    // Each row a bracketed list, as more than one column always is: a one-column table keeps its rows' form.
    bool bracketedRows = false;

    const std::string& at(int column, int row) const { return cells[index(column, row)]; }
    std::string& at(int column, int row) { return cells[index(column, row)]; }
    bool operator==(const CellTable&) const = default;

private:
    std::size_t index(int column, int row) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
    }
};

class ArrayText {
public:
    // A program's arrays hold at most a few thousand values; a table far larger is no array of a program and
    // would take the grid's memory beyond reason. The columns are as many as a grid sheet holds.
    static constexpr long long maxCells = 1 << 20;
    static constexpr int maxColumns = 32000;

    struct Span {
        std::size_t start;
        // The closing "]", inclusive.
        std::size_t end;
    };

    // The first "[" and the "]" that brings the depth back to 0; nothing without them.
    static std::optional<Span> Find(std::string_view text);
    // The table of an array (its brackets included); nothing when its rows differ in length or form, text other
    // than blanks stands beside a row's brackets, or it is larger than the limits above.
    static std::optional<CellTable> Read(std::string_view array);
    // One column of bare rows is written as bare cells, any other table as a bracketed list per row.
    static std::string Write(const CellTable& table);
    // Whether the table written reads back as itself: a cell holding a "," or a bracket at the wrong depth
    // would change the array's shape in the program line.
    static bool ReadsBack(const CellTable& table);
};

} // namespace cellgridcontrol
