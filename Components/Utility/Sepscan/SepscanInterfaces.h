/*
 * Fixes what clients and the server have to agree on: the identifiers under which the class is
 * registered, the order of the methods and their dispatch numbers. Each method returns an HRESULT
 * and hands any answer back through its last parameter. CSepscan implements the interface and
 * pairs each number with the method of the same name.
 */
#pragma once
// The contract of the CSV parser server Sepscan: its interface, identifiers and dispids. Rows and columns
// are numbered from 0; a search without a match answers -1.

#include "Platform/Com/Dispatch.h"

namespace SEPSCANLib {

inline constexpr GUID LIBID_SEPSCANLib = com::guid("7D5E4741-1DEB-4933-BA41-8C7B214F2403");
inline constexpr CLSID CLSID_Sepscan = com::guid("36AEA7F4-D278-4703-BC5C-15DBE08E1334");
// The same identifier as LIBID_SEPSCANLib, as text in braces; the two have to stay equal.
inline constexpr const char16_t* typeLibraryText = u"{7D5E4741-1DEB-4933-BA41-8C7B214F2403}";
inline constexpr const char16_t* progId = u"Sepscan.Sepscan";

// Compiled clients call by position in the table of virtual functions, so moving or inserting a
// method would send their calls to the wrong one.
struct ISepscan : IDispatch {
    virtual HRESULT GetRows(LONG* nRows) = 0;
    virtual HRESULT GetColumns(LONG* nColumns) = 0;
    virtual HRESULT Get(LONG nColumn, LONG nRow, BSTR* strText) = 0;
    virtual HRESULT GetFileName(BSTR* strFileName) = 0;
    virtual HRESULT Open(const BSTR& strFileName) = 0;
    virtual HRESULT Save() = 0;
    virtual HRESULT SaveAs(const BSTR& strFileName) = 0;
    virtual HRESULT SetSize(LONG nColumns, LONG nRows) = 0;
    virtual HRESULT Set(LONG nColumn, LONG nRow, const BSTR& strText) = 0;
    virtual HRESULT AddRow() = 0;
    virtual HRESULT FindInRow(LONG nRow, const BSTR& strText, VARIANT_BOOL bCaseSensitive, LONG* nColumn) = 0;
    virtual HRESULT FindInColumn(LONG nColumn, const BSTR& strText, VARIANT_BOOL bCaseSensitive, LONG* nRow) = 0;

protected:
    // Protected, so that nobody can delete an object through the interface; its life ends through
    // Release.
    ~ISepscan() = default;
};
COM_INTERFACE_ID(ISepscan, "63CB20FE-E2C9-4F11-BFCC-301B75ED818C")

namespace dispid::ISepscan {
// Clients that bind late may keep these numbers, so an assigned one should not be changed or used
// again.
inline constexpr DISPID GetRows = 1;
inline constexpr DISPID GetColumns = 2;
inline constexpr DISPID Get = 3;
inline constexpr DISPID GetFileName = 4;
inline constexpr DISPID Open = 5;
inline constexpr DISPID Save = 6;
inline constexpr DISPID SaveAs = 7;
inline constexpr DISPID SetSize = 8;
inline constexpr DISPID Set = 9;
inline constexpr DISPID AddRow = 10;
inline constexpr DISPID FindInRow = 11;
inline constexpr DISPID FindInColumn = 12;
} // namespace dispid::ISepscan

} // namespace SEPSCANLib
