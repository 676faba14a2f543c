#pragma once
// The contract of the robot library QorRobotLibrary: its interface, identifiers, the setting that names the
// library folder, and the dispids. Paths are native UTF-8 text.

#include "Platform/Com/Dispatch.h"

namespace QORROBOTLIBRARYLib {

inline constexpr GUID LIBID_QorRobotLibrary = com::guid("555300DA-7DCB-4F84-B87D-1F2065A078D0");
inline constexpr CLSID CLSID_RobotLibrary = com::guid("9FC0CD74-22A0-42AC-90DC-397421422787");
inline constexpr const char16_t* typeLibraryText = u"{555300DA-7DCB-4F84-B87D-1F2065A078D0}";
inline constexpr const char16_t* progId = u"QorRobotLibrary.RobotLibrary";

// Where the library folder is named (HKEY_LOCAL_MACHINE), a REG_SZ value.
inline constexpr const char* libraryKey = "SOFTWARE\\Qor\\Zidarudu\\Yx\\Library";
inline constexpr const char* robotsValue = "Robots";

struct IRobotLibrary : IDispatch {
    virtual HRESULT SelectRobot(BSTR* strRobotType) = 0;
    virtual HRESULT GetRobotXmlFromType(const BSTR& strRobotType, BSTR* strXmlFile) = 0;
    virtual HRESULT GetRobotXmlFromName(const BSTR& strRobotName, BSTR* strXmlFile) = 0;

protected:
    ~IRobotLibrary() = default;
};
COM_INTERFACE_ID(IRobotLibrary, "9BA72629-4443-47B6-81AE-79E341E2DFEC")

namespace dispid::IRobotLibrary {
inline constexpr DISPID SelectRobot = 1;
inline constexpr DISPID GetRobotXmlFromType = 2;
inline constexpr DISPID GetRobotXmlFromName = 3;
} // namespace dispid::IRobotLibrary

} // namespace QORROBOTLIBRARYLib
