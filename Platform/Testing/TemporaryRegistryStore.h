#pragma once
// Points the registry store (KELVANE_REGISTRY) at an empty folder of its own for one test, and back after.

#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"

namespace testing_support {

class TemporaryRegistryStore {
public:
    TemporaryRegistryStore();
    TemporaryRegistryStore(const TemporaryRegistryStore&) = delete;
    TemporaryRegistryStore& operator=(const TemporaryRegistryStore&) = delete;

    const std::filesystem::path& path() const { return m_folder.path(); }

private:
    TemporaryFolder m_folder;
    ScopedEnvironmentVariable m_storeVariable;
};

} // namespace testing_support
