/*
 * Links a brush table document to the program document and passes brush queries and edits on to
 * it. OnAssignBrushFile and AttachBrushTable both get a document from the application's text
 * editing frame and hand it to linkBrushTable, which sets the link in both directions. The other
 * calls go through m_pBrushTable; without a table they give an empty string, do nothing or return
 * -1.
 */
#include "Applications/Kelvane/document/CBrushEditorDoc.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/ITextEditingFrame.h"

namespace kelvane {

namespace {

SHORT applicatorAsked(int applicator)
{
    // Applicator 0 becomes 1 and other numbers keep their value, so asking for 0 or 1 reads the
    // same values.
    return static_cast<SHORT>(applicator == 0 ? 1 : applicator);
}

} // namespace

void CKelvaneDoc::OnAssignBrushFile()
{
    if (ITextEditingFrame* frame = ITextEditingFrame::OfApplication())
        linkBrushTable(frame->OpenBrushFile());
}

int CKelvaneDoc::AttachBrushTable(const std::string& file)
{
    ITextEditingFrame* frame = ITextEditingFrame::OfApplication();
    return frame && linkBrushTable(frame->OpenBrushDocument(file)) ? 0 : -1;
}

bool CKelvaneDoc::linkBrushTable(platform::app::CDocument* document)
{
    // A null document or one of another type fails the cast, and the link held so far stays as it
    // is.
    auto* brushTable = dynamic_cast<CBrushEditorDoc*>(document);
    if (!brushTable)
        return false;
    brushTable->UpdateTitle();
    // A table linked to another program before goes on with this one only.
    if (CKelvaneDoc* previous = brushTable->GetProgramDocument(); previous && previous != this)
        previous->DetachBrushTable();
    m_pBrushTable = brushTable;
    brushTable->SetProgramDocument(this);
    return true;
}

std::string CKelvaneDoc::GetBrushValues(int brush, int applicator) const
{
    return m_pBrushTable ? m_pBrushTable->GetBrushValues(static_cast<SHORT>(brush), applicatorAsked(applicator))
                         : std::string();
}

void CKelvaneDoc::EditBrushValues(int brush, int applicator) const
{
    if (m_pBrushTable)
        m_pBrushTable->EditBrushValues(static_cast<SHORT>(brush), applicatorAsked(applicator));
}

LONG CKelvaneDoc::SetActiveBrushTable(const std::string& table) const
{
    return m_pBrushTable ? m_pBrushTable->SetActiveBrushTable(table) : -1;
}

} // namespace kelvane
