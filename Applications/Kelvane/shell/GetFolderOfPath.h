#pragma once
// The folder part of a Windows path as the catalogue and the factory files name it: everything up to and with
// the last backslash.

#include <string>

namespace kelvane {

// Empty stays empty; a path without a backslash comes back unchanged.
std::string GetFolderOfPath(const std::string& path);

} // namespace kelvane
