#pragma once
// A comma-separated file as a table of rows, read and written through the undoable line editor.

#include "Components/Utility/Sepscan/SepscanInterfaces.h"

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Shared/CsvLine/CsvRowTable.h"

#include <span>
#include <string>
#include <vector>

namespace sepscan {

class CSepscan : public com::ObjectRoot, public com::DispatchImpl<CSepscan, SEPSCANLib::ISepscan> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CSepscan>;
    static std::span<const Member> dispatchMembers();

    HRESULT GetRows(LONG* nRows) override;
    HRESULT GetColumns(LONG* nColumns) override;
    HRESULT Get(LONG nColumn, LONG nRow, BSTR* strText) override;
    HRESULT GetFileName(BSTR* strFileName) override;
    HRESULT Open(const BSTR& strFileName) override;
    HRESULT Save() override;
    HRESULT SaveAs(const BSTR& strFileName) override;
    HRESULT SetSize(LONG nColumns, LONG nRows) override;
    HRESULT Set(LONG nColumn, LONG nRow, const BSTR& strText) override;
    HRESULT AddRow() override;
    HRESULT FindInRow(LONG nRow, const BSTR& strText, VARIANT_BOOL bCaseSensitive, LONG* nColumn) override;
    HRESULT FindInColumn(LONG nColumn, const BSTR& strText, VARIANT_BOOL bCaseSensitive, LONG* nRow) override;

private:
    // The lines the table was read from while no cell has changed, written back as they were; after a change
    // the rows, ending with a line break when the file read did.
    std::vector<std::u16string> linesToSave() const;

    csvline::CsvRowTable<char16_t> m_table;
    BSTR m_fileName = BSTR(u"");
    std::vector<std::u16string> m_linesRead;
    bool m_bChanged = false;
};

} // namespace sepscan
