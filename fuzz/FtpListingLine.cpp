// Any LIST reply line parses or is refused without harm, and a parsed line keeps its fields in range.

#include "fuzz/FuzzCheck.h"

#include "Shared/ControllerAccess/FtpListingLine.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::tm now{};
    now.tm_year = 126;
    now.tm_mon = 11;
    now.tm_mday = 14;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto parsed = kvshared::FtpListingLine::parse(line, now);
    if (!parsed)
        return 0;
    kelvanefuzz::require(!parsed->name.empty() && parsed->name.size() <= size, "a listed name lies in its line",
                         std::string(line));
    kelvanefuzz::require(parsed->month >= 1 && parsed->month <= 12 && parsed->day >= 1 && parsed->day <= 31 &&
                             parsed->hour >= 0 && parsed->hour < 24 && parsed->minute >= 0 && parsed->minute < 60,
                         "a listed time is a time", std::string(line));
    return 0;
}
