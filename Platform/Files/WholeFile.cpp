#include "Platform/Files/WholeFile.h"

#include <array>
#include <fstream>
#include <new>

namespace platform {

std::optional<std::string> readWholeFile(const std::filesystem::path& path)
{
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    try {
        // Read in blocks, not byte by byte: a program may have a million lines. The size is only a hint, the
        // file may change while it is read.
        std::string bytes;
        if (const auto size = std::filesystem::file_size(path, ignored); !ignored)
            bytes.reserve(static_cast<std::size_t>(size));
        std::array<char, 65536> block;
        while (file.read(block.data(), block.size()) || file.gcount() > 0)
            bytes.append(block.data(), static_cast<std::size_t>(file.gcount()));
        if (file.bad())
            return std::nullopt;
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace platform
