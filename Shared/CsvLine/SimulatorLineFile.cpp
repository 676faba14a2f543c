/*
 * Moves the lines of a table file in and out of memory through a line editor object made anew for
 * each call. Reading opens the file in the editor and copies its lines out by index; writing adds
 * the lines to an empty editor and saves it under the file name. Both stop at the first step that
 * fails.
 */
#include "Shared/CsvLine/SimulatorLineFile.h"

#include "Components/Text/TorvoEditorSimulator/TorvoEditorSimulatorInterfaces.h"

#include "Platform/Com/InstanceCreation.h"

namespace csvline {

namespace {

using TORVOEDITORSIMULATORLib::ITorvoEditorSimulator;

HRESULT createEditor(com::ComPtr<ITorvoEditorSimulator>& editor)
{
    const HRESULT hr = com::InstanceCreation::create(TORVOEDITORSIMULATORLib::progId, editor);
    // A success code other than S_OK, or S_OK with a null pointer, also counts as missing, so
    // callers may use the editor after a FAILED check alone.
    return hr == S_OK && editor ? S_OK : SimulatorLineFile::editorMissing;
}

} // namespace

HRESULT SimulatorLineFile::read(const BSTR& fileName, std::vector<std::u16string>& lines)
{
    com::ComPtr<ITorvoEditorSimulator> editor;
    HRESULT hr = createEditor(editor);
    if (FAILED(hr))
        return hr;
    // Cleared only once the editor exists: a missing editor leaves the caller's lines as they
    // were, while a later failure can leave them empty or partly filled.
    lines.clear();
    hr = editor->OpenFile(fileName);
    if (FAILED(hr))
        return hr;
    int count = 0;
    hr = editor->GetNumberOfLines(&count);
    if (FAILED(hr))
        return hr;
    for (int index = 0; index < count; ++index) {
        BSTR line;
        hr = editor->GetLine(index, &line);
        if (FAILED(hr))
            return hr;
        lines.push_back(line.text());
    }
    return S_OK;
}

HRESULT SimulatorLineFile::write(const BSTR& fileName, const std::vector<std::u16string>& lines)
{
    com::ComPtr<ITorvoEditorSimulator> editor;
    HRESULT hr = createEditor(editor);
    if (FAILED(hr))
        return hr;
    for (const std::u16string& line : lines) {
        hr = editor->AddLine(BSTR(line));
        if (FAILED(hr))
            return hr;
    }
    return editor->SaveAs(fileName) == S_OK ? S_OK : E_FAIL;
}

} // namespace csvline
