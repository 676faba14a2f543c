// Every index file that opens is saved and opens again with the same cells, and its next save writes the
// same bytes. The lines are read and written through the registered line editor, as the server does.

#include "fuzz/FuzzCheck.h"
#include "fuzz/RegisteredServers.h"

#include "Components/Utility/TorvoIndexFile/CIndexFile.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Index = TORVOINDEXFILELib::IIndexFile;
using testing_support::TemporaryFolder;

// One instance serves the whole process: the entry point holds it as a static, so the servers and
// the folder are set up at the first input and reused by later ones.
struct Files {
    BSTR path(std::string_view name) const { return BSTR::fromUtf8(folder.file(name).string()); }

    kelvanefuzz::RegisteredServers servers{"libTorvoEditorSimulator.so"};
    TemporaryFolder folder;
};

// Aborts when creation fails, so callers use the pointer without a check of their own.
com::ComPtr<Index> newIndex()
{
    com::ComPtr<Index> index;
    kelvanefuzz::require(com::ComObject<torvoindexfile::CIndexFile>::createFor(TORVOINDEXFILELib::IID_IIndexFile,
                                                                               index.putVoid()) == S_OK,
                         "an index object is made");
    return index;
}

// Columns, rows, then every cell.
std::vector<std::string> cells(Index& index)
{
    // The two counts lead the list so that tables of different shape differ even when their cells
    // read alike: "a", "b" in one row gives 2, 1, a, b, and in one column 1, 2, a, b.
    LONG columns = 0;
    LONG rows = 0;
    index.GetColumns(&columns);
    index.GetRows(&rows);
    std::vector<std::string> all = {std::to_string(columns), std::to_string(rows)};
    for (LONG row = 0; row < rows; ++row)
        for (LONG column = 0; column < columns; ++column) {
            BSTR text;
            index.Get(column, row, &text);
            all.push_back(text.toUtf8());
        }
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Files files;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    files.folder.write("input.ndx", bytes);
    const com::ComPtr<Index> index = newIndex();
    // A refused input is no finding; from here on, a call that fails aborts.
    if (index->Open(files.path("input.ndx")) != S_OK)
        return 0;
    kelvanefuzz::require(index->Save(files.path("first.ndx")) == S_OK, "an open index file saves", bytes);
    // A second object, so the cells compared come from the saved file and not from what the first
    // object still holds in memory.
    const com::ComPtr<Index> reopened = newIndex();
    const std::string first = TemporaryFolder::read(files.folder.file("first.ndx"));
    kelvanefuzz::require(reopened->Open(files.path("first.ndx")) == S_OK, "a saved index file opens", first);
    kelvanefuzz::require(cells(*reopened) == cells(*index), "a saved index file opens with the same cells",
                         bytes + "\n-- saved:\n" + first);
    // The save is checked first: the names are the same for each input, so after a failed save the
    // read could meet an earlier input's second.ndx.
    kelvanefuzz::require(reopened->Save(files.path("second.ndx")) == S_OK &&
                             TemporaryFolder::read(files.folder.file("second.ndx")) == first,
                         "an index file saves the same bytes again", first);
    return 0;
}
