#pragma once
// One step of a batch of changes that the store applies as one write (RegistryStore::apply). Key paths are
// below the batch's root, names UTF-8.

#include "Platform/WinTypes.h"

#include <string>
#include <vector>

namespace platform::registry {

struct RegistryChange {
    enum class Kind { deleteTree, createKey, setValue };

    Kind kind = Kind::createKey;
    std::string keyPath;
    std::string valueName;
    DWORD type = 0;
    std::vector<BYTE> data;
};

} // namespace platform::registry
