#pragma once
// The scene builder's start-up: the installation check of the editor and the program object model, the
// built-in bar layout, the document and its frame, and the file named on the command line.

#include <memory>
#include <string>
#include <vector>

namespace vistagen {

class CMainFrame;
class CVistagenDoc;

class CVistagenApp {
public:
    CVistagenApp();
    ~CVistagenApp();

    // False when the program is to end: a component is not installed, or the file named cannot be opened.
    bool InitInstance(const std::vector<std::string>& arguments);
    void ExitInstance();

    CMainFrame* MainFrame() const { return m_frame.get(); }
    CVistagenDoc* Document() const { return m_document.get(); }

    // The key the docking layout was kept under; deleted at every start.
    static const char* const layoutKey;
    // The program's profile: the recent-file list lives below it.
    static const char* const profileKey;

private:
    static bool IsInstalled(const char16_t* progId, const char* message);

    std::unique_ptr<CVistagenDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
    bool m_comInitialised = false;
};

} // namespace vistagen
