/*
 * Get reads the profile's root on every call, creates the server on the first call that finds one,
 * and hands the root over only when it differs from the last one accepted.
 */
#include "Applications/Kelvane/modeldoc/FactoryStructure.h"

#include "Applications/Kelvane/modeldoc/FactoryServers.h"
#include "Platform/Com/Bstr.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Ui/PromptService.h"

#include <utility>

namespace kelvane {

FactoryStructure::FactoryStructure()
    : m_creation([](com::ComPtr<TORVOPLANTREELib::IPlantree>& server) {
          return com::InstanceCreation::create(TORVOPLANTREELib::progId, server);
      })
{
}

void FactoryStructure::SetCreation(Creation creation)
{
    m_creation = std::move(creation);
    // Forgetting the attempt and the root makes the next Get create a server and give it the root
    // again.
    m_server.reset();
    m_bCreationTried = false;
    m_strRoot.clear();
}

com::ComPtr<TORVOPLANTREELib::IPlantree> FactoryStructure::Get()
{
    const std::string root = FactoryServers::Root();
    if (root.empty())
        return {};
    if (!m_bCreationTried) {
        // Set before the attempt, so a failed creation is neither repeated nor reported again.
        m_bCreationTried = true;
        if (FAILED(m_creation(m_server)) || !m_server) {
            m_server.reset();
            platform::PromptService::current().messageBox("TorvoPlantree.dll not correct registered.", "Error",
                                                          MB_OK | MB_ICONWARNING);
        }
    }
    if (!m_server)
        return {};
    if (root != m_strRoot) {
        // Cleared first, so after a refusal the next call sets the root again, even if the profile
        // has returned to the earlier one.
        m_strRoot.clear();
        if (m_server->SetFactoryRoot(BSTR::fromUtf8(root)) != S_OK)
            return {};
        m_strRoot = root;
    }
    return m_server;
}

} // namespace kelvane
