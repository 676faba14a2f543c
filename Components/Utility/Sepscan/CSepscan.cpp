/*
 * Keeps a comma-separated file in memory as a table that COM clients can read, change, search and
 * save. Open reads lines through the line editor and fills m_table; SetSize starts a new table
 * instead. Set and AddRow mark the table as changed, and that flag decides whether a save writes
 * the remembered lines or rebuilds them from the cells. Reads and searches go straight to
 * WideTableCalls. Name, remembered lines and flag are updated together, and only after a read or
 * write has succeeded.
 */
#include "Components/Utility/Sepscan/CSepscan.h"

#include "Shared/CsvLine/ErrorBox.h"
#include "Shared/CsvLine/SimulatorLineFile.h"
#include "Shared/CsvLine/WideTableCalls.h"

namespace sepscan {

using namespace SEPSCANLib;
using csvline::SimulatorLineFile;
using csvline::WideTableCalls;

std::span<const com::InterfaceEntry> CSepscan::interfaceMap()
{
    // Static because the returned span only points at the entries. IDispatch is reached by way of
    // ISepscan, which derives from it.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CSepscan, ISepscan>(),
        com::interfaceEntryVia<CSepscan, IDispatch, ISepscan>(),
    };
    return map;
}

std::span<const CSepscan::Member> CSepscan::dispatchMembers()
{
    namespace id = dispid::ISepscan;
    // The parameter names stand in the order of the method's arguments. The trailing output
    // pointer is left out: Get lists nColumn and nRow but not strText.
    static constexpr Member members[] = {
        Member::method<&CSepscan::GetRows>(u"GetRows", id::GetRows),
        Member::method<&CSepscan::GetColumns>(u"GetColumns", id::GetColumns),
        Member::method<&CSepscan::Get>(u"Get", id::Get, u"nColumn,nRow"),
        Member::method<&CSepscan::GetFileName>(u"GetFileName", id::GetFileName),
        Member::method<&CSepscan::Open>(u"Open", id::Open, u"strFileName"),
        Member::method<&CSepscan::Save>(u"Save", id::Save),
        Member::method<&CSepscan::SaveAs>(u"SaveAs", id::SaveAs, u"strFileName"),
        Member::method<&CSepscan::SetSize>(u"SetSize", id::SetSize, u"nColumns,nRows"),
        Member::method<&CSepscan::Set>(u"Set", id::Set, u"nColumn,nRow,strText"),
        Member::method<&CSepscan::AddRow>(u"AddRow", id::AddRow),
        Member::method<&CSepscan::FindInRow>(u"FindInRow", id::FindInRow, u"nRow,strText,bCaseSensitive"),
        Member::method<&CSepscan::FindInColumn>(u"FindInColumn", id::FindInColumn,
                                                u"nColumn,strText,bCaseSensitive"),
    };
    return members;
}

HRESULT CSepscan::GetRows(LONG* nRows)
{
    return WideTableCalls::GetRows(m_table, nRows);
}

HRESULT CSepscan::GetColumns(LONG* nColumns)
{
    return WideTableCalls::GetColumns(m_table, nColumns);
}

HRESULT CSepscan::Get(LONG nColumn, LONG nRow, BSTR* strText)
{
    return WideTableCalls::Get(m_table, nColumn, nRow, strText);
}

HRESULT CSepscan::GetFileName(BSTR* strFileName)
{
    if (!strFileName)
        return E_POINTER;
    if (!m_table.isOpened())
        return E_FAIL;
    *strFileName = m_fileName;
    return S_OK;
}

HRESULT CSepscan::Open(const BSTR& strFileName)
{
    std::vector<std::u16string> lines;
    const HRESULT hr = SimulatorLineFile::read(strFileName, lines);
    // Checked ahead of the other failures because this one is also shown to the user in a message
    // box; the caller gets a plain E_FAIL.
    if (hr == SimulatorLineFile::editorMissing) {
        csvline::ErrorBox::show(SimulatorLineFile::editorMissingText);
        return E_FAIL;
    }
    if (FAILED(hr))
        return hr;
    if (!WideTableCalls::takeRows(m_table, lines, 0, true))
        return E_FAIL;
    // From here on nothing can fail. A row of the wrong length has already returned above, with
    // the name, the remembered lines and the flag as they were.
    m_table.setOpened(true);
    m_fileName = strFileName.IsNull() ? BSTR(u"") : strFileName;
    m_linesRead = std::move(lines);
    m_bChanged = false;
    return S_OK;
}

HRESULT CSepscan::Save()
{
    // A table started with SetSize has no name until SaveAs gives it one, so Save fails for it.
    if (!m_table.isOpened() || m_fileName.IsEmpty())
        return E_FAIL;
    // Passes m_fileName by reference to a method that assigns m_fileName. That works because the
    // conditional expression there makes a copy first.
    return SaveAs(m_fileName);
}

HRESULT CSepscan::SaveAs(const BSTR& strFileName)
{
    if (!m_table.isOpened())
        return E_FAIL;
    std::vector<std::u16string> lines = linesToSave();
    const HRESULT hr = SimulatorLineFile::write(strFileName, lines);
    if (FAILED(hr))
        return hr;
    m_fileName = strFileName.IsNull() ? BSTR(u"") : strFileName;
    // What was just written becomes the new unchanged state, so another save without an edit
    // writes the same lines again.
    m_linesRead = std::move(lines);
    m_bChanged = false;
    return S_OK;
}

std::vector<std::u16string> CSepscan::linesToSave() const
{
    if (!m_bChanged)
        return m_linesRead;
    // A file "a,b" with a final line break was read as two lines, "a,b" and an empty one. The rows
    // know nothing of that last line, so it is added again below.
    std::vector<std::u16string> lines = m_table.linesToWrite();
    // The line editor reads a final line break as an empty last line.
    if (m_linesRead.size() > 1 && m_linesRead.back().empty())
        lines.emplace_back();
    return lines;
}

HRESULT CSepscan::SetSize(LONG nColumns, LONG nRows)
{
    if (m_table.isOpened())
        return E_FAIL;
    // A new table starts without rows, which come one by one through AddRow; it needs at least one
    // column.
    if (nColumns < 1 || nRows != 0)
        return DISP_E_BADINDEX;
    m_table.startEmpty(nColumns);
    m_linesRead.clear();
    // Without this flag linesToSave would return the list just cleared, and the rows added later
    // would not be written.
    m_bChanged = true;
    return S_OK;
}

HRESULT CSepscan::Set(LONG nColumn, LONG nRow, const BSTR& strText)
{
    const HRESULT hr = m_table.set(nColumn, nRow, strText.text());
    // A refused Set leaves the flag alone, so the next save still writes the lines as read.
    // Setting a cell to the text it already has does count as a change.
    if (SUCCEEDED(hr))
        m_bChanged = true;
    return hr;
}

HRESULT CSepscan::AddRow()
{
    if (!m_table.isOpened())
        return E_FAIL;
    m_table.appendEmptyRow();
    m_bChanged = true;
    return S_OK;
}

HRESULT CSepscan::FindInRow(LONG nRow, const BSTR& strText, VARIANT_BOOL bCaseSensitive, LONG* nColumn)
{
    return WideTableCalls::FindInRow(m_table, nRow, strText, bCaseSensitive, nColumn);
}

HRESULT CSepscan::FindInColumn(LONG nColumn, const BSTR& strText, VARIANT_BOOL bCaseSensitive, LONG* nRow)
{
    return WideTableCalls::FindInColumn(m_table, nColumn, strText, bCaseSensitive, nRow);
}

} // namespace sepscan
