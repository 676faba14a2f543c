/*
 * Creates documents of one kind with their frames and views, and owns the open ones in
 * m_documents. OpenDocumentFile makes the document first, then a frame whose views attach to it,
 * then fills the content, and only at the end updates and shows the views; a failure on the way
 * undoes what was made. One newline-separated string supplies the kind's texts, among them the
 * extensions MatchDocType compares. A document leaves through RemoveDocument, which hands its
 * ownership to the caller.
 */
#include "Platform/App/CMultiDocTemplate.h"

#include "Platform/App/CCreateContext.h"
#include "Platform/App/CDocument.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/App/CView.h"
#include "Platform/App/CWinApp.h"
#include "Platform/App/FrameworkText.h"
#include "Platform/Files/NameCase.h"

#include <algorithm>
#include <filesystem>

namespace platform::app {

namespace {

std::vector<std::string> splitText(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // Empty parts are kept, because GetDocString finds its texts by position: a;;b gives a, an
        // empty part and b.
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

bool samePath(const std::string& left, const std::string& right)
{
    if (left.empty() || right.empty())
        return false;
    std::error_code error;
    // Resolved paths are compared, so /work/./a.txt and /work/a.txt are one file. weakly_canonical
    // also takes names that do not exist.
    const auto canonicalLeft = std::filesystem::weakly_canonical(left, error);
    const auto canonicalRight = std::filesystem::weakly_canonical(right, error);
    return !error && canonicalLeft == canonicalRight;
}

} // namespace

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, std::string documentString, DocumentFactory newDocument,
                                     FrameFactory newFrame, ViewFactory newView)
    : m_nIDResource(nIDResource),
      m_strDocStrings(std::move(documentString)),
      m_newDocument(std::move(newDocument)),
      m_newFrame(std::move(newFrame)),
      m_newView(std::move(newView))
{
}

// Defined where CDocument is a complete type, because destroying m_documents deletes the documents
// it owns.
CMultiDocTemplate::~CMultiDocTemplate() = default;

bool CMultiDocTemplate::GetDocString(std::string& text, DocStringIndex index) const
{
    const std::vector<std::string> parts = splitText(m_strDocStrings, '\n');
    // A missing part and an empty one look the same to the caller: empty text and false.
    text = static_cast<std::size_t>(index) < parts.size() ? parts[index] : std::string();
    return !text.empty();
}

std::vector<std::string> CMultiDocTemplate::filterExtensions() const
{
    std::string filter;
    std::vector<std::string> extensions;
    if (!GetDocString(filter, filterExt))
        return extensions;
    for (std::string extension : splitText(filter, ';')) {
        // Strips leading stars: *.txt becomes .txt, the form path::extension returns. For a lone *
        // the search gives npos, the whole text goes and the part is skipped.
        extension.erase(0, extension.find_first_not_of('*'));
        if (!extension.empty())
            extensions.push_back(extension);
    }
    return extensions;
}

CMultiDocTemplate::Confidence CMultiDocTemplate::MatchDocType(const std::string& path, CDocument*& rpDocMatch) const
{
    rpDocMatch = nullptr;
    // Open documents are checked first, so a file already open here is found whatever its
    // extension.
    for (const auto& document : m_documents)
        if (samePath(document->GetPathName(), path)) {
            rpDocMatch = document.get();
            return yesAlreadyOpen;
        }
    const std::string extension = std::filesystem::path(path).extension().string();
    for (const std::string& filterExtension : filterExtensions())
        if (NameCase::equal(extension, filterExtension))
            return yesAttemptNative;
    return maybeAttemptForeign;
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const std::string& path, bool bMakeVisible)
{
    CDocument* document = CreateNewDocument();
    CMDIChildWnd* frame = CreateNewFrame(document);
    if (!frame) {
        discard(document);
        return nullptr;
    }
    bool opened;
    if (path.empty()) {
        std::string name;
        if (!GetDocString(name, docName))
            name = FrameworkText::text(AFX_IDS_UNTITLED);
        // A new document the user cancels takes no number: the next one gets it.
        document->SetTitle(name + std::to_string(m_untitledCount + 1));
        opened = document->OnNewDocument();
        if (opened)
            ++m_untitledCount;
    } else {
        // The path is set only after a successful open, so a file that fails to open is not added
        // to the recent files.
        opened = document->OnOpenDocument(path);
        if (opened)
            document->SetPathName(path);
    }
    if (!opened) {
        // Closing this way keeps closeEvent from calling OnCloseDocument, which would destroy the
        // document before discard does.
        frame->closeWithoutAsking();
        discard(document);
        return nullptr;
    }
    InitialUpdateFrame(frame, document, bMakeVisible);
    return document;
}

CDocument* CMultiDocTemplate::CreateNewDocument()
{
    // The factory must return a document, since it is used at once. The pointer handed out stays
    // valid while the vector grows, until RemoveDocument gives the document up.
    std::unique_ptr<CDocument> document = m_newDocument();
    document->m_pDocTemplate = this;
    m_documents.push_back(std::move(document));
    return m_documents.back().get();
}

CMDIChildWnd* CMultiDocTemplate::CreateNewFrame(CDocument* pDoc)
{
    CMDIChildWnd* frame = m_newFrame();
    if (!frame)
        return nullptr;
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_newView;
    context.m_pNewDocTemplate = this;
    CWinApp* app = AfxGetApp();
    if (!frame->LoadFrame(m_nIDResource, app ? app->m_pMainWnd.data() : nullptr, &context)) {
        delete frame;
        return nullptr;
    }
    return frame;
}

void CMultiDocTemplate::InitialUpdateFrame(CMDIChildWnd* pFrame, CDocument* pDoc, bool bMakeVisible)
{
    // This walks the document's own list, not a copy, so OnInitialUpdate must not add or remove
    // its views.
    for (CView* view : pDoc->GetViews())
        if (view->GetParentFrame() == pFrame)
            view->OnInitialUpdate();
    pFrame->OnUpdateFrameTitle();
    if (!bMakeVisible)
        return;
    pFrame->show();
    if (CMDIFrameWnd* mainFrame = pFrame->GetMDIFrame())
        mainFrame->MDIActivate(pFrame);
}

std::vector<CDocument*> CMultiDocTemplate::GetDocuments() const
{
    std::vector<CDocument*> documents;
    for (const auto& document : m_documents)
        documents.push_back(document.get());
    return documents;
}

std::unique_ptr<CDocument> CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    const auto found = std::find_if(m_documents.begin(), m_documents.end(),
                                    [pDoc](const auto& document) { return document.get() == pDoc; });
    if (found == m_documents.end())
        return nullptr;
    std::unique_ptr<CDocument> document = std::move(*found);
    m_documents.erase(found);
    return document;
}

bool CMultiDocTemplate::SaveAllModified()
{
    // Stops at the first Cancel or failed save; documents saved before that stay saved.
    for (CDocument* document : GetDocuments())
        if (!document->SaveModified())
            return false;
    return true;
}

void CMultiDocTemplate::CloseAllDocuments(bool bEndSession)
{
    // OnCloseDocument takes the document out of m_documents, so the loop needs the copy
    // GetDocuments makes.
    for (CDocument* document : GetDocuments())
        document->OnCloseDocument();
}

void CMultiDocTemplate::discard(CDocument* pDoc)
{
    // The returned owner is dropped at once, which destroys the document: pDoc is not valid
    // afterwards.
    RemoveDocument(pDoc);
}

} // namespace platform::app
