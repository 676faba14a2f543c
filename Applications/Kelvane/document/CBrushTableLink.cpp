/*
 * Keeps the two-way link between a program and its brush-table document. Either way of linking, by
 * the user's pick or by file name, ends in linkBrushTable, which sets the pointers on both sides.
 * Requests for values and for the active table then go through the link, and have a fallback when
 * there is none.
 */
#include "Applications/Kelvane/document/CBrushTableLink.h"

#include "Applications/Kelvane/document/CBrushEditorDoc.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"

namespace kelvane {

namespace {

SHORT applicatorAsked(int applicator)
{
    return static_cast<SHORT>(applicator == 0 ? 1 : applicator);
}

} // namespace

CBrushTableLink::CBrushTableLink(CKelvaneDoc& program) : m_program(program)
{
}

void CBrushTableLink::OnAssignBrushFile()
{
    linkBrushTable(m_program.GetFrameLinks().brushDocuments->OpenBrushFile());
}

int CBrushTableLink::AttachBrushTable(const std::string& file)
{
    return linkBrushTable(m_program.GetFrameLinks().brushDocuments->OpenBrushDocument(file)) ? 0 : -1;
}

// A null document, or one of another kind, fails the cast and leaves the present link as it was.
bool CBrushTableLink::linkBrushTable(platform::app::CDocument* document)
{
    auto* brushTable = dynamic_cast<CBrushEditorDoc*>(document);
    if (!brushTable)
        return false;
    brushTable->UpdateTitle();
    // A table linked to another program before goes on with this one only.
    if (CKelvaneDoc* previous = brushTable->GetProgramDocument(); previous && previous != &m_program)
        previous->DetachBrushTable();
    // The previous program had to be detached before this point, because SetProgramDocument
    // overwrites the only pointer that leads to it.
    m_pBrushTable = brushTable;
    brushTable->SetProgramDocument(&m_program);
    return true;
}

void CBrushTableLink::CloseProgram()
{
    // Only the back pointer is cleared; the brush document itself stays open.
    if (m_pBrushTable)
        m_pBrushTable->SetProgramDocument(nullptr);
    m_pBrushTable = nullptr;
}

std::string CBrushTableLink::GetBrushValues(int brush, int applicator) const
{
    return m_pBrushTable ? m_pBrushTable->GetBrushValues(static_cast<SHORT>(brush), applicatorAsked(applicator))
                         : std::string();
}

void CBrushTableLink::EditBrushValues(int brush, int applicator) const
{
    if (m_pBrushTable)
        m_pBrushTable->EditBrushValues(static_cast<SHORT>(brush), applicatorAsked(applicator));
}

LONG CBrushTableLink::SetActiveBrushTable(const std::string& table) const
{
    return m_pBrushTable ? m_pBrushTable->SetActiveBrushTable(table) : -1;
}

} // namespace kelvane
