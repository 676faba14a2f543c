// A brush table declaration that reads is written so that it reads again to the same table.

#include "fuzz/FuzzCheck.h"

#include "Components/Controls/TorvoBrushEditor/core/CLomar_BrushDataArray.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string line(reinterpret_cast<const char*>(data), size);
    torvobrush::CLomar_BrushDataArray table;
    // A store leaves the line of a table of no brushes as it was read.
    if (table.ParseString(line) != 0 || table.GetRecordCount() == 0)
        return 0;
    const std::string written = table.Format() + ";";
    torvobrush::CLomar_BrushDataArray reread;
    kelvanefuzz::require(reread.ParseString(written) == 0, "a written table reads", line + "\n" + written);
    kelvanefuzz::require(reread.Format() + ";" == written, "a written table reads back the same",
                         line + "\n" + written);
    return 0;
}
