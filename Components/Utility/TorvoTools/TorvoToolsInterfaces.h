/*
 * Declares the identifiers and abstract interfaces through which clients reach the server's three
 * classes. A client creates an object by its CLSID and calls it either directly through the
 * interface or by dispatch id through IDispatch. The implementing classes derive from these
 * interfaces and use the same ids in their member tables, so a change here touches both sides.
 */
#pragma once
// The contract of the tools server TorvoTools: the about box, the version strings of a file, and the
// language of the calling thread. Languages cross the interface as English display names.

#include "Platform/Com/Dispatch.h"

namespace TORVOTOOLSLib {

inline constexpr GUID LIBID_TORVOTOOLSLib = com::guid("D0BDE35A-9B5D-11D4-8D6C-000629A9D78C");
inline constexpr CLSID CLSID_AboutDlg = com::guid("48F33216-E46F-47F9-B100-3479C5DCDB79");
inline constexpr CLSID CLSID_FileInfo = com::guid("96966E9A-5215-40E5-9599-4EDD093738A8");
inline constexpr CLSID CLSID_Language = com::guid("D0BDE368-9B5D-11D4-8D6C-000629A9D78C");
// The library id above once more, as text in braces for the class table; the two must stay equal.
inline constexpr const char16_t* typeLibraryText = u"{D0BDE35A-9B5D-11D4-8D6C-000629A9D78C}";

// The order of the methods is the order of their vtable slots. Inserting or moving one breaks
// clients built against the old order.
struct IAboutDlg : IDispatch {
    virtual HRESULT get_Executable(BSTR* pVal) = 0;
    virtual HRESULT put_Executable(BSTR value) = 0;
    virtual HRESULT AddFile(BSTR Path) = 0;
    virtual HRESULT AddProgID(BSTR ProgID) = 0;
    // Fails with E_PENDING as long as no executable is set; closing the box with OK gives a Result
    // of 1.
    virtual HRESULT DoModal(short* Result) = 0;
    virtual HRESULT get_Info(BSTR* pVal) = 0;
    virtual HRESULT put_Info(BSTR value) = 0;

protected:
    // Protected and not virtual: clients cannot delete through the interface but must call
    // Release, and no destructor takes up a vtable slot.
    ~IAboutDlg() = default;
};
COM_INTERFACE_ID(IAboutDlg, "71F4C550-64DE-410B-B836-FA6C904A3486")

struct IFileInfo : IDispatch {
    virtual HRESULT get_Path(BSTR* pVal) = 0;
    virtual HRESULT put_Path(BSTR value) = 0;
    virtual HRESULT SetFromProgID(BSTR ProgID) = 0;
    virtual HRESULT GetProductVersion(BSTR* Version) = 0;
    virtual HRESULT get_File(BSTR* pVal) = 0;
    virtual HRESULT GetProductName(BSTR* ProductName) = 0;
    virtual HRESULT GetFileVersionInfoOn(BSTR Topic, BSTR* Result) = 0;

protected:
    ~IFileInfo() = default;
};
COM_INTERFACE_ID(IFileInfo, "D4CFBEE2-8922-4DD5-AF67-ED014F7FD661")

struct ILanguage : IDispatch {
    virtual HRESULT SelectLanguage(BSTR strSupportedLanguages, BSTR* strSelectedLanguage) = 0;
    virtual HRESULT GetThreadLanguage(BSTR* strThreadLanguage) = 0;
    virtual HRESULT SetThreadLanguage(BSTR strThreadLanguage) = 0;

protected:
    ~ILanguage() = default;
};
COM_INTERFACE_ID(ILanguage, "D0BDE367-9B5D-11D4-8D6C-000629A9D78C")

namespace dispid::IAboutDlg {
// A property has one id for its get and its put, so the seven methods of the interface need only
// five numbers. Scripts and other late-bound clients may have stored these numbers, so they must
// not be reassigned.
inline constexpr DISPID Executable = 1;
inline constexpr DISPID AddFile = 2;
inline constexpr DISPID AddProgID = 3;
inline constexpr DISPID DoModal = 4;
inline constexpr DISPID Info = 5;
} // namespace dispid::IAboutDlg

namespace dispid::IFileInfo {
// Numbering starts again at 1, because an id has to be unique only within its own interface.
inline constexpr DISPID Path = 1;
inline constexpr DISPID SetFromProgID = 2;
inline constexpr DISPID GetProductVersion = 3;
inline constexpr DISPID File = 4;
inline constexpr DISPID GetProductName = 5;
inline constexpr DISPID GetFileVersionInfoOn = 6;
} // namespace dispid::IFileInfo

namespace dispid::ILanguage {
inline constexpr DISPID SelectLanguage = 1;
inline constexpr DISPID GetThreadLanguage = 2;
inline constexpr DISPID SetThreadLanguage = 3;
} // namespace dispid::ILanguage

} // namespace TORVOTOOLSLib
