/*
 * Owns the document templates and carries out the file commands across them. A path to open is
 * first made absolute, then offered to each template, and either the document already open is
 * activated or the best match opens it. File Open takes its name from a dialog whose filter is put
 * together from the templates, and passes it to the application. The order in which templates were
 * added decides ties, the template for new files and the order of the filters.
 */
#include "Platform/App/CDocManager.h"

#include "Platform/App/CDocument.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/App/CWinApp.h"
#include "Platform/App/FrameworkText.h"
#include "Platform/Ui/PromptService.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform::app {

// Defined here because destroying the owned templates needs the complete CMultiDocTemplate, which
// the header only declares.
CDocManager::~CDocManager() = default;

void CDocManager::AddDocTemplate(std::unique_ptr<CMultiDocTemplate> pTemplate)
{
    m_templates.push_back(std::move(pTemplate));
}

// The pointers stay owned by this manager; callers must not delete them.
std::vector<CMultiDocTemplate*> CDocManager::GetTemplates() const
{
    std::vector<CMultiDocTemplate*> templates;
    for (const auto& docTemplate : m_templates)
        templates.push_back(docTemplate.get());
    return templates;
}

std::string CDocManager::FullPath(const std::string& path)
{
    std::error_code error;
    // Works on the text alone after adding the current folder: in /home/u, "docs/../a.txt" becomes
    // "/home/u/a.txt". Symbolic links are not resolved and the file need not exist.
    return std::filesystem::absolute(path, error).lexically_normal().string();
}

std::string CDocManager::ReasonNotReadable(const std::string& path)
{
    std::error_code error;
    // Opening a folder for reading succeeds on Linux, so it has to be ruled out before the open
    // below.
    if (std::filesystem::is_directory(path, error))
        return std::strerror(EISDIR);
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::strerror(errno);
    ::close(descriptor);
    return {};
}

CDocument* CDocManager::OpenDocumentFile(const std::string& path)
{
    if (path.empty())
        return nullptr;
    const std::string fullPath = FullPath(path);
    CMultiDocTemplate* bestTemplate = nullptr;
    auto bestConfidence = CMultiDocTemplate::noAttempt;
    for (CMultiDocTemplate* docTemplate : GetTemplates()) {
        CDocument* openDocument = nullptr;
        const auto confidence = docTemplate->MatchDocType(fullPath, openDocument);
        // An open document ends the search at once, even if an earlier template had offered a good
        // match.
        if (confidence == CMultiDocTemplate::yesAlreadyOpen) {
            const std::vector<CMDIChildWnd*> frames = openDocument->GetFrames();
            if (!frames.empty() && frames.front()->GetMDIFrame())
                frames.front()->GetMDIFrame()->MDIActivate(frames.front());
            return openDocument;
        }
        // Strictly greater, so the earlier template wins a tie, and one that answers noAttempt is
        // never chosen.
        if (confidence > bestConfidence) {
            bestConfidence = confidence;
            bestTemplate = docTemplate;
        }
    }
    if (!bestTemplate) {
        CWinApp* app = AfxGetApp();
        PromptService::current().messageBox(FrameworkText::text(AFX_IDP_FAILED_TO_OPEN_DOC),
                                            app ? app->m_pszAppName : std::string(), MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    return bestTemplate->OpenDocumentFile(fullPath);
}

void CDocManager::OnFileNew()
{
    for (CMultiDocTemplate* docTemplate : GetTemplates()) {
        std::string newName;
        if (docTemplate->GetDocString(newName, CMultiDocTemplate::fileNewName)) {
            // The empty path asks the template for a new document instead of a file.
            docTemplate->OpenDocumentFile({});
            return;
        }
    }
}

void CDocManager::OnFileOpen()
{
    std::string fileName;
    if (!DoPromptFileName(fileName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, true, nullptr))
        return;
    if (CWinApp* app = AfxGetApp())
        app->OpenDocumentFile(fileName);
}

std::string CDocManager::filterOf(const CMultiDocTemplate& pTemplate)
{
    std::string name;
    std::string extension;
    if (!pTemplate.GetDocString(name, CMultiDocTemplate::filterName) ||
        !pTemplate.GetDocString(extension, CMultiDocTemplate::filterExt))
        return {};
    // A name "Text" with the extension ".txt" gives "Text|*.txt|".
    return name + "|*" + extension + "|";
}

bool CDocManager::DoPromptFileName(std::string& fileName, UINT nIDSTitle, DWORD lFlags, bool bOpenFileDialog,
                                   CMultiDocTemplate* pTemplate)
{
    FileDialogRequest request;
    request.title = FrameworkText::text(nIDSTitle);
    request.flags = lFlags;
    request.initialFileName = fileName;
    const std::vector<CMultiDocTemplate*> templates =
        pTemplate ? std::vector<CMultiDocTemplate*>{pTemplate} : GetTemplates();
    for (CMultiDocTemplate* docTemplate : templates) {
        const std::string filter = filterOf(*docTemplate);
        if (filter.empty())
            continue;
        // The first template with a filter and an extension sets the default; substr(1) drops the
        // dot, so ".txt" becomes "txt".
        if (request.defaultExtension.empty() && !docTemplate->filterExtensions().empty())
            request.defaultExtension = docTemplate->filterExtensions().front().substr(1);
        request.filter += filter;
    }
    // The doubled bar closes the whole filter, so this part must come last.
    request.filter += FrameworkText::text(AFX_IDS_ALLFILTER) + "|*.*||";
    const std::optional<std::string> chosen = bOpenFileDialog ? PromptService::current().openFileDialog(request)
                                                              : PromptService::current().saveFileDialog(request);
    // On cancel the caller's fileName keeps its value.
    if (!chosen)
        return false;
    fileName = *chosen;
    return true;
}

bool CDocManager::SaveAllModified()
{
    // Stops at the first template that answers false; templates before it have already been
    // through their saving.
    for (CMultiDocTemplate* docTemplate : GetTemplates())
        if (!docTemplate->SaveAllModified())
            return false;
    return true;
}

void CDocManager::CloseAllDocuments(bool bEndSession)
{
    for (CMultiDocTemplate* docTemplate : GetTemplates())
        docTemplate->CloseAllDocuments(bEndSession);
}

int CDocManager::GetOpenDocumentCount() const
{
    int count = 0;
    for (const auto& docTemplate : m_templates)
        count += static_cast<int>(docTemplate->GetDocuments().size());
    return count;
}

} // namespace platform::app
