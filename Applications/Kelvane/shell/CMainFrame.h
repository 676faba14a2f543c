#pragma once
// The main program's MDI main frame: its menu (with the recent-file entries at "(None)"), the profile
// settings it holds while it lives, its placement, and files dropped on it.

#include "Applications/Kelvane/shell/ProfileSettings.h"
#include "Platform/App/CMDIFrameWnd.h"

namespace kelvane {

class CKelvaneApp;

inline constexpr UINT IDR_MAINFRAME = 128;
inline constexpr UINT ID_FILE_CLOSE_ALL = 32836;
inline constexpr UINT ID_FILE_MRU_FIRST = 32905;

class CMainFrame : public platform::app::CMDIFrameWnd {
public:
    explicit CMainFrame(CKelvaneApp& app);

    bool LoadFrame(UINT nIDResource) override;
    void OnClose() override;

    ProfileSettings& settings() { return m_settings; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createMenus();
    void storePlacement();

    CKelvaneApp& m_app;
    ProfileSettings m_settings;
};

} // namespace kelvane
