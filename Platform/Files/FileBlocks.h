#pragma once
// A file read block by block, for a reader that keeps the bytes in a store of its own and needs no whole copy of
// them on the way: the text control loading a program of a million lines. The file is reached by LinkRule's walk
// and read through the one handle opened on what the walk reached.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

class FileBlocks {
public:
    FileBlocks() = default;
    ~FileBlocks();
    FileBlocks(const FileBlocks&) = delete;
    FileBlocks& operator=(const FileBlocks&) = delete;

    // False, with why put into reason for the user ("No such file or directory", or the link refused on the way),
    // when the file cannot be opened. A folder or a device is no file to read: it would read as empty, or never
    // end.
    bool open(const std::filesystem::path& path, std::string& reason);
    // The size the file had when it was opened, 0 when unknown: a hint only, the file may change while it is read.
    std::uintmax_t sizeHint() const { return m_sizeHint; }
    // Hands the blocks to take in their order up to the end of the file; false, with why put into reason, when
    // reading failed on the way.
    bool readAll(const std::function<void(std::string_view block)>& take, std::string& reason);

private:
    int m_descriptor = -1;
    std::uintmax_t m_sizeHint = 0;
};

} // namespace platform
