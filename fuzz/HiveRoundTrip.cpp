// Whatever a hive file holds, the keys read from it are written and read back unchanged.

#include "fuzz/FuzzCheck.h"

#include "Platform/Registry/HiveReader.h"
#include "Platform/Registry/HiveWriter.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace platform::registry;
    constexpr std::string_view root = "HKEY_CURRENT_USER";
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto keys = HiveReader(text, root).read();
    const std::string written = HiveWriter::write(*keys, root);
    HiveReader again(written, root);
    const auto reread = again.read();
    kelvanefuzz::require(!again.fault().has_value(), "a written hive reads without fault", written);
    kelvanefuzz::require(HiveWriter::write(*reread, root) == written, "a written hive reads back the same", written);
    return 0;
}
