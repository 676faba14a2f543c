/*
 * Declares the COM contract between the brush editor control and its containers. A caller creates
 * the control by class id or program id, then calls it through the dual-style interface, either by
 * slot or by dispid through IDispatch. Commands report on two levels: the HRESULT tells whether
 * the call itself worked, and the LONG behind pResult carries the command's own outcome. News
 * travels back through a separate event interface, whose handlers get no arguments and so have to
 * ask the control for its state.
 */
#pragma once
// The contract of the brush editor control TorvoBrushEditor: its dispatch interface (results 0 done, 1 refused
// or failed), its events, identifiers and dispids.

#include "Platform/Com/Dispatch.h"

namespace TORVOBRUSHEDITORLib {

// These identifiers are stored in the registry and in containers that embed the control, so a
// changed value cuts off whatever was registered or saved with the old one.
inline constexpr GUID LIBID_TORVOBRUSHEDITORLib = com::guid("B8354FD6-78CC-11D4-8D4E-000629A9D78C");
inline constexpr CLSID CLSID_TorvoBrushEditor = com::guid("B8354FBE-78CC-11D4-8D4E-000629A9D78C");
inline constexpr CLSID CLSID_TorvoBrushEditorPropPage = com::guid("B8354FD9-78CC-11D4-8D4E-000629A9D78C");
// The program ids with the version suffix; the class table of the library names the same classes
// without the trailing .1.
inline constexpr const char16_t* progId = u"TORVOBRUSHEDITOR.TorvoBrushEditorCtrl.1";
inline constexpr const char16_t* propertyPageProgId = u"TORVOBRUSHEDITOR.TorvoBrushEditorPropPage.1";

// The results of the commands.
inline constexpr LONG resultDone = 0;
inline constexpr LONG resultRefused = 1;

// The order of the methods fixes their slots in the virtual table, so a method moved or inserted
// breaks callers already compiled against the interface.
struct _DTorvoBrushEditor : IDispatch {
    virtual HRESULT get_strBrushHeadings(BSTR* pHeadings) = 0;
    virtual HRESULT put_strBrushHeadings(const BSTR& strHeadings) = 0;
    virtual HRESULT Open(const BSTR& strFileName, LONG* pResult) = 0;
    virtual HRESULT Save(LONG* pResult) = 0;
    virtual HRESULT SaveAs(const BSTR& strFileName, LONG* pResult) = 0;
    virtual HRESULT ConfigureBrushtable(LONG* pResult) = 0;
    virtual HRESULT CanUndo(LONG* pResult) = 0;
    virtual HRESULT CanRedo(LONG* pResult) = 0;
    virtual HRESULT Undo(LONG* pResult) = 0;
    virtual HRESULT Redo(LONG* pResult) = 0;
    virtual HRESULT OffsetSelection(LONG* pResult) = 0;
    virtual HRESULT Copy(LONG* pResult) = 0;
    virtual HRESULT Paste(LONG* pResult) = 0;
    virtual HRESULT Cut(LONG* pResult) = 0;
    virtual HRESULT IsModified(LONG* pResult) = 0;
    virtual HRESULT SetReadOnly(SHORT bReadOnly) = 0;
    virtual HRESULT GetReadOnly(SHORT* pReadOnly) = 0;
    virtual HRESULT EditBrushValues(SHORT nBrush, SHORT nApplicator) = 0;
    virtual HRESULT GetBrushValues(SHORT nBrush, SHORT nApplicator, BSTR* pValues) = 0;
    virtual HRESULT SetActiveBrushTable(const BSTR& strBrushTable, LONG* pResult) = 0;
    virtual HRESULT GetFileName(BSTR* pFileName) = 0;
    virtual HRESULT Enable(LONG* pResult) = 0;
    virtual HRESULT Disable(LONG* pResult) = 0;
    virtual HRESULT IsEnabled(SHORT* pEnabled) = 0;
    virtual HRESULT Print(LONG* pResult) = 0;
    virtual HRESULT SelectAll() = 0;
    virtual HRESULT GetBrushTables(BSTR* pTables) = 0;
    virtual HRESULT AboutBox() = 0;
    virtual HRESULT New() = 0;

protected:
    // Protected and not virtual: an object is not deleted through this interface, its lifetime
    // follows AddRef and Release.
    ~_DTorvoBrushEditor() = default;
};
COM_INTERFACE_ID(_DTorvoBrushEditor, "B8354FD7-78CC-11D4-8D4E-000629A9D78C")

namespace dispid::_DTorvoBrushEditor {
// Late-bound callers may keep these numbers, so a number must not be reused for another member.
// The getter and the setter of the headings share number 1, as one property.
inline constexpr DISPID strBrushHeadings = 1;
inline constexpr DISPID Open = 2;
inline constexpr DISPID Save = 3;
inline constexpr DISPID SaveAs = 4;
inline constexpr DISPID ConfigureBrushtable = 5;
inline constexpr DISPID CanUndo = 6;
inline constexpr DISPID CanRedo = 7;
inline constexpr DISPID Undo = 8;
inline constexpr DISPID Redo = 9;
inline constexpr DISPID OffsetSelection = 10;
inline constexpr DISPID Copy = 11;
inline constexpr DISPID Paste = 12;
inline constexpr DISPID Cut = 13;
inline constexpr DISPID IsModified = 14;
inline constexpr DISPID SetReadOnly = 15;
inline constexpr DISPID GetReadOnly = 16;
inline constexpr DISPID EditBrushValues = 17;
inline constexpr DISPID GetBrushValues = 18;
inline constexpr DISPID SetActiveBrushTable = 19;
inline constexpr DISPID GetFileName = 20;
inline constexpr DISPID Enable = 21;
inline constexpr DISPID Disable = 22;
inline constexpr DISPID IsEnabled = 23;
inline constexpr DISPID Print = 24;
inline constexpr DISPID SelectAll = 25;
inline constexpr DISPID GetBrushTables = 26;
inline constexpr DISPID New = 27;
// The stock identifier of the about box.
inline constexpr DISPID AboutBox = -552;
} // namespace dispid::_DTorvoBrushEditor

// The event interface, a dispatch interface without arguments.
inline constexpr IID DIID__DTorvoBrushEditorEvents = com::guid("B8354FD8-78CC-11D4-8D4E-000629A9D78C");
// Events have a number space of their own: 1 and 2 also name members of the dispatch interface,
// without a clash, because the interface ids differ.
inline constexpr DISPID DISPID_UndoStateChanged = 1;
inline constexpr DISPID DISPID_ModifiedStateChanged = 2;

} // namespace TORVOBRUSHEDITORLib
