#pragma once
// One station of the factory: its name and conveyor speed (mm/s), loaded from and saved into its
// Station.xml, and edited in the station dialog.

#include "Components/Factory/TorvoFactory/TorvoFactoryInterfaces.h"

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <span>
#include <string>

namespace torvofactory {

class CStation : public com::ObjectRoot, public com::DispatchImpl<CStation, TORVOFACTORYLib::IStation> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CStation>;
    static std::span<const Member> dispatchMembers();

    HRESULT Configure() override;
    HRESULT get_strName(BSTR* pVal) override;
    HRESULT put_strName(const BSTR& newVal) override;
    HRESULT New() override;
    HRESULT Load(const BSTR& strFile) override;
    HRESULT SaveAs(const BSTR& strFile) override;

private:
    std::string m_strName;
    double m_dSpeed = 0.0;
};

} // namespace torvofactory
