#pragma once
// The full form of an existing file's path, as the Windows shell gives it: absolute, with every link and
// "." or ".." resolved. Paths are native and UTF-8.

#include <string>

namespace platform {

// Empty for a relative path and for a path that does not exist.
std::string LongPathName(const std::string& path);

} // namespace platform
