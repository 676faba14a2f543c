#pragma once
// A comma-separated file as a table of 8-bit rows, read and written through the line-array editor.

#include "Components/Utility/TorvoCSV/TorvoCSVInterfaces.h"

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Shared/CsvLine/CsvRowTable.h"

#include <span>

namespace torvocsv {

class CCSV : public com::ObjectRoot, public com::DispatchImpl<CCSV, TORVOCSVLib::ICSV> {
public:
    static constexpr const char* editorMissingText = "TorvoEditor.dll or one of it's components not installed properly!";

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CCSV>;
    static std::span<const Member> dispatchMembers();

    HRESULT Open(const BSTR& File) override;
    HRESULT Save() override;
    HRESULT SaveAs(const BSTR& File) override;
    HRESULT get_Rows(LONG* pVal) override;
    HRESULT get_Columns(LONG* pVal) override;
    HRESULT get_Cell(LONG Column, LONG Row, BSTR* pVal) override;
    HRESULT put_Cell(LONG Column, LONG Row, const BSTR& newVal) override;
    HRESULT SetSize(LONG Columns, LONG Rows) override;
    HRESULT FindInRow(LONG Row, const BSTR& Text, VARIANT_BOOL CaseSensitive, LONG* Column) override;
    HRESULT FindInColumn(LONG Column, const BSTR& Text, VARIANT_BOOL CaseSensitive, LONG* Row) override;

private:
    csvline::CsvRowTable<char> m_table;
    // Kept as given, not in 8 bits, so that a name the code page cannot spell still reaches the editor.
    BSTR m_fileName = BSTR(u"");
};

} // namespace torvocsv
