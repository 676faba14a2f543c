/*
 * Gives COM callers a comma-separated file as a table of cells, while a separate editor component
 * does the reading and writing. Open pulls the editor's lines into the table, trimmed and
 * unquoted; SaveAs hands the table's lines back, and each of the two creates an editor of its own.
 * The table and the file name are the state that the calls share. Cells can be set and the table
 * saved only after Open or SetSize has made it an opened table, and SetSize works only before
 * that.
 */
#include "Components/Utility/TorvoCSV/CCSV.h"

#include "Components/Text/TorvoEditor/TorvoEditorInterfaces.h"

#include "Platform/Com/InstanceCreation.h"
#include "Shared/CsvLine/ErrorBox.h"

namespace torvocsv {

using namespace TORVOCSVLib;
using TorvoEditorLib::IEditor;

namespace {

// Whatever the cause, a missing editor comes back as E_PENDING after a message, and Open and
// SaveAs pass that code on. S_OK with an empty pointer counts as missing too, since the callers
// dereference the editor unchecked.
HRESULT createEditor(com::ComPtr<IEditor>& editor)
{
    if (com::InstanceCreation::create(u"TorvoEditor.Editor", editor) == S_OK && editor)
        return S_OK;
    csvline::ErrorBox::show(CCSV::editorMissingText);
    return E_PENDING;
}

// The editor answers a file it cannot read with a failure and holds no lines: a file of no lines.
HRESULT readLines(IEditor& editor, const BSTR& file, std::vector<std::string>& lines)
{
    // The result goes unchecked, so a missing file ends as S_OK without lines, and Open turns it
    // into an empty opened table.
    editor.put_File(file);
    LONG count = 0;
    const HRESULT hr = editor.get_Lines(&count);
    if (FAILED(hr))
        return hr;
    for (LONG index = 0; index < count; ++index) {
        BSTR line;
        if (editor.get_Line(index, &line) == S_OK)
            lines.push_back(line.toAnsi());
    }
    return S_OK;
}

} // namespace

std::span<const com::InterfaceEntry> CCSV::interfaceMap()
{
    // Static, because the returned span only points at the array.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CCSV, ICSV>(),
        com::interfaceEntryVia<CCSV, IDispatch, ICSV>(),
    };
    return map;
}

// Cell is listed twice under one dispid, once for reading and once for writing. The names cover
// the input arguments only, so Column of FindInRow and Row of FindInColumn are absent.
std::span<const CCSV::Member> CCSV::dispatchMembers()
{
    namespace id = dispid::ICSV;
    static constexpr Member members[] = {
        Member::method<&CCSV::Open>(u"Open", id::Open, u"File"),
        Member::method<&CCSV::Save>(u"Save", id::Save),
        Member::method<&CCSV::SaveAs>(u"SaveAs", id::SaveAs, u"File"),
        Member::propertyGet<&CCSV::get_Rows>(u"Rows", id::Rows),
        Member::propertyGet<&CCSV::get_Columns>(u"Columns", id::Columns),
        Member::propertyGet<&CCSV::get_Cell>(u"Cell", id::Cell, u"Column,Row"),
        Member::propertyPut<&CCSV::put_Cell>(u"Cell", id::Cell, u"Column,Row"),
        Member::method<&CCSV::SetSize>(u"SetSize", id::SetSize, u"Columns,Rows"),
        Member::method<&CCSV::FindInRow>(u"FindInRow", id::FindInRow, u"Row,Text,CaseSensitive"),
        Member::method<&CCSV::FindInColumn>(u"FindInColumn", id::FindInColumn, u"Column,Text,CaseSensitive"),
    };
    return members;
}

HRESULT CCSV::Open(const BSTR& File)
{
    com::ComPtr<IEditor> editor;
    HRESULT hr = createEditor(editor);
    if (FAILED(hr))
        return hr;
    m_fileName = File.IsNull() ? BSTR(u"") : File;
    std::vector<std::string> lines;
    hr = readLines(*editor, File, lines);
    if (FAILED(hr))
        return hr;
    m_table.clear();
    // Stays false until the last row is in, so a refused row cannot leave a half-filled table that
    // counts as opened.
    m_table.setOpened(false);
    for (const std::string& text : lines) {
        const std::string line = m_table.trimmed(text);
        if (line.empty())
            continue;
        // A row of another length is refused: after "a,b" the line "c" empties the table and fails
        // the whole Open.
        if (!m_table.append(m_table.unquotedWholeLine(line))) {
            m_table.clear();
            return E_FAIL;
        }
    }
    m_table.setOpened(true);
    return S_OK;
}

HRESULT CCSV::Save()
{
    if (!m_table.isOpened() || m_fileName.IsEmpty())
        return E_FAIL;
    // Passes the member itself by reference; SaveAs first copies it into a temporary, so assigning
    // it back keeps the name.
    return SaveAs(m_fileName);
}

// Any answer of the editor's save other than S_OK is a failure.
HRESULT CCSV::SaveAs(const BSTR& File)
{
    com::ComPtr<IEditor> editor;
    HRESULT hr = createEditor(editor);
    if (FAILED(hr))
        return hr;
    // Stored before the check below, so even a refused SaveAs names the file for a later Save.
    m_fileName = File.IsNull() ? BSTR(u"") : File;
    if (!m_table.isOpened())
        return E_FAIL;
    for (const std::string& row : m_table.linesToWrite()) {
        hr = editor->AddTail(BSTR::fromAnsi(row));
        if (FAILED(hr))
            return hr;
    }
    return editor->SaveAs(m_fileName) == S_OK ? S_OK : E_FAIL;
}

HRESULT CCSV::get_Rows(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_table.rowCount();
    return S_OK;
}

HRESULT CCSV::get_Columns(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_table.columnCount();
    return S_OK;
}

HRESULT CCSV::get_Cell(LONG Column, LONG Row, BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    std::string text;
    const HRESULT hr = m_table.get(Column, Row, text);
    if (hr == S_OK)
        *pVal = BSTR::fromAnsi(text);
    return hr;
}

// An unopened table answers E_FAIL before the indexes are looked at. The column is checked here,
// against 0 to columnCount() - 1; the row is left to the table.
HRESULT CCSV::put_Cell(LONG Column, LONG Row, const BSTR& newVal)
{
    if (!m_table.isOpened())
        return E_FAIL;
    if (Column < 0 || Column >= m_table.columnCount())
        return DISP_E_BADINDEX;
    return m_table.set(Column, Row, newVal.toAnsi());
}

// Sizes a table once: a second call, or one after Open, fails and leaves the cells alone.
HRESULT CCSV::SetSize(LONG Columns, LONG Rows)
{
    if (m_table.isOpened())
        return E_FAIL;
    if (Columns < 1 || Rows < 1)
        return DISP_E_BADINDEX;
    m_table.startEmpty(Columns);
    for (LONG row = 0; row < Rows; ++row)
        m_table.appendEmptyRow();
    return S_OK;
}

HRESULT CCSV::FindInRow(LONG Row, const BSTR& Text, VARIANT_BOOL CaseSensitive, LONG* Column)
{
    if (!Column)
        return E_POINTER;
    return m_table.findInRow(Row, Text.toAnsi(), CaseSensitive != 0, *Column);
}

// Unlike FindInRow, only the value 1 compares with case: VARIANT_TRUE (-1) does not.
HRESULT CCSV::FindInColumn(LONG Column, const BSTR& Text, VARIANT_BOOL CaseSensitive, LONG* Row)
{
    if (!Row)
        return E_POINTER;
    return m_table.findInColumn(Column, Text.toAnsi(), CaseSensitive == 1, *Row);
}

} // namespace torvocsv
