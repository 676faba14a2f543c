// Every table file the CSV server opens opens again after a save with the same rows and the same cells, and a
// second save writes what the first one wrote. The server reads and writes through the line editor, both
// registered in a store of the target's own.

#include "fuzz/FuzzCheck.h"
#include "fuzz/RegisteredServers.h"
#include "fuzz/SavesAlike.h"

#include "Components/Utility/TorvoCSV/TorvoCSVInterfaces.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using TORVOCSVLib::ICSV;
using testing_support::TemporaryFolder;

struct Files {
    kelvanefuzz::RegisteredServers servers{"libTorvoEditor.so", "libTorvoCSV.so"};
    TemporaryFolder folder;
};

struct Table {
    LONG rows = 0;
    LONG columns = 0;
    std::vector<std::u16string> cells;
    bool operator==(const Table&) const = default;
};

com::ComPtr<ICSV> opened(const std::filesystem::path& file)
{
    com::ComPtr<ICSV> table;
    kelvanefuzz::require(com::InstanceCreation::create(TORVOCSVLib::progId, table) == S_OK, "a table object is made");
    return table->Open(BSTR::fromUtf8(file.string())) == S_OK ? table : com::ComPtr<ICSV>();
}

Table contentOf(ICSV& csv)
{
    Table table;
    csv.get_Rows(&table.rows);
    csv.get_Columns(&table.columns);
    for (LONG row = 0; row < table.rows; ++row)
        for (LONG column = 0; column < table.columns; ++column) {
            BSTR text;
            csv.get_Cell(column, row, &text);
            table.cells.push_back(text.text());
        }
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A table file of the suite holds a few hundred rows; one of kilobytes shows every shape of line.
    if (size > 64 * 1024)
        return 0;
    static const Files files;
    kelvanefuzz::requireSavesAlike(files.folder, std::string(reinterpret_cast<const char*>(data), size), "given.csv",
                                   opened, contentOf);
    return 0;
}
