#include "Platform/Testing/TemporaryRegistryStore.h"

#include <cstdlib>

namespace testing_support {

namespace {
const char* const storeVariable = "KELVANE_REGISTRY";
}

TemporaryRegistryStore::TemporaryRegistryStore()
{
    if (const char* previous = std::getenv(storeVariable))
        m_previous = previous;
    setenv(storeVariable, m_folder.path().c_str(), 1);
}

TemporaryRegistryStore::~TemporaryRegistryStore()
{
    if (m_previous)
        setenv(storeVariable, m_previous->c_str(), 1);
    else
        unsetenv(storeVariable);
}

} // namespace testing_support
