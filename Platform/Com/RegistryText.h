#pragma once
// The few registry-store operations the component layer needs, on UTF-16 key paths.

#include "Platform/Registry/Registry.h"

#include <optional>
#include <string>
#include <string_view>

namespace com {

class RegistryText {
public:
    // A string value (the key's default value when valueName is empty); nothing when missing.
    static std::optional<std::u16string> read(HKEY root, const std::u16string& keyPath,
                                              const std::u16string& valueName = {});
    // Creates the key as needed and sets the string value (REG_SZ).
    static LONG write(HKEY root, const std::u16string& keyPath, const std::u16string& value,
                      const std::u16string& valueName = {});
    static LONG createKey(HKEY root, const std::u16string& keyPath);
    static LONG deleteTree(HKEY root, const std::u16string& keyPath);
};

} // namespace com
