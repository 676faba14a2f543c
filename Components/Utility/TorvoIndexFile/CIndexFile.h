#pragma once
// A controller index file (.ndx) as a table: the five header lines are skipped, every further non-empty
// line is a row. Read and written through the undoable line editor.

#include "Components/Utility/TorvoIndexFile/TorvoIndexFileInterfaces.h"

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Shared/CsvLine/CsvRowTable.h"

#include <span>

namespace torvoindexfile {

class CIndexFile : public com::ObjectRoot, public com::DispatchImpl<CIndexFile, TORVOINDEXFILELib::IIndexFile> {
public:
    // The lines ahead of the first row.
    static constexpr std::size_t headerLines = 5;

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CIndexFile>;
    static std::span<const Member> dispatchMembers();

    HRESULT Open(const BSTR& strFile) override;
    HRESULT Save(const BSTR& strFile) override;
    HRESULT New() override;
    HRESULT GetRows(LONG* nRows) override;
    HRESULT GetColumns(LONG* nColumns) override;
    HRESULT Get(LONG nColumn, LONG nRow, BSTR* strText) override;
    HRESULT Set(LONG nColumn, LONG nRow, const BSTR& strText) override;
    HRESULT FindInRow(LONG nRow, const BSTR& strText, VARIANT_BOOL bCaseSensitive, LONG* nColumn) override;
    HRESULT FindInColumn(LONG nColumn, const BSTR& strText, VARIANT_BOOL bCaseSensitive, LONG* nRow) override;

private:
    csvline::CsvRowTable<char16_t> m_table;
    BSTR m_fileName = BSTR(u"");
};

} // namespace torvoindexfile
