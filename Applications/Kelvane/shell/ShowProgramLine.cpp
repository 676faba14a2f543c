/*
 * Finds an open document by searching the application's templates, then moves the caret in its
 * text pane and brings its window forward. The document must offer the text interface and have a
 * text view; both are checked before the caret moves, so a failed search leaves caret and windows
 * alone.
 */
#include "Applications/Kelvane/shell/ShowProgramLine.h"

#include "Applications/Kelvane/modeldoc/IKelvaneTextDocument.h"
#include "Applications/Kelvane/shell/CKelvaneView.h"
#include "Platform/App/CDocument.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/App/CWinApp.h"
#include "Shared/Textpane3/CTextpane3.h"

namespace kelvane {

namespace {

// The first match in template order wins, so of two documents with the same title the earlier one
// is found.
platform::app::CDocument* documentNamed(const platform::app::CWinApp& app, const std::string& file)
{
    for (platform::app::CMultiDocTemplate* documentTemplate : app.GetTemplates())
        for (platform::app::CDocument* document : documentTemplate->GetDocuments())
            if (document->GetPathName() == file || document->GetTitle() == file)
                return document;
    return nullptr;
}

CKelvaneView* textViewOf(const platform::app::CDocument& document)
{
    for (platform::app::CView* view : document.GetViews())
        if (auto* textView = dynamic_cast<CKelvaneView*>(view))
            return textView;
    return nullptr;
}

} // namespace

void ShowProgramLine(const std::string& file, long line)
{
    platform::app::CWinApp* app = platform::app::AfxGetApp();
    platform::app::CDocument* document = app ? documentNamed(*app, file) : nullptr;
    // A cast of null gives null, so one check below covers a missing document too.
    auto* textDocument = dynamic_cast<IKelvaneTextDocument*>(document);
    CKelvaneView* view = document ? textViewOf(*document) : nullptr;
    if (!textDocument || !view)
        return;
    textDocument->GetTextpane().SetCaretPos(0, line - 1);
    if (platform::app::CMDIChildWnd* frame = view->GetParentFrame()) {
        if (app->m_pMainWnd)
            app->m_pMainWnd->MDIActivate(frame);
        frame->raise();
    }
    view->show();
    view->setFocus();
}

} // namespace kelvane
