#pragma once
// The robot library server: the selection of a robot type and the definition file of a type or a name.

#include "Components/Factory/QorRobotLibrary/QorRobotLibraryInterfaces.h"

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Shared/FactoryFiles/CRobotLibraryBase.h"

#include <span>

namespace qorrobotlibrary {

class CRobotLibrary : public com::ObjectRoot,
                      public com::DispatchImpl<CRobotLibrary, QORROBOTLIBRARYLib::IRobotLibrary>,
                      public kvshared::CRobotLibraryBase {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CRobotLibrary>;
    static std::span<const Member> dispatchMembers();

    HRESULT SelectRobot(BSTR* strRobotType) override;
    HRESULT GetRobotXmlFromType(const BSTR& strRobotType, BSTR* strXmlFile) override;
    HRESULT GetRobotXmlFromName(const BSTR& strRobotName, BSTR* strXmlFile) override;
};

} // namespace qorrobotlibrary
