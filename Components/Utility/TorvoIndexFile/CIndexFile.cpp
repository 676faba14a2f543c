/*
 * Offers the rows of an index file to COM callers as a table of UTF-16 cells. Open reads the
 * lines, drops the header and fills the table, which the count, cell and search calls then reach
 * through shared helpers. Save needs an opened table and writes its rows below a blank header. New
 * and Set answer S_OK and leave the table as it is.
 */
#include "Components/Utility/TorvoIndexFile/CIndexFile.h"

#include "Shared/CsvLine/SimulatorLineFile.h"
#include "Shared/CsvLine/WideTableCalls.h"

namespace torvoindexfile {

using namespace TORVOINDEXFILELib;
using csvline::SimulatorLineFile;
using csvline::WideTableCalls;

std::span<const com::InterfaceEntry> CIndexFile::interfaceMap()
{
    // Static, because the caller gets a span that points at this array.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CIndexFile, IIndexFile>(),
        com::interfaceEntryVia<CIndexFile, IDispatch, IIndexFile>(),
    };
    return map;
}

std::span<const CIndexFile::Member> CIndexFile::dispatchMembers()
{
    namespace id = dispid::IIndexFile;
    static constexpr Member members[] = {
        Member::method<&CIndexFile::Open>(u"Open", id::Open, u"strFile"),
        Member::method<&CIndexFile::Save>(u"Save", id::Save, u"strFile"),
        Member::method<&CIndexFile::New>(u"New", id::New),
        Member::method<&CIndexFile::GetRows>(u"GetRows", id::GetRows),
        Member::method<&CIndexFile::GetColumns>(u"GetColumns", id::GetColumns),
        Member::method<&CIndexFile::Get>(u"Get", id::Get, u"nColumn,nRow"),
        Member::method<&CIndexFile::Set>(u"Set", id::Set, u"nColumn,nRow,strText"),
        Member::method<&CIndexFile::FindInRow>(u"FindInRow", id::FindInRow, u"nRow,strText,bCaseSensitive"),
        Member::method<&CIndexFile::FindInColumn>(u"FindInColumn", id::FindInColumn,
                                                  u"nColumn,strText,bCaseSensitive"),
    };
    return members;
}

HRESULT CIndexFile::Open(const BSTR& strFile)
{
    std::vector<std::u16string> lines;
    const HRESULT hr = SimulatorLineFile::read(strFile, lines);
    if (FAILED(hr))
        return hr;
    // Cleared only once the read has succeeded, so a failed read keeps the rows of the file
    // before; from here on they are gone.
    m_table.clear();
    // S_FALSE passes FAILED() as a success, so callers must compare with S_OK to notice a file
    // that is too short. Four lines end here; exactly five give an opened table without rows.
    if (lines.size() < headerLines)
        return S_FALSE;
    // Starts at index 5, the first line after the header. One refused row, such as one with
    // another number of cells, fails the whole Open.
    if (!WideTableCalls::takeRows(m_table, lines, headerLines, false))
        return E_FAIL;
    m_table.setOpened(true);
    m_fileName = strFile.IsNull() ? BSTR(u"") : strFile;
    return S_OK;
}

// The header read is not kept: five empty lines stand in for it, so that the file opens again with the
// same rows.
HRESULT CIndexFile::Save(const BSTR& strFile)
{
    // Checked before the write, so a refused call does not touch the target file.
    if (!m_table.isOpened())
        return E_FAIL;
    std::vector<std::u16string> lines(headerLines);
    // The rows are whole lines, not split cells, so quotes go back as they were read: 1,"A,1"
    // keeps its form.
    lines.insert(lines.end(), m_table.rows().begin(), m_table.rows().end());
    const HRESULT hr = SimulatorLineFile::write(strFile, lines);
    if (FAILED(hr))
        return hr;
    m_fileName = strFile.IsNull() ? BSTR(u"") : strFile;
    return S_OK;
}

// Does not empty the table; rows read earlier stay readable.
HRESULT CIndexFile::New()
{
    return S_OK;
}

HRESULT CIndexFile::GetRows(LONG* nRows)
{
    return WideTableCalls::GetRows(m_table, nRows);
}

HRESULT CIndexFile::GetColumns(LONG* nColumns)
{
    return WideTableCalls::GetColumns(m_table, nColumns);
}

HRESULT CIndexFile::Get(LONG nColumn, LONG nRow, BSTR* strText)
{
    return WideTableCalls::Get(m_table, nColumn, nRow, strText);
}

// No caller changes index files; cells stay as read.
HRESULT CIndexFile::Set(LONG nColumn, LONG nRow, const BSTR& strText)
{
    return S_OK;
}

HRESULT CIndexFile::FindInRow(LONG nRow, const BSTR& strText, VARIANT_BOOL bCaseSensitive, LONG* nColumn)
{
    // The flag goes on as it came, so WideTableCalls decides which values compare with case.
    return WideTableCalls::FindInRow(m_table, nRow, strText, bCaseSensitive, nColumn);
}

HRESULT CIndexFile::FindInColumn(LONG nColumn, const BSTR& strText, VARIANT_BOOL bCaseSensitive, LONG* nRow)
{
    return WideTableCalls::FindInColumn(m_table, nColumn, strText, bCaseSensitive, nRow);
}

} // namespace torvoindexfile
