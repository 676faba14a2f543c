#pragma once
// The version strings of a file of the suite: the version record of a binary, or the "VersionRecord"
// context of a translation file, which carries the version of the module it was made for.

#include <filesystem>
#include <string>

namespace QorLanguage {

// The topic's text ("FileVersion", ...); empty when absent. A file without any version is traced.
std::string GetFileVersionInfoOn(const std::filesystem::path& path, const std::string& topic);
// 1 when both files have the same non-empty "FileVersion" (case-sensitive), else 0.
int HaveSameFileVersion(const std::filesystem::path& left, const std::filesystem::path& right);

} // namespace QorLanguage
