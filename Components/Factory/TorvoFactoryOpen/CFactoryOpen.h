#pragma once
// The factory open server's one class: runs the program open dialog over the factory root it was given and
// hands back the chosen program. It holds nothing between calls but the root.

#include "Components/Factory/TorvoFactoryOpen/TorvoFactoryOpenInterfaces.h"

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <span>
#include <string>

namespace torvofactoryopen {

class CFactoryOpen : public com::ObjectRoot, public com::DispatchImpl<CFactoryOpen, TorvoFactoryOpenLib::IFactory> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CFactoryOpen>;
    static std::span<const Member> dispatchMembers();

    HRESULT Configure() override;
    HRESULT Open(BSTR* strFile, BSTR* strData) override;
    HRESULT put_FactoryRoot(const BSTR& newVal) override;

private:
    // Open for late-bound callers, who pass both strings by reference and expect no result.
    HRESULT OpenByReference(BSTR* strFile, BSTR* strData, VARIANT* noResult);

    std::string m_strFactoryRoot;
};

} // namespace torvofactoryopen
