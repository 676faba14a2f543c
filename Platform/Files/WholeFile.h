#pragma once
// A whole file read into memory, as the editors and the XML server load theirs.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The file's bytes, or nothing when it cannot be opened or read. A folder or a device is no file to read: it
// would read as empty, or never end.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);
// The same, with why the file could not be read put into reason for the user ("No such file or directory").
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::string& reason);

} // namespace platform
