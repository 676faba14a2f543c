#pragma once
// The main window: an MDI area of child frames, and the route of every command: the active child frame
// (its active view, that view's document, the document's template), then the main frame, then the
// application. Menu and toolbar actions are bound to command numbers; their update rules are applied when a
// menu opens, after each command and when another child becomes active.

#include "Platform/App/CCmdTarget.h"
#include "Platform/App/UncoveredStatusTips.h"

#include <QMainWindow>
#include <QString>

#include <map>
#include <string>
#include <vector>

class QAction;
class QMdiArea;
class QMenu;

namespace platform::app {

class CCmdUI;
class CDocument;
class CMDIChildWnd;
class CView;

class CMDIFrameWnd : public QMainWindow, public CCmdTarget {
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    // Sets up the frame; the base sets its title to the application's name. False ends the start-up.
    virtual bool LoadFrame(UINT nIDResource);

    QMdiArea* mdiArea() const { return m_mdiArea; }
    CMDIChildWnd* MDIGetActive() const;
    void MDIActivate(CMDIChildWnd* child);
    std::vector<CMDIChildWnd*> childFrames() const;
    CView* GetActiveView() const;
    CDocument* GetActiveDocument() const;

    // Binds an action to a command number: triggering it routes the command.
    void addCommandAction(QAction* action, UINT id);
    // Binds every action of a menu that carries a command number (QAction::data), and updates them when it opens.
    void addCommandMenu(QMenu* menu);
    // Applies the update rules to every bound action.
    void UpdateCommandUI();
    // The update rule's answer for one command, as a menu item would show it.
    void UpdateCommand(CCmdUI& ui);
    QAction* actionOf(UINT id) const;
    // The actions a list command shows after its own (its second entry on).
    std::vector<QAction*> listEntryActions(UINT id) const;

    // The command's route; true when some target handled it.
    bool OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;

    // The framework's close: saves or discards modified documents (the user may cancel), closes them, and
    // ends the program's main loop. Frames that do more first override it and call it.
    virtual void OnClose();
    bool isClosed() const { return m_closed; }

    // Sets the window's visibility and state from a show command.
    void ShowWindow(int showCommand);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class ActionCmdUI;

    void showListEntries(UINT id, QAction& first, const std::vector<std::string>& entries);
    void insertListEntries(UINT id, QMenu& menu, QAction& first, const std::vector<std::string>& entries);

    QMdiArea* m_mdiArea;
    UncoveredStatusTips m_uncoveredStatusTips;
    std::map<UINT, QAction*> m_actions;
    std::map<UINT, QString> m_originalTexts;
    std::map<UINT, std::vector<QAction*>> m_listEntries;
    bool m_closed = false;
};

} // namespace platform::app
