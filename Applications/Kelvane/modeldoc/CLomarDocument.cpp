/*
 * Joins the parser and the document in one object: what the parser asks of its host goes to the
 * document's views and to Qt's cursor.
 */
#include "Applications/Kelvane/modeldoc/CLomarDocument.h"

#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/LomarInstructionCandidates.h"

#include <QApplication>
#include <QCursor>

#include <utility>

namespace kelvane {

CLomarDocument::CLomarDocument(FrameLinks links) : CFileServicesDocument(std::move(links))
{
    LomarInstructionCandidates::AddTo(*this);
    SetPrompts(&m_modelPrompts);
}

void CLomarDocument::UpdateViews(int hintNumber, CHint& hint)
{
    UpdateAllViews(nullptr, hintNumber, &hint);
}

void CLomarDocument::BeginWaitCursor()
{
    // Qt stacks override cursors, so each call needs its own EndWaitCursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void CLomarDocument::EndWaitCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace kelvane
