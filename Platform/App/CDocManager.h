#pragma once
// The application's document templates and what spans them: opening a file with the template that fits it,
// File New and File Open, the file dialog, and saving or closing all documents.

#include "Platform/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::app {

class CDocument;
class CMultiDocTemplate;

class CDocManager {
public:
    CDocManager() = default;
    virtual ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    void AddDocTemplate(std::unique_ptr<CMultiDocTemplate> pTemplate);
    std::vector<CMultiDocTemplate*> GetTemplates() const;

    // An open document of the file is activated; otherwise the best-fitting template opens it. Null when
    // nothing opened it.
    virtual CDocument* OpenDocumentFile(const std::string& path);
    // A new document of the first template that offers new files.
    virtual void OnFileNew();
    // Asks for one file and opens it.
    virtual void OnFileOpen();
    // The file dialog of the document commands: the filter of the template, or of all templates, then
    // all files. True on OK, with the chosen name in fileName.
    virtual bool DoPromptFileName(std::string& fileName, UINT nIDSTitle, DWORD lFlags, bool bOpenFileDialog,
                                  CMultiDocTemplate* pTemplate);

    // The name documents are known by: whole, against the current folder, without "." and ".." steps.
    static std::string FullPath(const std::string& path);
    // Why the file cannot be read, as the system says it; empty when it can.
    static std::string ReasonNotReadable(const std::string& path);

    // The "Name|*.ext|" filter parts of one template, empty when it offers no filter.
    static std::string filterOf(const CMultiDocTemplate& pTemplate);

    bool SaveAllModified();
    void CloseAllDocuments(bool bEndSession);
    int GetOpenDocumentCount() const;

private:
    std::vector<std::unique_ptr<CMultiDocTemplate>> m_templates;
};

} // namespace platform::app
