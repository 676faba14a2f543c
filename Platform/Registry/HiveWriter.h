#pragma once
// Writes a hive in the format of a Windows registry export, in UTF-8.

#include "Platform/Registry/RegistryKey.h"

#include <string>
#include <string_view>

namespace platform::registry {

class HiveWriter {
public:
    // rootName is the hive's name as its section headers start ("HKEY_CURRENT_USER"). expectedSize, the size
    // of the text the hive had last, sizes the text once instead of growing it through copies.
    static std::string write(const RegistryKey& root, std::string_view rootName, std::size_t expectedSize = 0);

private:
    static void writeKey(std::string& text, const RegistryKey& key, std::string& path, bool withHeader);
    static void writeValue(std::string& text, const RegistryValue& value);
    // The value's line starts at lineStart with its name; kind and the data follow, wrapped as regedit wraps them.
    static void writeHex(std::string& text, std::size_t lineStart, std::string_view kind,
                         const std::vector<BYTE>& data);
};

} // namespace platform::registry
