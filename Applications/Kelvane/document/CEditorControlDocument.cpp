#include "Applications/Kelvane/document/CEditorControlDocument.h"

#include "Platform/App/CView.h"

#include <sys/file.h>

namespace kelvane {

namespace {

const std::string readOnlyMark = "(Read Only)";

std::string withoutMarks(std::string title)
{
    std::erase(title, '*');
    if (const std::size_t mark = title.find(readOnlyMark); mark != std::string::npos)
        title.erase(mark, readOnlyMark.size());
    title.erase(title.find_last_not_of(' ') + 1);
    return title;
}

} // namespace

int CEditorControlDocument::s_nFileLockMode = 0;

CEditorControlDocument::~CEditorControlDocument()
{
    UnlockFile();
}

void CEditorControlDocument::OnCloseDocument()
{
    UnlockFile();
    CFileServicesDocument::OnCloseDocument();
}

void CEditorControlDocument::SetModifiedFlag(bool bModified)
{
    CFileServicesDocument::SetModifiedFlag(bModified);
    UpdateTitle();
}

void CEditorControlDocument::UpdateTitle()
{
    std::string title = withoutMarks(GetTitle());
    if (IsControlReadOnly())
        title += " " + readOnlyMark;
    if (IsModified())
        title += " *";
    SetTitle(title);
}

std::string CEditorControlDocument::titleForFileName() const
{
    return withoutMarks(GetTitle());
}

IEditorControlView* CEditorControlDocument::FirstView() const
{
    return GetViews().empty() ? nullptr : dynamic_cast<IEditorControlView*>(GetViews().front());
}

void CEditorControlDocument::LockFile(const std::string& path)
{
    if (s_nFileLockMode != 1 || m_file.isOpen() || path.empty())
        return;
    m_file.setFileName(QString::fromStdString(path));
    if (m_file.open(QIODevice::ReadOnly) && ::flock(m_file.handle(), LOCK_EX | LOCK_NB) != 0)
        m_file.close();
}

void CEditorControlDocument::UnlockFile()
{
    if (m_file.isOpen())
        m_file.close();
}

} // namespace kelvane
