#include "Platform/Files/WholeFile.h"

#include <array>
#include <cerrno>
#include <fstream>
#include <new>
#include <system_error>

namespace platform {

std::optional<std::string> readWholeFile(const std::filesystem::path& path)
{
    std::string ignoredReason;
    return readWholeFile(path, ignoredReason);
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string& reason)
{
    std::error_code status;
    const std::filesystem::file_status kind = std::filesystem::status(path, status);
    if (status || kind.type() == std::filesystem::file_type::not_found) {
        reason = status ? status.message() : std::generic_category().message(ENOENT);
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(kind)) {
        reason = std::filesystem::is_directory(kind) ? "it is a folder" : "it is no plain file";
        return std::nullopt;
    }
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        reason = errno != 0 ? std::generic_category().message(errno) : "it cannot be opened";
        return std::nullopt;
    }
    try {
        // Read in blocks, not byte by byte: a program may have a million lines. The size is only a hint, the
        // file may change while it is read.
        std::string bytes;
        std::error_code ignored;
        if (const auto size = std::filesystem::file_size(path, ignored); !ignored)
            bytes.reserve(static_cast<std::size_t>(size));
        std::array<char, 65536> block;
        while (file.read(block.data(), block.size()) || file.gcount() > 0)
            bytes.append(block.data(), static_cast<std::size_t>(file.gcount()));
        if (file.bad()) {
            reason = "reading it failed";
            return std::nullopt;
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        reason = "it is too large to hold in memory";
        return std::nullopt;
    }
}

} // namespace platform
