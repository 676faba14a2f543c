#pragma once
// Reading and writing the lines of a table file through the undoable line editor TorvoEditorSimulator, one
// editor object per read or write, released before the call returns.

#include "Platform/Com/HResult.h"

#include <string>
#include <vector>

class BSTR;

namespace csvline {

class SimulatorLineFile {
public:
    // The answer when the editor cannot be created.
    static constexpr HRESULT editorMissing = E_FAIL;
    static constexpr const char* editorMissingText =
        "TorvoEditorSimulator.dll or one of it's components not installed properly!";

    // The file's lines. A file the editor cannot read is a file of no lines; a failure of the editor ends
    // the read with its code.
    static HRESULT read(const BSTR& fileName, std::vector<std::u16string>& lines);
    // Writes the lines; any answer of the editor's save other than S_OK (it answers 1 for a file it cannot
    // create) is E_FAIL.
    static HRESULT write(const BSTR& fileName, const std::vector<std::u16string>& lines);
};

} // namespace csvline
