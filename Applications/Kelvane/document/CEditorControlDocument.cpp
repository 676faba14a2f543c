#include "Applications/Kelvane/document/CEditorControlDocument.h"

#include "Applications/Kelvane/modeldoc/ApplicationTitle.h"
#include "Platform/App/CView.h"
#include "Platform/Files/SafeSaveWriter.h"
#include "Platform/Ui/PromptService.h"

#include <algorithm>
#include <filesystem>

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

constexpr std::size_t oneBlock = 4096;

// The blocks a save of path needs at least: those of the file it replaces, or one of a new one.
std::uintmax_t probedBlocks(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 1 : std::max<std::uintmax_t>((size + oneBlock - 1) / oneBlock, 1);
}

// Writes as many blocks as path needs to a temporary beside it, which goes again; the reason when one fails.
std::string refusalOfASaveOf(const std::string& path)
{
    std::string reason;
    platform::SafeSaveWriter probe;
    if (!probe.open(path, &reason))
        return reason;
    const std::string block(oneBlock, '\0');
    for (std::uintmax_t written = 0, blocks = probedBlocks(path); written < blocks; ++written) {
        if (!probe.append(block, &reason))
            return reason;
    }
    return {};
}

} // namespace

// A write begun and dropped, as the control's own save begins, names what stops it: a read-only file, a
// folder without the right to write or on a read-only disk, a disk without room for the file. It leaves
// nothing behind.
void CEditorControlDocument::ShowSaveFailure(const std::string& path)
{
    const std::string reason = refusalOfASaveOf(path);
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

void CEditorControlDocument::SetPathName(const std::string& path, bool bAddToMRU)
{
    CFileServicesDocument::SetPathName(path, bAddToMRU);
    UpdateTitle();
}

bool CEditorControlDocument::SaveModified()
{
    return GetFrameLinks().application->IsReadOnly() || CFileServicesDocument::SaveModified();
}

bool CEditorControlDocument::DoSave(const std::string& path, bool bReplace)
{
    return !GetFrameLinks().application->IsReadOnly() && CFileServicesDocument::DoSave(path, bReplace);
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

bool CEditorControlDocument::LocksFiles() const
{
    return GetFrameLinks().editorSettings->LocksProgramFiles();
}

void CEditorControlDocument::LockFile(const std::string& path)
{
    if (LocksFiles())
        m_lock.Take(path);
}

bool CEditorControlDocument::MayLockFile(const std::string& path)
{
    return !LocksFiles() || m_lock.TakeUnlessHeldElsewhere(path);
}

void CEditorControlDocument::UnlockFile()
{
    m_lock.Release();
}

} // namespace kelvane
