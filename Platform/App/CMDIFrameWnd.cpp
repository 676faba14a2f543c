/*
 * Hosts the child frames and ties menu and toolbar actions to numbered commands. A triggered
 * action goes through routeCommand, and UpdateCommandUI then wraps each action in m_actions in an
 * ActionCmdUI, so that the update rule's answer lands on the action itself. List commands grow
 * extra actions, remembered in m_listEntries and rebuilt with each new list. Closing runs through
 * OnClose, and m_closed tells closeEvent whether it was carried out.
 */
#include "Platform/App/CMDIFrameWnd.h"

#include "Platform/App/CCmdUI.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CWinApp.h"
#include "Platform/App/CommandIds.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMenu>

namespace platform::app {

// The update of a bound action: what the rule says goes straight to the action; a list command's further
// entries are actions of their own after it in its menu.
class CMDIFrameWnd::ActionCmdUI : public CCmdUI {
public:
    ActionCmdUI(UINT id, QAction& action, CMDIFrameWnd& frame) : CCmdUI(id), m_action(action), m_frame(frame) {}

    // The overrides call the base first so that the answer is stored there too: UpdateCommandUI
    // and UpdateCommand read it back after the rule has run.
    void Enable(bool on) override
    {
        CCmdUI::Enable(on);
        m_action.setEnabled(on);
    }

    void SetCheck(int check) override
    {
        CCmdUI::SetCheck(check);
        // Qt ignores setChecked on an action that is not checkable, so this must come first. A
        // check value other than 0 shows as checked.
        m_action.setCheckable(true);
        m_action.setChecked(check != 0);
    }

    void SetText(const std::string& text) override
    {
        CCmdUI::SetText(text);
        m_action.setText(QString::fromStdString(text));
    }

    void SetMenuEntries(const std::vector<std::string>& entries) override
    {
        CCmdUI::SetMenuEntries(entries);
        m_frame.showListEntries(m_nID, m_action, entries);
    }

private:
    QAction& m_action;
    CMDIFrameWnd& m_frame;
};

CMDIFrameWnd::CMDIFrameWnd() : m_mdiArea(new QMdiArea(this))
{
    setCentralWidget(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdateCommandUI(); });
}

// The area's signals reach this frame's handlers only while the frame is whole: Qt destroys the area after
// this destructor has run.
CMDIFrameWnd::~CMDIFrameWnd()
{
    disconnect(m_mdiArea, nullptr, this, nullptr);
}

bool CMDIFrameWnd::LoadFrame(UINT nIDResource)
{
    if (CWinApp* app = AfxGetApp())
        setWindowTitle(QString::fromStdString(app->m_pszAppName));
    return true;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    // Null when no child is active or the active one is another kind of window, so callers must
    // test the result.
    return dynamic_cast<CMDIChildWnd*>(m_mdiArea->activeSubWindow());
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* child)
{
    m_mdiArea->setActiveSubWindow(child);
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::childFrames() const
{
    std::vector<CMDIChildWnd*> frames;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList())
        if (auto* frame = dynamic_cast<CMDIChildWnd*>(window))
            frames.push_back(frame);
    return frames;
}

CView* CMDIFrameWnd::GetActiveView() const
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveView() : nullptr;
}

CDocument* CMDIFrameWnd::GetActiveDocument() const
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveDocument() : nullptr;
}

void CMDIFrameWnd::addCommandAction(QAction* action, UINT id)
{
    // An id holds one action: binding another under the same id moves the updates to the new one,
    // while the earlier one still routes its command.
    m_actions[id] = action;
    // Kept before an update can change the text, so that a list command can show it again once its
    // list is empty.
    m_originalTexts[id] = action->text();
    connect(action, &QAction::triggered, this, [this, id] {
        routeCommand(id);
        // A checkable action flips its own mark when triggered; a rule that sets the check puts
        // the mark right here.
        UpdateCommandUI();
    });
}

void CMDIFrameWnd::addCommandMenu(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        // Submenus are bound recursively, and each connects its own aboutToShow. An action without
        // data yields 0 from toUInt, so 0 cannot serve as a command number here.
        if (action->menu())
            addCommandMenu(action->menu());
        else if (const UINT id = action->data().toUInt(); id != 0)
            addCommandAction(action, id);
    }
    connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandUI(); });
}

void CMDIFrameWnd::UpdateCommandUI()
{
    // A rule that only checks its item leaves it enabled, whatever the item showed for the child before.
    for (const auto& [id, action] : m_actions) {
        ActionCmdUI ui(id, *action, *this);
        ui.DoUpdate(*this);
        action->setEnabled(ui.isEnabled());
    }
}

void CMDIFrameWnd::UpdateCommand(CCmdUI& ui)
{
    const auto found = m_actions.find(ui.m_nID);
    if (found == m_actions.end()) {
        ui.DoUpdate(*this);
        return;
    }
    // A bound command is updated on its action, and the answer is then copied to the caller's ui.
    // Text is passed on only when the rule gave one.
    ActionCmdUI actionUi(ui.m_nID, *found->second, *this);
    actionUi.DoUpdate(*this);
    ui.Enable(actionUi.isEnabled());
    ui.SetCheck(actionUi.checkState());
    if (actionUi.text())
        ui.SetText(*actionUi.text());
    ui.SetMenuEntries(actionUi.menuEntries());
}

QAction* CMDIFrameWnd::actionOf(UINT id) const
{
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

std::vector<QAction*> CMDIFrameWnd::listEntryActions(UINT id) const
{
    const auto found = m_listEntries.find(id);
    return found == m_listEntries.end() ? std::vector<QAction*>() : found->second;
}

void CMDIFrameWnd::showListEntries(UINT id, QAction& first, const std::vector<std::string>& entries)
{
    // The former extras go before new ones are added, or the menus would show both lists. Deleting
    // a QAction also takes it out of its menus.
    for (QAction* extra : m_listEntries[id])
        delete extra;
    m_listEntries[id].clear();
    if (entries.empty()) {
        first.setText(m_originalTexts[id]);
        return;
    }
    first.setText(QString::fromStdString(entries.front()));
    // An action shared by several menus shows the list in each of them.
    for (QWidget* widget : first.associatedWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget))
            insertListEntries(id, *menu, first, entries);
}

void CMDIFrameWnd::insertListEntries(UINT id, QMenu& menu, QAction& first, const std::vector<std::string>& entries)
{
    const QList<QAction*> actions = menu.actions();
    const int firstIndex = actions.indexOf(&first);
    // Inserting in front of the action that follows first keeps the entries in order. When first
    // is the last action, before is null and insertAction appends.
    QAction* before = firstIndex + 1 < actions.size() ? actions[firstIndex + 1] : nullptr;
    for (std::size_t index = 1; index < entries.size(); ++index) {
        // Numbers count up from the list's id: with id 100 and entries a, b, c, the first action
        // shows a and routes 100, b routes 101 and c routes 102. The numbers after a list command
        // must be left to its entries.
        const UINT entryId = id + static_cast<UINT>(index);
        auto* entry = new QAction(QString::fromStdString(entries[index]), &menu);
        connect(entry, &QAction::triggered, this, [this, entryId] {
            routeCommand(entryId);
            UpdateCommandUI();
        });
        menu.insertAction(before, entry);
        m_listEntries[id].push_back(entry);
    }
}

bool CMDIFrameWnd::OnCmdMsg(UINT nID, CCmdUI* pCmdUI)
{
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(nID, pCmdUI))
        return true;
    if (handleOwnCommand(nID, pCmdUI))
        return true;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, pCmdUI);
}

void CMDIFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    // A refusal returns before CloseAllDocuments runs and with m_closed still false, so closeEvent
    // ignores the event and the window stays.
    if (app && !app->SaveAllModified())
        return;
    if (app)
        app->CloseAllDocuments(false);
    m_closed = true;
    hide();
    QCoreApplication::exit(0);
}

void CMDIFrameWnd::ShowWindow(int showCommand)
{
    switch (showCommand) {
    case SW_HIDE:
        hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        showMaximized();
        break;
    case SW_SHOWNORMAL:
        showNormal();
        break;
    default:
        show();
        break;
    }
}

void CMDIFrameWnd::closeEvent(QCloseEvent* event)
{
    // OnClose is virtual and may return early, so m_closed, not the call, decides the event. Once
    // it is true, a further close event is accepted without running OnClose again.
    if (!m_closed)
        OnClose();
    if (m_closed)
        event->accept();
    else
        event->ignore();
}

} // namespace platform::app
