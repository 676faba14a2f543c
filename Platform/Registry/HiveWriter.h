#pragma once
// Writes a hive in the format of a Windows registry export, in UTF-8.

#include "Platform/Registry/RegistryKey.h"

#include <string>
#include <string_view>

namespace platform::registry {

class HiveWriter {
public:
    static constexpr std::string_view firstLine = "Windows Registry Editor Version 5.00\n";

    // rootName is the hive's name as its section headers start ("HKEY_CURRENT_USER").
    static std::string write(const RegistryKey& root, std::string_view rootName);
    // The key's own lines, its [path] and its values, where the key's tree starts. The root's lines are left
    // out while it has no values.
    static void writeOwnLines(std::string& text, const RegistryKey& key, std::string_view path, bool isRoot);

private:
    static void writeKey(std::string& text, const RegistryKey& key, std::string& path, bool isRoot);
    static void writeValue(std::string& text, const RegistryValue& value);
    // The value's line starts at lineStart with its name; kind and the data follow, wrapped as regedit wraps them.
    static void writeHex(std::string& text, std::size_t lineStart, std::string_view kind,
                         const std::vector<BYTE>& data);
};

} // namespace platform::registry
