/*
 * Points the variable at m_folder, which, declared first, outlives that setting.
 */
#include "Platform/Testing/TemporaryRegistryStore.h"

namespace testing_support {

TemporaryRegistryStore::TemporaryRegistryStore() : m_storeVariable("KELVANE_REGISTRY", m_folder.path().c_str())
{
}

} // namespace testing_support
