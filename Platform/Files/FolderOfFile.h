#pragma once
// The folder of a file path, as the factory servers take it from the path of a station or robot file.
// Paths are native and UTF-8.

#include <string>
#include <string_view>

namespace platform {

// A path holding a dot anywhere loses everything behind its last "/" and ends with "/"; a path without a
// dot, or without a "/", is returned unchanged.
std::string GetFolderOfFile(std::string_view path);

} // namespace platform
