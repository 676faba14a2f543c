#pragma once
// The contract of the factory server QorFactory: its interface, identifiers, the kinds of factory files and
// the dispids. Paths are native UTF-8 text; the factory root ends with "/".

#include "Platform/Com/Dispatch.h"

namespace QorFactoryLib {

inline constexpr GUID LIBID_QorFactory = com::guid("19E32232-0E8C-4A30-80F9-DCD9FBB009EE");
inline constexpr CLSID CLSID_Factory = com::guid("AEB815CF-219E-42A0-85DA-CD654E105653");
inline constexpr const char16_t* typeLibraryText = u"{19E32232-0E8C-4A30-80F9-DCD9FBB009EE}";
inline constexpr const char16_t* progId = u"QorFactory.Factory";

// Where the factory root is kept (HKEY_LOCAL_MACHINE), a REG_SZ value ending with the separator.
inline constexpr const char* settingsKey = "SOFTWARE\\Qor\\Zidarudu\\Yx\\QorFactory";
inline constexpr const char* factoryRootValue = "FactoryRoot";

enum enumTypes { typeFactory = 0, typeStation = 1, typeRobot = 2, typeUnknown = 99 };

struct IFactory : IDispatch {
    virtual HRESULT get_FactoryRoot(BSTR* pVal) = 0;
    virtual HRESULT put_FactoryRoot(const BSTR& newVal) = 0;
    virtual HRESULT GetType(const BSTR& File, int* Type) = 0;
    virtual HRESULT GetRobotFor(const BSTR& Path, BSTR* Robot) = 0;
    virtual HRESULT GetStationFor(const BSTR& Path, BSTR* Station) = 0;
    virtual HRESULT GetFactory(BSTR* Factory) = 0;
    virtual HRESULT GetFile(const BSTR& strStationName, const BSTR& strRobotName, BSTR* strReturn) = 0;
    virtual HRESULT GetName(const BSTR& strFile, BSTR* strName) = 0;

protected:
    ~IFactory() = default;
};
COM_INTERFACE_ID(IFactory, "9DADB3A5-40D3-4325-853A-35737FDD2811")

namespace dispid::IFactory {
inline constexpr DISPID FactoryRoot = 1;
inline constexpr DISPID GetType = 2;
inline constexpr DISPID GetRobotFor = 3;
inline constexpr DISPID GetStationFor = 4;
inline constexpr DISPID GetFactory = 5;
inline constexpr DISPID GetFile = 6;
inline constexpr DISPID GetName = 7;
} // namespace dispid::IFactory

} // namespace QorFactoryLib
