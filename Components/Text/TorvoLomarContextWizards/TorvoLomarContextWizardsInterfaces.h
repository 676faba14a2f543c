#pragma once
// The contract of the context wizards server TorvoLomarContextWizards: the wizard that opens the editing dialog
// fitting a program item, and the bead-data editor. Results are enumWizardResults.

#include "Platform/Com/Dispatch.h"

namespace TORVOLOMARCONTEXTWIZARDSLib {

inline constexpr GUID LIBID_TORVOLOMARCONTEXTWIZARDSLib = com::guid("D99B4295-39A3-497A-8760-967D16140848");
inline constexpr CLSID CLSID_ContextWizard = com::guid("7908E7F8-971F-4E91-A696-26DDC1DFC194");
inline constexpr CLSID CLSID_Edit_BeadData = com::guid("C1E76C87-599E-46F7-9B15-8ED899EA9B65");
inline constexpr const char16_t* typeLibraryText = u"{D99B4295-39A3-497A-8760-967D16140848}";
inline constexpr const char16_t* contextWizardProgId = u"TorvoLomarContextWizards.ContextWizard";
inline constexpr const char16_t* editBeadDataProgId = u"TorvoLomarContextWizards.Edit_BeadData";

// Declared in the type library under the name enumParseResults.
enum enumWizardResults : short { resultOk = 0, resultFail = 1, resultCancel = 2 };

struct IContextWizard : IDispatch {
    virtual HRESULT InvokeWizard(IUnknown* pUnknown, short* Result) = 0;

protected:
    ~IContextWizard() = default;
};
COM_INTERFACE_ID(IContextWizard, "40F33AF1-D752-47CB-9B37-4963F3584FA0")

struct IEdit : IDispatch {
    virtual HRESULT Edit(IUnknown* pUnknown, short* Result) = 0;

protected:
    ~IEdit() = default;
};
COM_INTERFACE_ID(IEdit, "C0986A09-E764-49E3-83B8-C2F8247F9298")

struct IEdit_BeadData : IEdit {
protected:
    ~IEdit_BeadData() = default;
};
COM_INTERFACE_ID(IEdit_BeadData, "A2B28F25-FDBE-44AE-913B-7EEA22184E14")

namespace dispid {
inline constexpr DISPID InvokeWizard = 1;
inline constexpr DISPID Edit = 1;
} // namespace dispid

} // namespace TORVOLOMARCONTEXTWIZARDSLib
