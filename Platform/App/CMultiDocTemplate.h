#pragma once
// A document template: which document, child frame and view a kind of file gets, its document string
// ("\nLomar\nLomar\nLomar Files (*.prg;*.mod;*.sys)\n.prg;*.mod;*.sys\n..."), and the documents open with
// it, which it owns. Commands reach the template after the document.

#include "Platform/App/CCmdTarget.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::app {

class CDocument;
class CMDIChildWnd;
class CView;

class CMultiDocTemplate : public CCmdTarget {
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using FrameFactory = std::function<CMDIChildWnd*()>;
    using ViewFactory = std::function<CView*()>;

    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative,
                      yesAlreadyOpen };

    CMultiDocTemplate(UINT nIDResource, std::string documentString, DocumentFactory newDocument,
                      FrameFactory newFrame, ViewFactory newView);
    ~CMultiDocTemplate() override;

    template <typename Document, typename Frame, typename View>
    static std::unique_ptr<CMultiDocTemplate> create(UINT nIDResource, std::string documentString)
    {
        return std::make_unique<CMultiDocTemplate>(
            nIDResource, std::move(documentString), [] { return std::make_unique<Document>(); },
            [] { return new Frame(); }, [] { return new View(); });
    }

    UINT GetResourceId() const { return m_nIDResource; }
    // False when the document string has no such part or it is empty.
    bool GetDocString(std::string& text, DocStringIndex index) const;
    // The extensions of the filter part (".prg;*.mod;*.sys" gives .prg, .mod, .sys).
    std::vector<std::string> filterExtensions() const;

    // yesAlreadyOpen (with the document) for a file one of its documents has open; yesAttemptNative when the
    // extension is one of the filter's, compared without regard to case; else maybeAttemptForeign.
    Confidence MatchDocType(const std::string& path, CDocument*& rpDocMatch) const;

    // A new document (empty path) or one read from the file, in a new frame; null when that fails, in which
    // case nothing of it is left.
    virtual CDocument* OpenDocumentFile(const std::string& path, bool bMakeVisible = true);
    CDocument* CreateNewDocument();
    // A new frame with its views for the document; null when the frame cannot be made.
    CMDIChildWnd* CreateNewFrame(CDocument* pDoc);
    // Gives the frame's views their initial update and shows the frame.
    void InitialUpdateFrame(CMDIChildWnd* pFrame, CDocument* pDoc, bool bMakeVisible = true);

    std::vector<CDocument*> GetDocuments() const;
    // Hands the document over to the caller, who ends it.
    std::unique_ptr<CDocument> RemoveDocument(CDocument* pDoc);
    bool SaveAllModified();
    void CloseAllDocuments(bool bEndSession);

private:
    void discard(CDocument* pDoc);

    UINT m_nIDResource;
    std::string m_strDocStrings;
    DocumentFactory m_newDocument;
    FrameFactory m_newFrame;
    ViewFactory m_newView;
    std::vector<std::unique_ptr<CDocument>> m_documents;
    int m_untitledCount = 0;
};

} // namespace platform::app
