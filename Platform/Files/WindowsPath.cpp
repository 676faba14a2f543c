/*
 * Converts between Windows and native paths by swapping the separators in a copy of the text,
 * without looking at the disk.
 */
#include "Platform/Files/WindowsPath.h"

#include <algorithm>

namespace platform {

std::filesystem::path WindowsPath::toNative(std::string_view windowsPath)
{
    std::string text(windowsPath);
    std::replace(text.begin(), text.end(), '\\', '/');
    return std::filesystem::path(text);
}

std::filesystem::path WindowsPath::toNative(std::string_view windowsPath, const std::filesystem::path& baseFolder)
{
    const std::filesystem::path native = toNative(windowsPath);
    // An empty path is returned as it is: joined to baseFolder it would name the folder itself.
    if (native.is_absolute() || native.empty())
        return native;
    return baseFolder / native;
}

std::string WindowsPath::toWindows(const std::filesystem::path& relativePath)
{
    std::string text = relativePath.generic_string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

} // namespace platform
