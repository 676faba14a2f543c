#pragma once
// Paths read from data files, registry values and command lines may be Windows paths.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class WindowsPath {
public:
    // Backslashes become slashes. A relative path stays relative.
    static std::filesystem::path toNative(std::string_view windowsPath);
    // As toNative; a relative path is taken relative to baseFolder.
    static std::filesystem::path toNative(std::string_view windowsPath, const std::filesystem::path& baseFolder);
    // A relative path as the suite's data files store it: with backslashes.
    static std::string toWindows(const std::filesystem::path& relativePath);
};

} // namespace platform
