#pragma once
// One robot of the factory: its name, its robot type from the library and its controller's address, loaded
// from and saved into its Robot.xml, and edited in the robot dialog.

#include "Components/Factory/TorvoFactory/TorvoFactoryInterfaces.h"

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <span>
#include <string>

namespace torvofactory {

class CRobot : public com::ObjectRoot, public com::DispatchImpl<CRobot, TORVOFACTORYLib::IRobot> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CRobot>;
    static std::span<const Member> dispatchMembers();

    HRESULT Configure() override;
    HRESULT get_strName(BSTR* pVal) override;
    HRESULT put_strName(const BSTR& newVal) override;
    HRESULT New() override;
    HRESULT Load(const BSTR& strFile) override;
    HRESULT SaveAs(const BSTR& strFile) override;
    HRESULT GetIpAdress(BSTR* pVal) override;

private:
    std::string m_strName;
    std::string m_strType;
    std::string m_strIpAddress;
};

} // namespace torvofactory
