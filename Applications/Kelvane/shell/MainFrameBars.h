#pragma once
// The main frame's bars besides its toolbars: the docking bars (instruction guide, process window, linear offset
// panel, jogging, information), the output window, the status bar and the operation toolbar's speed and zone
// boxes. They are made with the frame and live as long as it; their layout is kept in the profile between runs.

#include "Applications/Kelvane/modeldoc/COutputError.h"
#include "Applications/Kelvane/shell/OperationNameBox.h"
#include "Platform/WinTypes.h"

#include <functional>
#include <memory>
#include <string>

class QToolBar;
class QWidget;

namespace platform::app {
class CCmdUI;
class CMDIFrameWnd;
class CWinApp;
} // namespace platform::app

namespace kelvane {

class CDlgBarOffsetLinear;
class CDlgProcessWindow;
class CExtStatusBar;
class CInfoDlgBar;
class CJoggingDlgBar;
class CLogFile;
class CLomarInstructionGuideToolBox;
class COutputWnd;
class IKelvaneTextDocument;
class ITextEditingFrame;

class MainFrameBars {
public:
    // The section of the profile that keeps the layout of the frame's bars and toolbars.
    static constexpr const char* layoutSection = "ToolBars\\ToolBars";

    // The guide bar shows its texts through the text-editing frame; the layout is kept in the profile.
    MainFrameBars(platform::app::CMDIFrameWnd& frame, ITextEditingFrame& textFrame,
                  platform::app::CWinApp& profile);

    // The instruction guide and the process window dock at the left, the others at the right.
    void CreateDockingBars();
    // The user log writes to the log file until the change log takes over.
    void CreateOutputAndStatusBars(CLogFile& userLog);
    // A speed or zone chosen in its box goes to the selected movements of the active program.
    void CreateNameBoxes(QToolBar& operationBar);
    void FillSpeedZoneCombos();
    // Docking and toolbar layout of the last run; a layout of another program version was deleted at start-up.
    void RestoreState();
    void SaveState();

    // Shows a hidden bar and hides a shown one.
    static void Toggle(QWidget* bar);
    // A bar's command: enabled while the bar exists, checked while it is visible.
    static std::function<void(platform::app::CCmdUI&)> ShownRule(std::function<QWidget*()> bar);

    CLomarInstructionGuideToolBox* GuideBar() const { return m_guideBar; }
    CDlgProcessWindow* ProcessWindowBar() const { return m_processWindowBar; }
    CDlgBarOffsetLinear* OffsetPanelBar() const { return m_offsetPanelBar; }
    CJoggingDlgBar* JoggingBar() const { return m_joggingBar; }
    CInfoDlgBar* InfoBar() const { return m_infoBar; }
    COutputWnd* OutputWindow() const { return m_pOutputWnd; }
    CExtStatusBar* StatusBar() const { return m_pStatusBar; }
    OperationNameBox& Speeds() { return m_speeds; }
    const OperationNameBox& Speeds() const { return m_speeds; }
    OperationNameBox& Zones() { return m_zones; }
    const OperationNameBox& Zones() const { return m_zones; }

    // Activates the tab; shows the output window when asked and hidden.
    void ShowOutputTab(int tab, bool show);
    void AddMessage(const std::string& text, bool show);
    void AddSyntaxError(std::unique_ptr<COutputError> record, bool show);
    // The active child stays the active one.
    void AddProcessError(std::unique_ptr<COutputError> record, bool show);
    void ClearSyntaxErrors();
    void ClearProcessErrors();
    // Shows the output window and goes to the next error of its active tab.
    void ShowNextError();
    void HideOutput();

    // A text shown at once, before the work it announces starts.
    void SetStatusText(const std::string& text);
    // The status bar's message pane.
    void SetStatusBarText(const std::string& text);
    void SetProcessInstruction(const std::string& line, int lineNumber, IKelvaneTextDocument* document);
    void EnableOffsetPanel(bool enable);

private:
    void giveOutputWindowItsFirstHeight();
    void giveDocksTheirNarrowestWidths();

    platform::app::CMDIFrameWnd& m_frame;
    ITextEditingFrame& m_textFrame;
    platform::app::CWinApp& m_profile;
    CLomarInstructionGuideToolBox* m_guideBar = nullptr;
    CDlgProcessWindow* m_processWindowBar = nullptr;
    CDlgBarOffsetLinear* m_offsetPanelBar = nullptr;
    CJoggingDlgBar* m_joggingBar = nullptr;
    CInfoDlgBar* m_infoBar = nullptr;
    COutputWnd* m_pOutputWnd = nullptr;
    CExtStatusBar* m_pStatusBar = nullptr;
    OperationNameBox m_speeds;
    OperationNameBox m_zones;
    // A stored layout gives the output window its height; without one it is given once, when it first shows.
    bool m_barStateRestored = false;
};

} // namespace kelvane
