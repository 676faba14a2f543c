#pragma once
// The contract of the robtarget editor control: a table of a program's robtargets over the program document's
// robtarget data object. The host sets the columns (names, formats, a visible mask and the mask of columns the
// machine has not) and calls the editing commands; each method answers a status the host may ignore.

#include "Platform/Com/Dispatch.h"

namespace TORVOROBTARGETEDITORLib {

inline constexpr GUID LIBID_TORVOROBTARGETEDITORLib = com::guid("661AE8E0-0D66-11D5-9947-000629298B65");
inline constexpr const char16_t* typeLibraryText = u"{661AE8E0-0D66-11D5-9947-000629298B65}";
inline constexpr CLSID CLSID_TorvoRobtargetEditor = com::guid("661AE8E2-0D66-11D5-9947-000629298B65");
inline constexpr const char16_t* progId = u"TorvoRobtargetEditor.RobtargetEditor.1";

// Bits of the state: what the commands can do with the current selection.
inline constexpr LONG statePaste = 2;
inline constexpr LONG stateSetValues = 4;
inline constexpr LONG stateOffset = 8;
inline constexpr LONG stateClip = 16;

// The status of a method: 0 done, 1 nothing done (no selection, cancelled, read-only or no data).
inline constexpr LONG statusDone = 0;
inline constexpr LONG statusNotDone = 1;

struct _DTorvoRobtargetEditor : IDispatch {
    virtual HRESULT put_ReadOnly(VARIANT_BOOL readOnly) = 0;
    virtual HRESULT put_VisibleMask(LONG mask) = 0;
    virtual HRESULT put_ColumnNames(const BSTR& names) = 0;
    virtual HRESULT put_ColumnFormats(const BSTR& formats) = 0;
    virtual HRESULT put_MachineMask(LONG mask) = 0;
    virtual HRESULT get_State(LONG* state) = 0;
    virtual HRESULT Copy(LONG* status) = 0;
    virtual HRESULT Paste(LONG* status) = 0;
    virtual HRESULT Offset(LONG* status) = 0;
    virtual HRESULT Clip(LONG* status) = 0;
    virtual HRESULT SetRobtargetData(IUnknown* data, LONG* status) = 0;
    virtual HRESULT Synchronize(LONG* status) = 0;
    virtual HRESULT ModelStopped(LONG* status) = 0;
    virtual HRESULT SetValues(LONG* status) = 0;
    virtual HRESULT Print(LONG* status) = 0;

protected:
    ~_DTorvoRobtargetEditor() = default;
};
COM_INTERFACE_ID(_DTorvoRobtargetEditor, "661AE8E1-0D66-11D5-9947-000629298B65")

namespace dispid::_DTorvoRobtargetEditor {
inline constexpr DISPID ReadOnly = 1;
inline constexpr DISPID VisibleMask = 2;
inline constexpr DISPID ColumnNames = 3;
inline constexpr DISPID ColumnFormats = 4;
inline constexpr DISPID MachineMask = 5;
inline constexpr DISPID State = 6;
inline constexpr DISPID Copy = 8;
inline constexpr DISPID Paste = 9;
inline constexpr DISPID Offset = 10;
inline constexpr DISPID Clip = 11;
inline constexpr DISPID SetRobtargetData = 12;
inline constexpr DISPID Synchronize = 13;
inline constexpr DISPID ModelStopped = 14;
inline constexpr DISPID SetValues = 15;
inline constexpr DISPID Print = 16;
} // namespace dispid::_DTorvoRobtargetEditor

} // namespace TORVOROBTARGETEDITORLib
