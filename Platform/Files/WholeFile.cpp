/*
 * Reads a file block by block into one string; a failed open, a failed read or exhausted memory
 * gives nothing, with a reason.
 */
#include "Platform/Files/WholeFile.h"

#include "Platform/Files/FileBlocks.h"

#include <new>

namespace platform {

std::optional<std::string> readWholeFile(const std::filesystem::path& path)
{
    std::string ignoredReason;
    return readWholeFile(path, ignoredReason);
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string& reason)
{
    FileBlocks file;
    if (!file.open(path, reason))
        return std::nullopt;
    try {
        std::string bytes;
        // The hint only spares regrowth: append still grows the string when the blocks bring more
        // bytes than it promised.
        bytes.reserve(static_cast<std::size_t>(file.sizeHint()));
        if (!file.readAll([&bytes](std::string_view block) { bytes.append(block); }, reason))
            return std::nullopt;
        return bytes;
    } catch (const std::bad_alloc&) {
        reason = "it is too large to hold in memory";
        return std::nullopt;
    }
}

} // namespace platform
