#pragma once
// The contract of the undoable line editor TorvoEditorSimulator: its interface, event interface, identifiers
// and dispids. Members answer 0 for success and 1 (S_FALSE) when they did nothing; OpenFile answers 2 for a
// file it cannot read.

#include "Platform/Com/Dispatch.h"

namespace TORVOEDITORSIMULATORLib {

inline constexpr GUID LIBID_TORVOEDITORSIMULATORLib = com::guid("2CFEB3EE-F982-11D3-9795-0004AC3D4C66");
inline constexpr CLSID CLSID_TorvoEditorSimulator = com::guid("2CFEB3FD-F982-11D3-9795-0004AC3D4C66");
inline constexpr const char16_t* typeLibraryText = u"{2CFEB3EE-F982-11D3-9795-0004AC3D4C66}";
inline constexpr const char16_t* progId = u"TorvoEditorSimulator.TorvoEditorSimulator";

// Answered by OpenFile for a file that cannot be read.
inline constexpr HRESULT resultUnreadableFile = 2;

struct ITorvoEditorSimulator : IDispatch {
    // The name is [in, out] in the original; the chosen name is never passed back (read it with GetFileName).
    virtual HRESULT OpenFile(const BSTR& bstrFileName) = 0;
    virtual HRESULT Save() = 0;
    virtual HRESULT GetLine(int nLine, BSTR* pBStrLine) = 0;
    virtual HRESULT SetLine(int nLine, const BSTR& bstrLine) = 0;
    virtual HRESULT GetNumberOfLines(int* pNumOfLines) = 0;
    virtual HRESULT SaveAs(const BSTR& bstrFileName) = 0;
    virtual HRESULT Print() = 0;
    virtual HRESULT InsertLine(int nLine, const BSTR& bstrLine) = 0;
    virtual HRESULT DeleteLine(int nLine) = 0;
    virtual HRESULT IsModified(short* bIsModified) = 0;
    virtual HRESULT CanUndo(short* bCanUndo) = 0;
    virtual HRESULT AddLine(const BSTR& bstrLine) = 0;
    virtual HRESULT BeginBlockOperation() = 0;
    virtual HRESULT EndBlockOperation() = 0;
    virtual HRESULT Undo() = 0;
    virtual HRESULT Redo() = 0;
    virtual HRESULT CanRedo(short* bCanRedo) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT DeleteRedoList() = 0;
    virtual HRESULT get_ReadOnly(LONG* pVal) = 0;
    virtual HRESULT put_ReadOnly(LONG newVal) = 0;
    virtual HRESULT DeleteUndoList() = 0;
    virtual HRESULT GetFileName(BSTR* strFileName) = 0;
    virtual HRESULT SetFileName(const BSTR& strFile) = 0;

protected:
    ~ITorvoEditorSimulator() = default;
};
COM_INTERFACE_ID(ITorvoEditorSimulator, "2CFEB3FC-F982-11D3-9795-0004AC3D4C66")

namespace dispid::ITorvoEditorSimulator {
inline constexpr DISPID OpenFile = 1;
inline constexpr DISPID Save = 2;
inline constexpr DISPID GetLine = 3;
inline constexpr DISPID SetLine = 4;
inline constexpr DISPID GetNumberOfLines = 5;
inline constexpr DISPID SaveAs = 6;
inline constexpr DISPID Print = 7;
inline constexpr DISPID InsertLine = 8;
inline constexpr DISPID DeleteLine = 9;
inline constexpr DISPID IsModified = 10;
inline constexpr DISPID CanUndo = 11;
inline constexpr DISPID AddLine = 12;
inline constexpr DISPID BeginBlockOperation = 13;
inline constexpr DISPID EndBlockOperation = 14;
inline constexpr DISPID Undo = 15;
inline constexpr DISPID Redo = 16;
inline constexpr DISPID CanRedo = 17;
inline constexpr DISPID Reset = 18;
inline constexpr DISPID DeleteRedoList = 19;
inline constexpr DISPID ReadOnly = 20;
inline constexpr DISPID DeleteUndoList = 21;
inline constexpr DISPID GetFileName = 22;
inline constexpr DISPID SetFileName = 23;
} // namespace dispid::ITorvoEditorSimulator

// The event interface, a dispatch interface without arguments.
inline constexpr IID DIID__ITorvoEditorSimulatorEvents = com::guid("2CFEB3FE-F982-11D3-9795-0004AC3D4C66");
inline constexpr DISPID DISPID_UndoStateChanged = 1;
inline constexpr DISPID DISPID_ModifiedStateChanged = 2;

} // namespace TORVOEDITORSIMULATORLib
