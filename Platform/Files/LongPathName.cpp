/*
 * Resolves a path against the disk and answers failure with an empty string.
 */
#include "Platform/Files/LongPathName.h"

#include <filesystem>

namespace platform {

std::string LongPathName(const std::string& path)
{
    const std::filesystem::path given(path);
    std::error_code error;
    if (!given.is_absolute() || !std::filesystem::exists(given, error))
        return std::string();
    // This can still fail after exists() succeeded, as when the file is removed in between.
    const std::filesystem::path canonical = std::filesystem::canonical(given, error);
    return error ? std::string() : canonical.string();
}

} // namespace platform
