// Every table file that opens opens again after a save with the same rows and the same cells, so a second save
// writes what the first one wrote.

#include "fuzz/FuzzCheck.h"

#include "Shared/CsvLine/CsvRowTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Table = csvline::CsvRowTable<char>;

// Reads lines as the table server opens a file: trimmed, blank ones skipped, a wholly quoted one unquoted.
bool open(Table& table, const std::vector<std::string>& lines)
{
    table.clear();
    for (const std::string& text : lines) {
        const std::string line = Table::trimmed(text);
        if (!line.empty() && !table.append(Table::unquotedWholeLine(line)))
            return false;
    }
    table.setOpened(true);
    return true;
}

std::vector<std::string> cells(const Table& table)
{
    std::vector<std::string> all;
    for (std::int32_t row = 0; row < table.rowCount(); ++row)
        for (std::int32_t column = 0; column < table.columnCount(); ++column) {
            std::string text;
            table.get(column, row, text);
            all.push_back(text);
        }
    return all;
}

std::vector<std::string> splitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = bytes.find('\n'); end != std::string::npos; end = bytes.find('\n', start)) {
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(bytes.substr(start));
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Table table;
    if (!open(table, splitLines(bytes)))
        return 0;
    Table reopened;
    kelvanefuzz::require(open(reopened, table.linesToWrite()), "a saved table opens", bytes);
    kelvanefuzz::require(reopened.rows() == table.rows(), "a saved table opens with the same rows", bytes);
    kelvanefuzz::require(cells(reopened) == cells(table), "a saved table has the same cells", bytes);
    return 0;
}
