#pragma once
// A document: the data one or more views show, its file, its modified flag and its title. It tells its views
// of changes (UpdateAllViews), asks before modified data would be lost (SaveModified) and handles the file
// commands Save, Save As and Close. Its template owns it; OnCloseDocument closes its frames and ends it.

#include "Platform/App/CCmdTarget.h"

#include <string>
#include <vector>

namespace platform::app {

class CMDIChildWnd;
class CMultiDocTemplate;
class CObject;
class CView;

class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    const std::vector<CView*>& GetViews() const { return m_views; }
    // Every view but the sender gets OnUpdate with the hint.
    void UpdateAllViews(CView* pSender, long lHint = 0, CObject* pHint = nullptr);

    bool IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(bool bModified = true);

    const std::string& GetPathName() const { return m_strPathName; }
    // Also makes the file name the title; with bAddToMRU the application adds the path to its recent files.
    virtual void SetPathName(const std::string& path, bool bAddToMRU = true);
    const std::string& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const std::string& title);

    CMultiDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    // The frames that show this document's views, each once.
    std::vector<CMDIChildWnd*> GetFrames() const;

    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const std::string& path);
    // Writes the document; the base has nothing to write and fails.
    virtual bool OnSaveDocument(const std::string& path);
    // Closes every frame of the document, then ends the document.
    virtual void OnCloseDocument();
    virtual void DeleteContents();

    // When modified: "Save changes to <name>?" Yes saves (false when that fails), No goes on, Cancel gives false.
    virtual bool SaveModified();
    // Whether the frame may close: the last frame of the document asks SaveModified.
    virtual bool CanCloseFrame(CMDIChildWnd* pFrame);
    // Each frame that closes, before its views go.
    virtual void PreCloseFrame(CMDIChildWnd*) {}
    // Saves under path, or asks for a name when path is empty; with bReplace the document takes the new name.
    virtual bool DoSave(const std::string& path, bool bReplace = true);
    // Saves under the document's name; asks for one when it has none or its file is read-only.
    bool DoFileSave();

    bool OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;

    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();

protected:
    // The name a new document's Save As proposes and its save question names: its title, less any marks a
    // document shows in it.
    virtual std::string titleForFileName() const { return m_strTitle; }

private:
    friend class CMultiDocTemplate;
    friend class CView;

    void updateFrameTitles();
    std::string proposedFileName() const;

    CMultiDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;
    std::string m_strPathName;
    std::string m_strTitle;
    bool m_bModified = false;
};

} // namespace platform::app
