#include "Applications/Kelvane/document/CEditorControlDocument.h"

#include "Platform/App/CView.h"
#include "Platform/Files/SafeSaveWriter.h"
#include "Platform/Ui/PromptService.h"

#include <sys/file.h>

namespace kelvane {

namespace {

const std::string readOnlyMark = "(Read Only)";
constexpr const char* applicationTitle = "Kelvane";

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

// A write begun and dropped, as the control's own save begins, names what stops it: a read-only file, a
// folder without the right to write or on a read-only disk. It leaves nothing behind.
void CEditorControlDocument::ShowSaveFailure(const std::string& path)
{
    std::string reason;
    if (platform::SafeSaveWriter().open(path, &reason))
        reason.clear();
    platform::PromptService::current().messageBox(
        "The file cannot be saved: " + path + (reason.empty() ? std::string() : "\n" + reason), applicationTitle,
        MB_OK | MB_ICONERROR);
}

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
