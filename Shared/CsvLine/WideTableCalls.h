#pragma once
// The members that the CSV parser and the index file server answer alike, over their 16-bit table: counts
// (E_PENDING before the table is opened), cells and searches (case-sensitive only for the flag value 1).

#include "Shared/CsvLine/CsvRowTable.h"

#include "Platform/Com/Bstr.h"
#include "Platform/Com/ComTypes.h"

namespace csvline {

class WideTableCalls {
public:
    using Table = CsvRowTable<char16_t>;

    static HRESULT GetRows(const Table& table, LONG* nRows);
    static HRESULT GetColumns(const Table& table, LONG* nColumns);
    static HRESULT Get(const Table& table, LONG nColumn, LONG nRow, BSTR* strText);
    static HRESULT FindInRow(const Table& table, LONG nRow, const BSTR& strText, VARIANT_BOOL bCaseSensitive,
                             LONG* nColumn);
    static HRESULT FindInColumn(const Table& table, LONG nColumn, const BSTR& strText, VARIANT_BOOL bCaseSensitive,
                                LONG* nRow);
    // Takes the file's lines from index firstLine on: each line trimmed or not, blank lines skipped, and
    // optionally a line of one quoted field unquoted. False, with the table emptied and not opened, for a
    // row of another length.
    static bool takeRows(Table& table, const std::vector<std::u16string>& lines, std::size_t firstLine,
                         bool trimAndUnquote);
};

} // namespace csvline
