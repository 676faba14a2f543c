#pragma once
// The contract of the CSV table server TorvoCSV: its interface, identifiers and dispids. Rows and columns
// are numbered from 0; a search without a match answers -1. Cells are held as 8-bit text in the ANSI code
// page.

#include "Platform/Com/Dispatch.h"

namespace TORVOCSVLib {

inline constexpr GUID LIBID_TorvoCSV = com::guid("FF9118B5-6D07-47F4-88E6-2EA437868FBF");
inline constexpr CLSID CLSID_CSV = com::guid("2BCC0C99-875E-497B-BC73-3184E7D4E43D");
inline constexpr const char16_t* typeLibraryText = u"{FF9118B5-6D07-47F4-88E6-2EA437868FBF}";
inline constexpr const char16_t* appIdText = u"{FF9118B5-6D07-47F4-88E6-2EA437868FBF}";
inline constexpr const char16_t* progId = u"TorvoCSV.CSV";

struct ICSV : IDispatch {
    virtual HRESULT Open(const BSTR& File) = 0;
    virtual HRESULT Save() = 0;
    virtual HRESULT SaveAs(const BSTR& File) = 0;
    virtual HRESULT get_Rows(LONG* pVal) = 0;
    virtual HRESULT get_Columns(LONG* pVal) = 0;
    virtual HRESULT get_Cell(LONG Column, LONG Row, BSTR* pVal) = 0;
    virtual HRESULT put_Cell(LONG Column, LONG Row, const BSTR& newVal) = 0;
    virtual HRESULT SetSize(LONG Columns, LONG Rows) = 0;
    virtual HRESULT FindInRow(LONG Row, const BSTR& Text, VARIANT_BOOL CaseSensitive, LONG* Column) = 0;
    virtual HRESULT FindInColumn(LONG Column, const BSTR& Text, VARIANT_BOOL CaseSensitive, LONG* Row) = 0;

protected:
    ~ICSV() = default;
};
COM_INTERFACE_ID(ICSV, "074CA542-8F02-457C-8EFF-082CA373BCBF")

namespace dispid::ICSV {
inline constexpr DISPID Open = 1;
inline constexpr DISPID Save = 2;
inline constexpr DISPID SaveAs = 3;
inline constexpr DISPID Rows = 4;
inline constexpr DISPID Columns = 5;
inline constexpr DISPID Cell = 6;
inline constexpr DISPID SetSize = 7;
inline constexpr DISPID FindInRow = 8;
inline constexpr DISPID FindInColumn = 9;
} // namespace dispid::ICSV

} // namespace TORVOCSVLib
