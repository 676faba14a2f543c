#pragma once
// The main frame's status line: the message pane, a progress indicator while one runs, and five indicator panes
// (caret position, overtype, caps lock, num lock, scroll lock) whose texts come from the update rules of the
// command route, as menu items' do. Under the fixed window layout the bar offers no sizing.

#include "Platform/WinTypes.h"

#include <QStatusBar>

#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QTimer;

namespace platform::app {
class CMDIFrameWnd;
}

namespace kelvane {

class CExtStatusBar : public QStatusBar {
public:
    static constexpr int ID_STATUS_BAR = 59393;

    explicit CExtStatusBar(platform::app::CMDIFrameWnd& frame);

    // The message pane.
    void SetMessage(const std::string& text);
    std::string GetMessage() const;
    // The shown text of an indicator pane; empty while its command is disabled.
    std::string GetPaneText(UINT id) const;
    // The progress indicator: its label and a bar of 0 to 100 before the indicator panes, made by the first call;
    // empty and -1 while there is none.
    void SetProgress(const std::string& label, int percent);
    void RemoveProgress();
    std::string GetProgressLabel() const;
    int GetProgress() const;
    // Asks the update rules of the frame's route for every indicator pane.
    void UpdatePanes();

    bool IsResizable() const { return m_bResizable != 0; }
    // The fixed layout: the bar gives up its size grip for good.
    void ClearResizable();

private:
    struct Pane {
        UINT id;
        QLabel* label;
    };

    void addPane(UINT id, const char* widthText);

    platform::app::CMDIFrameWnd& m_frame;
    std::vector<Pane> m_panes;
    QTimer* m_pIdleUpdate;
    QLabel* m_pProgressLabel = nullptr;
    QProgressBar* m_pProgress = nullptr;
    int m_bResizable = 1;
};

} // namespace kelvane
