#pragma once
// The contract of the colour-change I/O configuration server TorvoColorChangeConfig: the signal list a
// colour-change sequence may switch, with each signal's type, alias and interlock group mask (groups 1 to 16
// as bits 0 to 15 of a decimal number held as text). Results: S_OK, S_FALSE, E_POINTER and E_FAIL.

#include "Platform/Com/Dispatch.h"

namespace TORVOCOLORCHANGECONFIGLib {

inline constexpr GUID LIBID_TORVOCOLORCHANGECONFIGLib = com::guid("49FF0B7E-BBBE-11D4-8D8C-000629A9D78C");
inline constexpr CLSID CLSID_ColorChangeConfig = com::guid("798F14DB-BB93-11D4-8D8C-000629A9D78C");
inline constexpr const char16_t* typeLibraryText = u"{49FF0B7E-BBBE-11D4-8D8C-000629A9D78C}";
inline constexpr const char16_t* progId = u"TorvoColorChangeConfig.ColorChangeConfig";

// File names are [in] BSTR* in the original; here they are passed by reference and never changed.
struct IColorChangeConfig : IDispatch {
    virtual HRESULT New() = 0;
    virtual HRESULT Open(const BSTR& strFile) = 0;
    virtual HRESULT Save() = 0;
    virtual HRESULT SaveAs(const BSTR& strFile) = 0;
    virtual HRESULT Configure() = 0;
    virtual HRESULT GetNumberOfSignals(int* nSignals) = 0;
    virtual HRESULT GetSignalName(int nSignal, BSTR* strName) = 0;
    virtual HRESULT GetSignalType(int nSignal, BSTR* strType) = 0;
    virtual HRESULT GetSignalAlias(int nSignal, BSTR* strAlias) = 0;
    // A null list when no other signal shares a group; S_FALSE, the list untouched, for an unknown signal.
    virtual HRESULT GetInterlockListFor(const BSTR& strSignal, BSTR* strLockedByList) = 0;

protected:
    ~IColorChangeConfig() = default;
};
COM_INTERFACE_ID(IColorChangeConfig, "798F14DA-BB93-11D4-8D8C-000629A9D78C")

namespace dispid::IColorChangeConfig {
inline constexpr DISPID New = 1;
inline constexpr DISPID Open = 2;
inline constexpr DISPID Save = 3;
inline constexpr DISPID SaveAs = 4;
inline constexpr DISPID Configure = 5;
inline constexpr DISPID GetNumberOfSignals = 6;
inline constexpr DISPID GetSignalName = 7;
inline constexpr DISPID GetSignalType = 8;
inline constexpr DISPID GetSignalAlias = 9;
inline constexpr DISPID GetInterlockListFor = 10;
} // namespace dispid::IColorChangeConfig

} // namespace TORVOCOLORCHANGECONFIGLib
