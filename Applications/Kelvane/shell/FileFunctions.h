#pragma once
// The shell's small path helpers.

#include <string>

namespace kelvane {

// The folder with a separator at its end (this system's), unless it is empty or already ends in one.
std::string AppendBackslash(const std::string& folder);
// Whether something exists at the path.
bool FileExists(const std::string& path);
bool IsDirectory(const std::string& path);

} // namespace kelvane
