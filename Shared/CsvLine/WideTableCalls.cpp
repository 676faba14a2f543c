/*
 * Puts COM-style calls in front of a 16-bit row table: each query checks its output pointer before
 * it touches the table, then answers with a result code. The table and its opened state belong to
 * the caller, and nothing is kept here. Rows come in through takeRows, which leaves it to its
 * caller to mark the table opened after a success.
 */
#include "Shared/CsvLine/WideTableCalls.h"

namespace csvline {

HRESULT WideTableCalls::GetRows(const Table& table, LONG* nRows)
{
    if (!nRows)
        return E_POINTER;
    if (!table.isOpened())
        return E_PENDING;
    *nRows = table.rowCount();
    return S_OK;
}

HRESULT WideTableCalls::GetColumns(const Table& table, LONG* nColumns)
{
    if (!nColumns)
        return E_POINTER;
    if (!table.isOpened())
        return E_PENDING;
    *nColumns = table.columnCount();
    return S_OK;
}

HRESULT WideTableCalls::Get(const Table& table, LONG nColumn, LONG nRow, BSTR* strText)
{
    if (!strText)
        return E_POINTER;
    std::u16string text;
    const HRESULT hr = table.get(nColumn, nRow, text);
    // The caller's string is written only on S_OK, so a failed lookup leaves it as it was.
    if (hr == S_OK)
        *strText = BSTR(std::move(text));
    return hr;
}

HRESULT WideTableCalls::FindInRow(const Table& table, LONG nRow, const BSTR& strText, VARIANT_BOOL bCaseSensitive,
                                  LONG* nColumn)
{
    if (!nColumn)
        return E_POINTER;
    return table.findInRow(nRow, strText.text(), bCaseSensitive == 1, *nColumn);
}

HRESULT WideTableCalls::FindInColumn(const Table& table, LONG nColumn, const BSTR& strText,
                                     VARIANT_BOOL bCaseSensitive, LONG* nRow)
{
    if (!nRow)
        return E_POINTER;
    return table.findInColumn(nColumn, strText.text(), bCaseSensitive == 1, *nRow);
}

bool WideTableCalls::takeRows(Table& table, const std::vector<std::u16string>& lines, std::size_t firstLine,
                              bool trimAndUnquote)
{
    table.clear();
    for (std::size_t index = firstLine; index < lines.size(); ++index) {
        // With the flag, a line of blanks trims to nothing and is skipped; without it, the same
        // line is kept and becomes a row.
        std::u16string line = trimAndUnquote ? Table::trimmed(lines[index]) : lines[index];
        if (line.empty())
            continue;
        // Runs after the test for empty lines, so a line of just two quotes becomes an empty text
        // here and is still appended as a row.
        if (trimAndUnquote)
            line = Table::unquotedWholeLine(line);
        if (!table.append(line)) {
            // The rows already taken go as well, so a refused file never leaves its first part
            // behind.
            table.clear();
            table.setOpened(false);
            return false;
        }
    }
    return true;
}

} // namespace csvline
