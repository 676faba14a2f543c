#pragma once
// The contract of the colour-change control TorvoColorChange: its dispatch interface, event interface and
// identifiers. Members answer automation long values in their result; the host takes a non-zero result of
// Open and SaveAs as success.

#include "Platform/Com/Dispatch.h"

namespace TORVOCOLORCHANGELib {

inline constexpr GUID LIBID_TORVOCOLORCHANGELib = com::guid("50117313-04BE-11D4-979D-0004AC3D4C66");
inline constexpr IID DIID__DTorvoColorChange = com::guid("50117315-04BE-11D4-979D-0004AC3D4C66");
inline constexpr IID DIID__DTorvoColorChangeEvents = com::guid("50117316-04BE-11D4-979D-0004AC3D4C66");
inline constexpr CLSID CLSID_TorvoColorChange = com::guid("50117317-04BE-11D4-979D-0004AC3D4C66");
inline constexpr CLSID CLSID_ColorChangePropPage = com::guid("50117318-04BE-11D4-979D-0004AC3D4C66");
inline constexpr const char16_t* typeLibraryText = u"{50117313-04BE-11D4-979D-0004AC3D4C66}";
inline constexpr const char16_t* appIdText = u"{D64F0B62-2FED-11D4-97EE-0004AC3D4C66}";
inline constexpr const char16_t* progId = u"TORVOCOLORCHANGE.TorvoColorChangeCtrl.1";

struct _DTorvoColorChange : IDispatch {
    virtual HRESULT get_nBoxSize(short* pVal) = 0;
    virtual HRESULT put_nBoxSize(short newVal) = 0;
    virtual HRESULT get_bPromptForSolvingInterlocks(short* pVal) = 0;
    virtual HRESULT put_bPromptForSolvingInterlocks(short newVal) = 0;
    virtual HRESULT New(LONG* result) = 0;
    virtual HRESULT Open(const BSTR& strFileName, LONG* result) = 0;
    virtual HRESULT Save(LONG* result) = 0;
    virtual HRESULT SaveAs(const BSTR& strFileName, LONG* result) = 0;
    virtual HRESULT PrintText(LONG* result) = 0;
    virtual HRESULT ConfigureIOList(LONG* result) = 0;
    virtual HRESULT IsModified(LONG* result) = 0;
    virtual HRESULT ScaleSequence(LONG* result) = 0;
    virtual HRESULT Undo(LONG* result) = 0;
    virtual HRESULT Redo(LONG* result) = 0;
    virtual HRESULT Copy(LONG* result) = 0;
    virtual HRESULT Paste(LONG* result) = 0;
    virtual HRESULT InsertCopiedCells(LONG* result) = 0;
    virtual HRESULT CanUndoRedo(short* bCanUndo, short* bCanRedo, LONG* result) = 0;
    virtual HRESULT CanUndo(LONG* result) = 0;
    virtual HRESULT CanRedo(LONG* result) = 0;
    virtual HRESULT Delete(LONG* result) = 0;
    virtual HRESULT DeleteCells(LONG* result) = 0;
    virtual HRESULT UpdateResources() = 0;
    virtual HRESULT AssignConfigurationFile(const BSTR& strFile, LONG* result) = 0;
    virtual HRESULT UpdateConfigFile(LONG* result) = 0;
    virtual HRESULT GetFileName(BSTR* result) = 0;
    virtual HRESULT GetReadOnly(short* result) = 0;
    // Nonzero makes the text read-only, as a file whose attribute forbids writing: every editing member refuses
    // with its message. Opening a file takes the file's own state again.
    virtual HRESULT SetReadOnly(short bReadOnly) = 0;
    virtual HRESULT get_bEnabled(VARIANT_BOOL* pVal) = 0;
    virtual HRESULT put_bEnabled(VARIANT_BOOL newVal) = 0;
    virtual HRESULT Print(LONG* result) = 0;
    virtual HRESULT Clear(LONG* result) = 0;
    virtual HRESULT AboutBox() = 0;

protected:
    ~_DTorvoColorChange() = default;
};
COM_INTERFACE_ID(_DTorvoColorChange, "50117315-04BE-11D4-979D-0004AC3D4C66")

// What a host gives the property page class: the objects whose properties the page edits. The page works on the
// first that is a colour-change control; E_NOINTERFACE when none is.
struct IColorChangePropPage : IUnknown {
    virtual HRESULT SetObjects(ULONG count, IUnknown* const* objects) = 0;

protected:
    ~IColorChangePropPage() = default;
};
COM_INTERFACE_ID(IColorChangePropPage, "1EBA80E6-8568-465A-A9B2-BB91D8A469D8")

namespace dispid::DTorvoColorChange {
inline constexpr DISPID nBoxSize = 1;
inline constexpr DISPID bPromptForSolvingInterlocks = 2;
inline constexpr DISPID New = 3;
inline constexpr DISPID Open = 4;
inline constexpr DISPID Save = 5;
inline constexpr DISPID SaveAs = 6;
inline constexpr DISPID PrintText = 7;
inline constexpr DISPID ConfigureIOList = 8;
inline constexpr DISPID IsModified = 9;
inline constexpr DISPID ScaleSequence = 10;
inline constexpr DISPID Undo = 11;
inline constexpr DISPID Redo = 12;
inline constexpr DISPID Copy = 13;
inline constexpr DISPID Paste = 14;
inline constexpr DISPID InsertCopiedCells = 15;
inline constexpr DISPID CanUndoRedo = 16;
inline constexpr DISPID CanUndo = 17;
inline constexpr DISPID CanRedo = 18;
inline constexpr DISPID Delete = 19;
inline constexpr DISPID DeleteCells = 20;
inline constexpr DISPID UpdateResources = 21;
inline constexpr DISPID AssignConfigurationFile = 22;
inline constexpr DISPID UpdateConfigFile = 23;
inline constexpr DISPID GetFileName = 24;
inline constexpr DISPID GetReadOnly = 25;
inline constexpr DISPID bEnabled = 26;
inline constexpr DISPID Print = 27;
inline constexpr DISPID Clear = 28;
inline constexpr DISPID SetReadOnly = 29;
inline constexpr DISPID AboutBox = -552;
} // namespace dispid::DTorvoColorChange

// The events carry the state that holds after the change, as a boolean.
namespace dispid::DTorvoColorChangeEvents {
inline constexpr DISPID ModifiedStateChanged = 1;
inline constexpr DISPID UndoStateChanged = 2;
} // namespace dispid::DTorvoColorChangeEvents

} // namespace TORVOCOLORCHANGELib
