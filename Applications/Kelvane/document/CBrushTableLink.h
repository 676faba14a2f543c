#pragma once
// The brush table of a program document: a brush-table document linked to the program, asked for brush values
// and the active table. A table goes on with one program only, and the link goes when either document closes.

#include "Platform/WinTypes.h"

#include <string>

namespace platform::app {
class CDocument;
}

namespace kelvane {

class CBrushEditorDoc;
class CKelvaneDoc;

class CBrushTableLink {
public:
    explicit CBrushTableLink(CKelvaneDoc& program);

    // The brush-file dialog links the file the user picks.
    void OnAssignBrushFile();
    // 0 when the file is open in its window and linked, -1 otherwise.
    int AttachBrushTable(const std::string& file);
    CBrushEditorDoc* GetBrushTable() const { return m_pBrushTable; }
    // The linked brush document closes.
    void DetachBrushTable() { m_pBrushTable = nullptr; }
    // The program closes; the brush document outlives it and must not keep a link to it.
    void CloseProgram();
    // Applicator 0 asks for applicator 1; empty without a link.
    std::string GetBrushValues(int brush, int applicator) const;
    void EditBrushValues(int brush, int applicator) const;
    // The control's result; -1 without a link or view.
    LONG SetActiveBrushTable(const std::string& table) const;

private:
    // Links the document when it is a brush-table document; false otherwise.
    bool linkBrushTable(platform::app::CDocument* document);

    CKelvaneDoc& m_program;
    CBrushEditorDoc* m_pBrushTable = nullptr;
};

} // namespace kelvane
