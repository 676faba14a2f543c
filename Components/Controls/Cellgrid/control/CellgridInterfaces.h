#pragma once
// The contract of the grid edit control Cellgrid: a host hands it a program line holding a nested array, the
// user edits the array as a table, and the host reads the line back with the array rewritten. Results are
// short status codes (0 success, -1 failure); no failure crosses as an HRESULT.

#include "Platform/Com/Dispatch.h"

namespace CELLGRIDLib {

inline constexpr GUID LIBID_CELLGRIDLib = com::guid("6913749B-2EB4-11D3-9875-00609754DB0B");
inline constexpr const char16_t* typeLibraryText = u"{6913749B-2EB4-11D3-9875-00609754DB0B}";
inline constexpr CLSID CLSID_Cellgrid = com::guid("69137483-2EB4-11D3-9875-00609754DB0B");
inline constexpr CLSID CLSID_CellgridPropPage = com::guid("6913749E-2EB4-11D3-9875-00609754DB0B");
inline constexpr const char16_t* progId = u"CELLGRID.CellgridCtrl.1";
inline constexpr const char16_t* propertyPageProgId = u"CELLGRID.CellgridPropPage.1";

inline constexpr SHORT resultDone = 0;
inline constexpr SHORT resultFailed = -1;

struct _DCellgrid : IDispatch {
    virtual HRESULT SetLineString(const BSTR& strData, SHORT* pResult) = 0;
    virtual HRESULT GetLineString(BSTR* pLine) = 0;
    virtual HRESULT OffsetSelection(double dOffset, VARIANT_BOOL bOffsetInPercentage) = 0;
    virtual HRESULT UndoEdit() = 0;
    virtual HRESULT RedoEdit() = 0;
    virtual HRESULT CanUndo(VARIANT_BOOL* pResult) = 0;
    virtual HRESULT CanRedo(VARIANT_BOOL* pResult) = 0;
    virtual HRESULT LoadDataFromFile(const BSTR& strFile, SHORT* pResult) = 0;
    virtual HRESULT SaveDataToFile(SHORT* pResult) = 0;
    virtual HRESULT SetHeadings(const BSTR& strHeadings, SHORT* pResult) = 0;
    virtual HRESULT get_strHeadings(BSTR* pHeadings) = 0;
    virtual HRESULT put_strHeadings(const BSTR& strHeadings) = 0;
    virtual HRESULT AboutBox() = 0;

protected:
    ~_DCellgrid() = default;
};
COM_INTERFACE_ID(_DCellgrid, "6913749C-2EB4-11D3-9875-00609754DB0B")

namespace dispid::_DCellgrid {
inline constexpr DISPID SetLineString = 1;
inline constexpr DISPID GetLineString = 2;
inline constexpr DISPID OffsetSelection = 3;
inline constexpr DISPID UndoEdit = 4;
inline constexpr DISPID RedoEdit = 5;
inline constexpr DISPID CanUndo = 6;
inline constexpr DISPID CanRedo = 7;
inline constexpr DISPID LoadDataFromFile = 8;
inline constexpr DISPID SaveDataToFile = 9;
inline constexpr DISPID SetHeadings = 10;
inline constexpr DISPID strHeadings = 11;
// The stock identifier of the about box.
inline constexpr DISPID AboutBox = -552;
} // namespace dispid::_DCellgrid

// The property page's side of the stock property-page protocol: the host hands it the control it edits.
struct ICellgridPropPage : IUnknown {
    // E_NOINTERFACE when no object is a grid control.
    virtual HRESULT SetObjects(ULONG count, IUnknown* const* objects) = 0;

protected:
    ~ICellgridPropPage() = default;
};
COM_INTERFACE_ID(ICellgridPropPage, "12C3CA23-36FC-46C9-9C7C-EE968ECF42E5")

inline constexpr IID DIID__DCellgridEvents = com::guid("6913749D-2EB4-11D3-9875-00609754DB0B");
namespace dispid::_DCellgridEvents {
inline constexpr DISPID UndoStateChanged = 1;
} // namespace dispid::_DCellgridEvents

} // namespace CELLGRIDLib
