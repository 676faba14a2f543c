#pragma once
// The main program's MDI main frame: its menu (with the recent-file entries at "(None)"), the profile
// settings it holds while it lives, its placement, files dropped on it, and what the text views ask of it.

#include "Applications/Kelvane/shell/ITextEditingFrame.h"
#include "Applications/Kelvane/shell/ProfileSettings.h"
#include "Platform/App/CMDIFrameWnd.h"

namespace kelvane {

class CKelvaneApp;

inline constexpr UINT IDR_MAINFRAME = 128;
inline constexpr UINT ID_FILE_CLOSE_ALL = 32836;
inline constexpr UINT ID_FILE_MRU_FIRST = 32905;

class CMainFrame : public platform::app::CMDIFrameWnd, public ITextEditingFrame {
public:
    explicit CMainFrame(CKelvaneApp& app);

    bool LoadFrame(UINT nIDResource) override;
    void OnClose() override;

    ProfileSettings& settings() { return m_settings; }

    bool HasMainWindow() const override { return true; }
    bool IsReadOnly() const override;
    const QWidget* GetActiveView() const override;
    IKelvaneTextDocument* GetActiveProgramDocument() override;
    void SetStatusText(const std::string& text) override;
    std::string& SearchText() override { return m_searchText; }
    // The colours stay the control's own until the options pages keep them.
    void ApplyEditorColors(CTextpane3&) override {}
    void ApplySyntaxColors(CTextpane3&) override {}

    // The program document's calls.
    // The message is dropped until the frame has its output window.
    void AddMessage(const std::string&) override {}
    int GetLogfileDays() const override { return m_logfileDays; }
    void SetLogfileDays(int days) override { m_logfileDays = days; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createMenus();
    void storePlacement();

    CKelvaneApp& m_app;
    ProfileSettings m_settings;
    std::string m_searchText;
    // The program document sets it from the profile when its first text view opens.
    int m_logfileDays = 30;
};

} // namespace kelvane
