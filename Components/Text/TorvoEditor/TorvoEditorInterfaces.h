#pragma once
// The contract of the line-array editor server TorvoEditor: the editor interface, its event interface and
// the identifiers.

#include "Platform/Com/Dispatch.h"

namespace TorvoEditorLib {

inline constexpr GUID LIBID_TorvoEditor = com::guid("1869D6A1-8EE9-4508-9654-09CEC7C7A899");
inline constexpr char16_t typeLibraryText[] = u"{1869D6A1-8EE9-4508-9654-09CEC7C7A899}";
inline constexpr CLSID CLSID_Editor = com::guid("70C9F1C0-F822-43BF-ACDD-2D5EB2791B5D");

// Win32 ERROR_INVALID_INDEX, returned as it is (a success-class value) for a line number past the end.
inline constexpr HRESULT invalidIndex = 1413;

struct IEditor : IDispatch {
    virtual HRESULT get_File(BSTR* pVal) = 0;
    virtual HRESULT put_File(const BSTR& newVal) = 0;
    virtual HRESULT Save() = 0;
    virtual HRESULT SaveAs(const BSTR& File) = 0;
    virtual HRESULT get_Lines(LONG* pVal) = 0;
    virtual HRESULT get_Line(LONG nLine, BSTR* pVal) = 0;
    virtual HRESULT put_Line(LONG nLine, const BSTR& newVal) = 0;
    virtual HRESULT AddTail(const BSTR& Line) = 0;
    virtual HRESULT AddHead(const BSTR& Line) = 0;
    virtual HRESULT Delete(LONG Line) = 0;
    virtual HRESULT InsertBefore(LONG nLine, const BSTR& Text) = 0;
    virtual HRESULT InsertAfter(LONG nLine, const BSTR& Text) = 0;
    virtual HRESULT Reset() = 0;

protected:
    ~IEditor() = default;
};
COM_INTERFACE_ID(IEditor, "5F35A3A4-F1F0-408E-A8D2-11DF2F5FB1EB")

// The event interface, a dispatch interface.
inline constexpr IID IID__IEditorEvents = com::guid("A1FC7E78-17F6-4711-BC5B-BDF2424BCA09");

namespace dispid {
namespace IEditor {
inline constexpr DISPID File = 1, Save = 2, SaveAs = 3, Lines = 4, Line = 5, AddTail = 6, AddHead = 7, Delete = 8,
                        InsertBefore = 9, InsertAfter = 10, Reset = 11;
}
namespace IEditorEvents {
// LineChanged(Line, Text), LinesDeleted(nLine, nCount), LinesInserted(nLine, nCount).
inline constexpr DISPID LineChanged = 1, LinesDeleted = 2, LinesInserted = 3;
}
} // namespace dispid

} // namespace TorvoEditorLib
