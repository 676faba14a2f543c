/*
 * Creates the main frame's docks, output window, status bar and speed and zone boxes, and passes
 * later calls on to them. The docks must be created before RestoreState, which applies a stored
 * layout to them or else measures their forms. m_barStateRestored joins the layout steps: a
 * restored layout or the output window's first height sets it, and while it is false, showing that
 * window still sets the height. The methods for messages and errors use the output window without
 * a null test, so CreateOutputAndStatusBars must run before them.
 */
#include "Applications/Kelvane/shell/MainFrameBars.h"

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/shell/CDlgBarOffsetLinear.h"
#include "Applications/Kelvane/shell/CDlgProcessWindow.h"
#include "Applications/Kelvane/shell/CExtStatusBar.h"
#include "Applications/Kelvane/shell/CInfoDlgBar.h"
#include "Applications/Kelvane/shell/CJoggingDlgBar.h"
#include "Applications/Kelvane/shell/CLogFile.h"
#include "Applications/Kelvane/shell/CLomarInstructionGuideToolBox.h"
#include "Applications/Kelvane/shell/COutputMessagesWnd.h"
#include "Applications/Kelvane/shell/COutputWnd.h"
#include "Applications/Kelvane/shell/ShowProgramLine.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/App/CWinApp.h"
#include "Platform/Files/StandardLocations.h"

#include <QByteArray>
#include <QDockWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace kelvane {

namespace {

// A form in a scroll area would let its dock shrink to nothing: the dock needs the form's own width, and the
// scroll bar's beside it when the dock is lower than the form.
int formWidth(const QDockWidget& dock)
{
    // A scroll area is measured by the form inside it: a form of 300 and a scroll bar of 17 need
    // 317. Another widget gives the larger of its hint and its set minimum, and a dock without a
    // widget gives 0.
    const QWidget* inside = dock.widget();
    if (const auto* scroll = qobject_cast<const QScrollArea*>(inside); scroll && scroll->widget())
        return scroll->widget()->minimumSizeHint().width() + scroll->verticalScrollBar()->sizeHint().width();
    return inside ? std::max(inside->minimumSizeHint().width(), inside->minimumWidth()) : 0;
}

constexpr UINT ID_GUIDE_BAR = 2072;
constexpr UINT ID_SPEED_BOX = 33237;
constexpr UINT ID_ZONE_BOX = 31245;
constexpr int firstOutputRows = 8;
const char* const layoutEntry = "MainWindowState";
const char* const noNextErrorText = "No error with a program line in this tab.";

const char* const speedNames = "v5,v10,v20,v30,v40,v50,v60,v80,v100,v150,v200,v300,v400,v500,v600,v800,v1000,v1500,"
                               "v2000,v2500,v3000,v4000,v5000,vmax,v6000,v7000";
const char* const zoneNames = "fine,z1,z5,z10,z15,z20,z30,z40,z50,z60,z80,z100,z150,z200";

} // namespace

MainFrameBars::MainFrameBars(platform::app::CMDIFrameWnd& frame, ITextEditingFrame& textFrame,
                             platform::app::CWinApp& profile)
    : m_frame(frame), m_textFrame(textFrame), m_profile(profile)
{
}

void MainFrameBars::CreateDockingBars()
{
    m_guideBar = new CLomarInstructionGuideToolBox(m_textFrame, m_textFrame, &m_frame);
    // Qt finds a dock in a stored layout by its object name, here "2072", so a changed id would
    // lose the guide's stored place.
    m_guideBar->setObjectName(QString::number(ID_GUIDE_BAR));
    m_frame.addDockWidget(Qt::LeftDockWidgetArea, m_guideBar);
    m_guideBar->OnCreate(platform::StandardLocations::programFolder());
    m_processWindowBar = new CDlgProcessWindow(&m_frame);
    m_frame.addDockWidget(Qt::LeftDockWidgetArea, m_processWindowBar);
    // Beside the guide in the same place, so that the program windows keep the room they had.
    m_frame.tabifyDockWidget(m_guideBar, m_processWindowBar);
    // The dock tabbed last lies on top, so the guide is raised to be the one seen at first.
    m_guideBar->raise();
    m_processWindowBar->CreateProcessWindow();
    m_offsetPanelBar = new CDlgBarOffsetLinear(m_textFrame, &m_frame);
    m_frame.addDockWidget(Qt::RightDockWidgetArea, m_offsetPanelBar);
    m_offsetPanelBar->CreatePanel();
    m_joggingBar = new CJoggingDlgBar(&m_frame);
    m_frame.addDockWidget(Qt::RightDockWidgetArea, m_joggingBar);
    m_joggingBar->UpdateButtons();
    m_joggingBar->UpdateButtonImages();
    // The info bar gets the jog mode from the jogging bar through this function, so the jogging
    // bar must be created first.
    m_infoBar = new CInfoDlgBar([jogging = m_joggingBar] { return jogging->GetJogMode(); }, &m_frame);
    m_frame.addDockWidget(Qt::RightDockWidgetArea, m_infoBar);
}

void MainFrameBars::CreateOutputAndStatusBars(CLogFile& userLog)
{
    m_pStatusBar = new CExtStatusBar(m_frame);
    m_frame.setStatusBar(m_pStatusBar);
    m_pOutputWnd = new COutputWnd(&m_frame, ShowProgramLine);
    m_pOutputWnd->messagesTab().SetLogFile(&userLog);
    m_frame.addDockWidget(Qt::BottomDockWidgetArea, m_pOutputWnd);
    m_pOutputWnd->hide();
    // The height waits for the next turn of the event loop, when the dock has been laid out. The
    // frame is the context of both the connection and the timer, so neither runs once it is
    // destroyed.
    QObject::connect(m_pOutputWnd, &QDockWidget::visibilityChanged, &m_frame, [this](bool visible) {
        if (visible && !m_barStateRestored)
            QTimer::singleShot(0, &m_frame, [this] { giveOutputWindowItsFirstHeight(); });
    });
}

// Without a stored layout the dock would open as short as its pane allows; the rows are counted once it is laid
// out, from the room its title and tabs take.
void MainFrameBars::giveOutputWindowItsFirstHeight()
{
    // Tested again, because the window may have been hidden or a layout restored between the
    // signal and the timer.
    if (m_barStateRestored || !m_pOutputWnd->isVisible())
        return;
    // From here on the height is left alone, so a height the user chooses survives hiding and
    // showing the window.
    m_barStateRestored = true;
    m_frame.resizeDocks({m_pOutputWnd}, {m_pOutputWnd->HeightForRows(firstOutputRows)}, Qt::Vertical);
}

void MainFrameBars::CreateNameBoxes(QToolBar& operationBar)
{
    // The document is looked up at each choice, not when the boxes are made. The cast gives null
    // when no document is active or it is of another kind, and the choice then changes nothing.
    const auto activeProgram = [this] { return dynamic_cast<CKelvaneDoc*>(m_frame.GetActiveDocument()); };
    m_speeds.Create(operationBar, ID_SPEED_BOX, [activeProgram](const std::string& name) {
        if (CKelvaneDoc* document = activeProgram())
            document->SetSpeedOfSelectedMoves(name);
    });
    m_zones.Create(operationBar, ID_ZONE_BOX, [activeProgram](const std::string& name) {
        if (CKelvaneDoc* document = activeProgram())
            document->SetZoneOfSelectedMoves(name);
    });
}

void MainFrameBars::FillSpeedZoneCombos()
{
    m_speeds.Fill(speedNames);
    m_zones.Fill(zoneNames);
}

void MainFrameBars::RestoreState()
{
    std::vector<BYTE> state;
    // restoreState() returns false for data it cannot read, so such an entry is treated like a
    // missing one: the flag stays false and the docks get their starting widths.
    if (m_profile.GetProfileBinary(layoutSection, layoutEntry, state))
        m_barStateRestored = m_frame.restoreState(
            QByteArray(reinterpret_cast<const char*>(state.data()), static_cast<int>(state.size())));
    if (!m_barStateRestored)
        giveDocksTheirNarrowestWidths();
}

// Without a stored layout the docks would take the width of their widest form's wish: a program text beside
// them would then be too narrow for a robtarget line. Each side takes what its widest form needs whole.
void MainFrameBars::giveDocksTheirNarrowestWidths()
{
    const std::vector<QDockWidget*> left = {m_guideBar, m_processWindowBar};
    const std::vector<QDockWidget*> right = {m_offsetPanelBar, m_joggingBar, m_infoBar};
    const auto narrowest = [](const std::vector<QDockWidget*>& docks) {
        int width = 0;
        for (const QDockWidget* dock : docks)
            width = std::max(width, formWidth(*dock));
        return width;
    };
    // One dock stands for each side, as the docks stacked or tabbed there share its width. Forms
    // that need 240, 310 and 280 make the right side 310 wide.
    m_frame.resizeDocks({left.front(), right.front()}, {narrowest(left), narrowest(right)}, Qt::Horizontal);
}

void MainFrameBars::SaveState()
{
    // Goes under the same section and entry that RestoreState reads; the two must change together.
    const QByteArray state = m_frame.saveState();
    m_profile.WriteProfileBinary(layoutSection, layoutEntry, std::vector<BYTE>(state.begin(), state.end()));
}

void MainFrameBars::Toggle(QWidget* bar)
{
    if (bar)
        bar->setVisible(!bar->isVisible());
}

std::function<void(platform::app::CCmdUI&)> MainFrameBars::ShownRule(std::function<QWidget*()> bar)
{
    // The bar is fetched at each update, so the rule may be made before the bar exists; until then
    // the command is disabled and unchecked.
    return [bar = std::move(bar)](platform::app::CCmdUI& ui) {
        QWidget* widget = bar();
        ui.Enable(widget != nullptr);
        ui.SetCheck(widget && widget->isVisible() ? 1 : 0);
    };
}

void MainFrameBars::ShowOutputTab(int tab, bool show)
{
    // The tab changes even when show is false: a hidden window stays hidden, but has this tab in
    // front when it is opened later.
    m_pOutputWnd->ShowTab(tab);
    if (show && m_pOutputWnd->isHidden())
        m_pOutputWnd->show();
}

void MainFrameBars::AddMessage(const std::string& text, bool show)
{
    ShowOutputTab(COutputWnd::tabUserLog, show);
    m_pOutputWnd->AddMessage(text);
}

void MainFrameBars::AddSyntaxError(std::unique_ptr<COutputError> record, bool show)
{
    ShowOutputTab(COutputWnd::tabSyntaxErrors, show);
    m_pOutputWnd->AddSyntaxError(std::move(record));
}

void MainFrameBars::AddProcessError(std::unique_ptr<COutputError> record, bool show)
{
    // Noted before the output window is touched and activated again afterwards, so that a process
    // error does not take the user out of the window in use.
    platform::app::CMDIChildWnd* active = m_frame.MDIGetActive();
    ShowOutputTab(COutputWnd::tabProcessErrors, show);
    m_pOutputWnd->AddProcessError(std::move(record));
    if (active)
        m_frame.MDIActivate(active);
}

void MainFrameBars::ClearSyntaxErrors()
{
    m_pOutputWnd->ClearSyntaxErrors();
}

void MainFrameBars::ClearProcessErrors()
{
    m_pOutputWnd->ClearErrorTab();
}

void MainFrameBars::ShowNextError()
{
    // The window opens even when there is no error to go to; the status line then says so.
    m_pOutputWnd->show();
    if (!m_pOutputWnd->GoToNextError())
        SetStatusText(noNextErrorText);
}

void MainFrameBars::HideOutput()
{
    if (m_pOutputWnd->isVisible())
        m_pOutputWnd->hide();
}

void MainFrameBars::SetStatusText(const std::string& text)
{
    // statusBar() makes a plain bar when the frame has none, so this works before
    // CreateOutputAndStatusBars, unlike SetStatusBarText, which goes through m_pStatusBar.
    m_frame.statusBar()->showMessage(QString::fromStdString(text));
    // Shown before the work it announces starts, not when the event loop next gets its turn.
    m_frame.statusBar()->repaint();
}

void MainFrameBars::SetStatusBarText(const std::string& text)
{
    m_pStatusBar->SetMessage(text);
}

void MainFrameBars::SetProcessInstruction(const std::string& line, int lineNumber, IKelvaneTextDocument* document)
{
    // An instruction that comes while there is no process window is dropped, not kept for later.
    if (m_processWindowBar)
        m_processWindowBar->SetInstruction(line, lineNumber, document);
}

void MainFrameBars::EnableOffsetPanel(bool enable)
{
    if (m_offsetPanelBar)
        m_offsetPanelBar->EnablePanel(enable);
}

} // namespace kelvane
