#pragma once
// The factory server: where the factory root is, what kind of factory file a file is, which station or robot
// a program belongs to, which file describes a named station or robot, and the name a file carries.

#include "Components/Factory/QorFactory/CFactoryBase.h"
#include "Components/Factory/QorFactory/QorFactoryInterfaces.h"

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <span>

namespace qorfactory {

class CFactory : public com::ObjectRoot,
                 public com::DispatchImpl<CFactory, QorFactoryLib::IFactory>,
                 public CFactoryBase {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CFactory>;
    static std::span<const Member> dispatchMembers();

    HRESULT get_FactoryRoot(BSTR* pVal) override;
    HRESULT put_FactoryRoot(const BSTR& newVal) override;
    HRESULT GetType(const BSTR& File, int* Type) override;
    HRESULT GetRobotFor(const BSTR& Path, BSTR* Robot) override;
    HRESULT GetStationFor(const BSTR& Path, BSTR* Station) override;
    HRESULT GetFactory(BSTR* Factory) override;
    HRESULT GetFile(const BSTR& strStationName, const BSTR& strRobotName, BSTR* strReturn) override;
    HRESULT GetName(const BSTR& strFile, BSTR* strName) override;
};

} // namespace qorfactory
