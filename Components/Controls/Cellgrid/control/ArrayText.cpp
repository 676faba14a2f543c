/*
 * Finds the bracketed array in a line of text, reads it into a table of text cells and writes such
 * a table back. Find delimits the array, and Read expects exactly that stretch. Read makes one
 * pass for the shape and the limits and another for the cells, both by tracking the bracket depth.
 * ReadsBack chains Write, Find and Read to tell whether a table survives the round trip.
 */
#include "Components/Controls/Cellgrid/control/ArrayText.h"

namespace cellgridcontrol {

namespace {

// Counts the cells of each row; 0 when the rows differ, else the cells per row.
int CellsPerRow(std::string_view array, int& rows)
{
    rows = 1;
    int cellsPerRow = -1;
    int count = 1;
    int depth = 0;
    // The first row sets the length and a later row of another length sets 0. That 0 stays, since
    // count is at least 1 and cannot match it. For "[[1,2],[3]]" the lengths 2 and 1 give 0.
    const auto closeRow = [&] {
        if (cellsPerRow < 0)
            cellsPerRow = count;
        else if (cellsPerRow != count)
            cellsPerRow = 0;
        count = 1;
    };
    for (const char character : array) {
        if (character == '[') {
            ++depth;
        } else if (character == ']') {
            // The last row has no comma behind it, so the closing bracket of the table ends it.
            // "[]" therefore counts as one row with one empty cell.
            if (depth == 1)
                closeRow();
            --depth;
        } else if (character == ',' && depth == 2) {
            ++count;
        } else if (character == ',' && depth == 1) {
            ++rows;
            closeRow();
        }
    }
    return cellsPerRow < 0 ? 0 : cellsPerRow;
}

// Whether a bracket opens at depth 2: the rows are bracketed lists.
bool HasBracketedRows(std::string_view array)
{
    int depth = 0;
    for (const char character : array) {
        if (character == '[' && ++depth == 2)
            return true;
        if (character == ']')
            --depth;
    }
    return false;
}

bool IsBlank(char character)
{
    return character == ' ' || character == '\t';
}

} // namespace

// Counting starts at the first "[", so a "]" before it has no effect. "x[1,[2]]y" gives the span 1
// to 7.
std::optional<ArrayText::Span> ArrayText::Find(std::string_view text)
{
    const std::size_t start = text.find('[');
    if (start == std::string_view::npos)
        return std::nullopt;
    int depth = 0;
    for (std::size_t index = start; index < text.size(); ++index) {
        if (text[index] == '[') {
            ++depth;
        } else if (text[index] == ']' && --depth == 0) {
            return Span{start, index};
        }
    }
    return std::nullopt;
}

std::optional<CellTable> ArrayText::Read(std::string_view array)
{
    CellTable table;
    table.columns = CellsPerRow(array, table.rows);
    // Checked before memory is reserved, and multiplied as long long because the product could
    // exceed an int.
    if (table.columns == 0 || table.columns > maxColumns ||
        static_cast<long long>(table.rows) * table.columns > maxCells)
        return std::nullopt;
    table.bracketedRows = HasBracketedRows(array);
    table.cells.reserve(static_cast<std::size_t>(table.rows) * static_cast<std::size_t>(table.columns));
    std::string cell;
    int depth = 0;
    // In a table of bracketed rows, how often the current row's bracket opened: once, or it is no row.
    int rowOpenings = 0;
    for (const char character : array) {
        // The depth is raised for every "[", but only the brackets of the table and its rows are
        // dropped here. A deeper one falls through to the end of the loop and becomes cell text,
        // as its "]" does below.
        if (character == '[' && ++depth <= 2) {
            // Refuses a row made of two lists, such as "[[1][2]]".
            if (depth == 2 && ++rowOpenings > 1)
                return std::nullopt;
            continue;
        }
        if (character == ']' && --depth <= 1)
            continue;
        if (character == ',' && (depth == 1 || depth == 2)) {
            // Refuses a row without brackets among bracketed ones, such as the empty middle row of
            // "[[1],,[2]]"; the check after the loop does the same for the last row.
            if (depth == 1 && table.bracketedRows && rowOpenings == 0)
                return std::nullopt;
            if (depth == 1)
                rowOpenings = 0;
            table.cells.push_back(std::move(cell));
            // A moved-from string has an unspecified value, so it is cleared before the next cell
            // is collected.
            cell.clear();
            continue;
        }
        if (depth == 1 && table.bracketedRows) {
            if (!IsBlank(character))
                return std::nullopt;
            continue;
        }
        cell.push_back(character);
    }
    if (table.bracketedRows && rowOpenings == 0)
        return std::nullopt;
    // Commas push the cell before them; the last cell has none behind it.
    table.cells.push_back(std::move(cell));
    return table;
}

std::string ArrayText::Write(const CellTable& table)
{
    std::string text = "[";
    for (int row = 0; row < table.rows; ++row) {
        if (row > 0)
            text += ',';
        // One column with the values 1 and 2 becomes "[1,2]", or "[[1],[2]]" when its rows are
        // bracketed.
        if (table.columns == 1 && !table.bracketedRows) {
            text += table.at(0, row);
            continue;
        }
        text += '[';
        for (int column = 0; column < table.columns; ++column) {
            if (column > 0)
                text += ',';
            text += table.at(column, row);
        }
        text += ']';
    }
    text += ']';
    return text;
}

bool ArrayText::ReadsBack(const CellTable& table)
{
    const std::string written = Write(table);
    const std::optional<Span> span = Find(written);
    // A cell "1]" gives "[1]]", where the array closes one character early; a cell "[" gives
    // "[[]", which does not close.
    if (!span || span->start != 0 || span->end + 1 != written.size())
        return false;
    const std::optional<CellTable> read = Read(written);
    // A bare cell "1,2" passes the span check but reads as two rows, so the comparison is needed.
    // It includes bracketedRows: a table of several columns must have it set, as Read sets it, to
    // count as equal.
    return read && *read == table;
}

} // namespace cellgridcontrol
