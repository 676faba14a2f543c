#pragma once
// One value of a key as the registry keeps it: string kinds as UTF-16LE bytes, like Windows stores them.

#include "Platform/WinTypes.h"

#include <string>
#include <vector>

namespace platform::registry {

struct RegistryValue {
    std::string name; // UTF-8; empty for the default value
    DWORD type = 0;
    std::vector<BYTE> data;
};

} // namespace platform::registry
