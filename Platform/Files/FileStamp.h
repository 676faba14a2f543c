#pragma once
// What tells one version of a file from the next without reading it: its file (device and inode, which a
// save by rename changes), size and last-write time to the nanosecond, so that two writes within one second
// still differ.

#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {

class FileStamp {
public:
    // Nothing when the file's status cannot be read. A link stands for its file.
    static std::optional<FileStamp> of(const std::filesystem::path& file);

    // Another file under the name, another size or a later write time; a write time set back alone is no
    // later version.
    bool isLaterVersionOf(const FileStamp& earlier) const;
    // The same file, size and write time: what was read from it still holds.
    bool operator==(const FileStamp& other) const = default;

private:
    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
    std::int64_t m_size = 0;
    std::int64_t m_writtenSeconds = 0;
    std::int64_t m_writtenNanoseconds = 0;
};

} // namespace platform
