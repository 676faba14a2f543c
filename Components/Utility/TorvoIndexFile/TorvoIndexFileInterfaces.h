#pragma once
// The contract of the index file server TorvoIndexFile: its interface, identifiers and dispids. The first
// five lines of an index file are its header; rows and columns are numbered from 0 after it.

#include "Platform/Com/Dispatch.h"

namespace TORVOINDEXFILELib {

inline constexpr GUID LIBID_TORVOINDEXFILELib = com::guid("4E807210-2EF2-4BF3-B8C9-692C7AC7F740");
inline constexpr CLSID CLSID_IndexFile = com::guid("E850460A-F098-48D3-B020-2AA7C498F69B");
inline constexpr const char16_t* typeLibraryText = u"{4E807210-2EF2-4BF3-B8C9-692C7AC7F740}";
inline constexpr const char16_t* progId = u"TorvoIndexFile.IndexFile";

struct IIndexFile : IDispatch {
    virtual HRESULT Open(const BSTR& strFile) = 0;
    virtual HRESULT Save(const BSTR& strFile) = 0;
    virtual HRESULT New() = 0;
    virtual HRESULT GetRows(LONG* nRows) = 0;
    virtual HRESULT GetColumns(LONG* nColumns) = 0;
    virtual HRESULT Get(LONG nColumn, LONG nRow, BSTR* strText) = 0;
    virtual HRESULT Set(LONG nColumn, LONG nRow, const BSTR& strText) = 0;
    virtual HRESULT FindInRow(LONG nRow, const BSTR& strText, VARIANT_BOOL bCaseSensitive, LONG* nColumn) = 0;
    virtual HRESULT FindInColumn(LONG nColumn, const BSTR& strText, VARIANT_BOOL bCaseSensitive, LONG* nRow) = 0;

protected:
    ~IIndexFile() = default;
};
COM_INTERFACE_ID(IIndexFile, "A8E54FA3-175F-4FD0-96B8-BCC48C424FEC")

namespace dispid::IIndexFile {
inline constexpr DISPID Open = 1;
inline constexpr DISPID Save = 2;
inline constexpr DISPID New = 3;
inline constexpr DISPID GetRows = 4;
inline constexpr DISPID GetColumns = 5;
inline constexpr DISPID Get = 6;
inline constexpr DISPID Set = 7;
inline constexpr DISPID FindInRow = 8;
inline constexpr DISPID FindInColumn = 9;
} // namespace dispid::IIndexFile

} // namespace TORVOINDEXFILELib
