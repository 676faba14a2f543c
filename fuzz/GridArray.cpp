// Any program line the grid control is given: when its array reads as a table, the table written back reads as
// the same table, and writing that again gives the same text, so saving an unedited grid twice changes nothing.

#include "fuzz/FuzzCheck.h"

#include "Components/Controls/Cellgrid/control/ArrayText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using cellgridcontrol::ArrayText;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The control refuses files beyond 16 MiB; a line of a few kilobytes shows every shape of array.
    if (size > 64 * 1024)
        return 0;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto span = ArrayText::Find(line);
    if (!span)
        return 0;
    const auto table = ArrayText::Read(line.substr(span->start, span->end - span->start + 1));
    if (!table)
        return 0;
    const std::string written = ArrayText::Write(*table);
    const auto reread = ArrayText::Read(written);
    kelvanefuzz::require(reread && *reread == *table, "a written table reads back as itself",
                         std::string(line) + "\n-- written:\n" + written);
    kelvanefuzz::require(ArrayText::Write(*reread) == written, "a table written twice is written alike", written);
    return 0;
}
