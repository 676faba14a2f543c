#pragma once
// The contract of the program printing server TorvoPrintLomar: its interface, identifiers and dispids. Print
// answers S_FALSE when the print dialog is cancelled.

#include "Platform/Com/Dispatch.h"

namespace TORVOPRINTLOMARLib {

inline constexpr GUID LIBID_TORVOPRINTLOMARLib = com::guid("B9CD14F8-9DFB-11D5-8E1E-000629A9D78C");
inline constexpr CLSID CLSID_LomarProgram = com::guid("B9CD1506-9DFB-11D5-8E1E-000629A9D78C");
inline constexpr const char16_t* typeLibraryText = u"{B9CD14F8-9DFB-11D5-8E1E-000629A9D78C}";
inline constexpr const char16_t* progId = u"TorvoPrintLomar.LomarProgram";

struct ILomarProgram : IDispatch {
    virtual HRESULT Open(const BSTR& strFile) = 0;
    virtual HRESULT Print() = 0;
    virtual HRESULT get_bTableOfContents(LONG* pVal) = 0;
    virtual HRESULT put_bTableOfContents(LONG newVal) = 0;
    virtual HRESULT AddLine(const BSTR& strLine) = 0;
    virtual HRESULT SetFileName(const BSTR& strFileName) = 0;

protected:
    ~ILomarProgram() = default;
};
COM_INTERFACE_ID(ILomarProgram, "B9CD1505-9DFB-11D5-8E1E-000629A9D78C")

namespace dispid::ILomarProgram {
inline constexpr DISPID Open = 1;
inline constexpr DISPID Print = 2;
inline constexpr DISPID bTableOfContents = 3;
inline constexpr DISPID AddLine = 4;
inline constexpr DISPID SetFileName = 5;
} // namespace dispid::ILomarProgram

} // namespace TORVOPRINTLOMARLib
