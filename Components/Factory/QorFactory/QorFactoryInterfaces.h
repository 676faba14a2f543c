#pragma once
// The contract of the factory server QorFactory: its interfaces, the factory tree control's events,
// identifiers, the kinds of factory files and the dispids. Paths are native UTF-8 text; the factory root ends
// with "/".

#include "Platform/Com/Dispatch.h"

namespace QorFactoryLib {

inline constexpr GUID LIBID_QorFactory = com::guid("19E32232-0E8C-4A30-80F9-DCD9FBB009EE");
inline constexpr CLSID CLSID_Factory = com::guid("AEB815CF-219E-42A0-85DA-CD654E105653");
inline constexpr const char16_t* typeLibraryText = u"{19E32232-0E8C-4A30-80F9-DCD9FBB009EE}";
inline constexpr const char16_t* progId = u"QorFactory.Factory";
inline constexpr CLSID CLSID_FactoryTree = com::guid("E6AF500B-C608-4D11-84D3-75E1106469B7");
inline constexpr const char16_t* treeProgId = u"QorFactory.FactoryTree";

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

// The factory tree control: a host sets the root, selects a node by its XML file and reads the selected
// node's file back; an empty or null Selection selects the factory node.
struct IFactoryTree : IDispatch {
    virtual HRESULT get_FactoryRoot(BSTR* pVal) = 0;
    // An empty root leaves the stored one; the tree is rebuilt either way.
    virtual HRESULT put_FactoryRoot(const BSTR& newVal) = 0;
    virtual HRESULT get_Selection(BSTR* pVal) = 0;
    // E_PENDING when the factory server cannot be created.
    virtual HRESULT put_Selection(const BSTR& newVal) = 0;

protected:
    ~IFactoryTree() = default;
};
COM_INTERFACE_ID(IFactoryTree, "209A2E35-17E3-4781-A572-52FFCB7A1EF6")

namespace dispid::IFactoryTree {
inline constexpr DISPID FactoryRoot = 1;
inline constexpr DISPID Selection = 2;
} // namespace dispid::IFactoryTree

// The tree's events, a dispatch interface without parameters.
inline constexpr IID DIID__IFactoryTreeEvents = com::guid("7B456430-95B1-4D99-85A9-BFB79C42BE7D");

namespace dispid::_IFactoryTreeEvents {
inline constexpr DISPID SelectionChanged = 1;
inline constexpr DISPID OnLButtonDblClk = 2;
} // namespace dispid::_IFactoryTreeEvents

} // namespace QorFactoryLib
