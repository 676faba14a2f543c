#include "Platform/Files/FileBlocks.h"

#include <array>
#include <cerrno>
#include <system_error>

namespace platform {

bool FileBlocks::open(const std::filesystem::path& path, std::string& reason)
{
    std::error_code status;
    const std::filesystem::file_status kind = std::filesystem::status(path, status);
    if (status || kind.type() == std::filesystem::file_type::not_found) {
        reason = status ? status.message() : std::generic_category().message(ENOENT);
        return false;
    }
    if (!std::filesystem::is_regular_file(kind)) {
        reason = std::filesystem::is_directory(kind) ? "it is a folder" : "it is no plain file";
        return false;
    }
    errno = 0;
    m_file.open(path, std::ios::binary);
    if (!m_file) {
        reason = errno != 0 ? std::generic_category().message(errno) : "it cannot be opened";
        return false;
    }
    std::error_code ignored;
    if (const auto size = std::filesystem::file_size(path, ignored); !ignored)
        m_sizeHint = size;
    return true;
}

// In blocks, not byte by byte: a program may have a million lines.
bool FileBlocks::readAll(const std::function<void(std::string_view block)>& take, std::string& reason)
{
    std::array<char, 65536> block;
    while (m_file.read(block.data(), block.size()) || m_file.gcount() > 0)
        take(std::string_view(block.data(), static_cast<std::size_t>(m_file.gcount())));
    if (m_file.bad()) {
        reason = "reading it failed";
        return false;
    }
    return true;
}

} // namespace platform
