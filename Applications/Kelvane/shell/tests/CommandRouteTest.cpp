// Every row of the command table reaches a handler or an update rule in each kind of window whose menu shows
// it: a command that nobody on the route knows only shows greyed out, which no other test notices; one that a
// rule enables where no handler runs it does nothing when chosen. The graphic window needs OpenGL, so the walk
// runs under a virtual X server.

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/shell/CEditorChildFrame.h"
#include "Applications/Kelvane/shell/CExtStatusBar.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/COutputMessagesWnd.h"
#include "Applications/Kelvane/shell/COutputWnd.h"
#include "Applications/Kelvane/shell/CPrgTreeView.h"
#include "Applications/Kelvane/shell/CommandTable.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/Testing/BuildFolders.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kelvanetest {

namespace {

using namespace kelvane;

struct WindowKind {
    unsigned menu;
    const char* name;
};

const WindowKind windowKinds[] = {
    {noDocumentMenu, "no document"}, {programTextMenu, "program text"}, {graphicMenu, "graphic"},
    {pointEditorMenu, "point editor"}, {brushTableMenu, "brush table"}, {colorChangeMenu, "colour change"},
};

// The program window's tree shares the text's menu; whatever the menu enables while the tree is the active view,
// a handler on the tree's route must run.
const WindowKind programTree = {programTextMenu, "program tree"};

// Commands not built yet, each where the menu or the route still lacks it. A gap that the route handles fails
// the walk too, so that the work that builds it removes its line.
struct KnownGap {
    UINT id;
    unsigned menu;
    const char* why;
};

// None is left; the list stays for the next command whose row comes before its handler.
const std::vector<KnownGap> knownGaps = {};

const std::string programText = "MODULE M\n"
                                "  CONST robtarget p10:=[[800,-900,1400],[1,0,0,0],[0,0,0,0],"
                                "[9E9,9E9,9E9,9E9,9E9,9E9]];\n"
                                "  PROC main()\n    MoveL p10,v500,z10,tool0;\n  ENDPROC\n"
                                "ENDMODULE\n";
const std::string brushFile = "MODULE Brushes\n"
                              "  ! Brushtable CFG: Alias=[bd1] ChannelMax0=[1000] ChannelMax1=[1000] "
                              "ChannelMax2=[1000] Comment0=[] Comment1=[] Comment2=[] \n"
                              "  PERS brushdata bd1{3}:=[[1,2,3],[4,5,6],[1,8,9]];\n"
                              "ENDMODULE\n";

// The program tree's popup menus route their commands to the tree view, not along the frame's route.
bool isTreePopupRow(const CommandRow& row)
{
    return row.popup && std::string(row.popup) == "&Pop Up";
}

std::string textOf(const QPlainTextEdit& pane)
{
    return pane.toPlainText().toStdString();
}

std::string describe(const CommandRow& row)
{
    return std::to_string(row.id) + " \"" + (row.text ? row.text : ToolTipOf(row)) + "\"";
}

class CommandRoute : public ShellFixture {
protected:
    CommandRoute()
    {
        registerComponents();
        registerEditorControls();
    }

    CMainFrame& frame() { return *m_app->mainFrame(); }

    // One window of every kind besides the program text's: graphic, point editor, brush table, colour change.
    void openEveryKindOfWindow()
    {
        auto* program = dynamic_cast<CKelvaneDoc*>(m_app->OpenDocumentFile(writeFile("door.prg", programText)));
        ASSERT_NE(program, nullptr);
        ASSERT_NE(m_app->OpenGraphicWindow(*program), nullptr);
        frame().OnNewPointEditorWindow();
        ASSERT_NE(frame().OpenBrushDocument(writeFile("brushes.prg", brushFile)), nullptr);
        const std::filesystem::path data = std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_COLOR_CHANGE_DATA));
        for (const char* name : {"two_sequences_bound_to_cc.prg", "cc.cfg"})
            std::filesystem::copy_file(data / name, m_folder.path() / name);
        ASSERT_NE(frame().OpenColorChangeDocument((m_folder.path() / "two_sequences_bound_to_cc.prg").string()),
                  nullptr);
        processEvents();
    }

    // The commands the route knows while the active child (or none) is of the menu's kind, with the program
    // window's tree as its active view when asked.
    std::set<UINT> answeredCommands(unsigned menu, bool treeActive = false)
    {
        if (menu != noDocumentMenu) {
            platform::app::CMDIChildWnd* childOfKind = nullptr;
            for (platform::app::CMDIChildWnd* child : frame().childFrames())
                if (MenuOfResource(child->resourceId()) == menu)
                    childOfKind = child;
            EXPECT_NE(childOfKind, nullptr);
            if (!childOfKind)
                return {};
            frame().MDIActivate(childOfKind);
            processEvents();
        }
        EXPECT_EQ(frame().MDIGetActive() ? MenuOfResource(frame().MDIGetActive()->resourceId()) : noDocumentMenu,
                  menu);
        auto* editor = dynamic_cast<CEditorChildFrame*>(frame().MDIGetActive());
        CPrgTreeView* tree = editor ? editor->GetTreeView() : nullptr;
        if (editor)
            editor->SetActiveView(treeActive ? static_cast<platform::app::CView*>(tree) : editor->GetTextView());
        std::set<UINT> answered;
        const char* kindName = treeActive ? programTree.name : nameOf(menu);
        const auto ask = [this, &answered, kindName](platform::app::CCmdTarget& route, UINT id) {
            platform::app::CCmdUI ui(id);
            ui.DoUpdate(route);
            if (ui.isAnswered())
                answered.insert(id);
            if (ui.isEnabled() && !platform::app::CCmdUI(id).FindHandler(route))
                m_enabledWithoutHandler.insert({id, kindName});
        };
        for (const CommandRow& row : CommandTable())
            if (row.id != 0 && !isTreePopupRow(row))
                ask(frame(), row.id);
            else if (row.id != 0 && tree)
                ask(*tree, row.id);
        for (const KnownGap& gap : knownGaps)
            ask(frame(), gap.id);
        return answered;
    }

    static const char* nameOf(unsigned menu)
    {
        for (const WindowKind& kind : windowKinds)
            if (kind.menu == menu)
                return kind.name;
        return "";
    }

    // Commands whose rule enables them where nobody runs them, with the kind of window: chosen, they do nothing.
    std::set<std::pair<UINT, std::string>> m_enabledWithoutHandler;
};

TEST_F(CommandRoute, EveryRowIsHandledInEveryKindOfWindowThatShowsIt)
{
    ASSERT_TRUE(initInstance());
    frame().routeCommand(ID_FILE_CLOSE_ALL);
    processEvents();
    std::map<unsigned, std::set<UINT>> answered;
    answered[noDocumentMenu] = answeredCommands(noDocumentMenu);
    openEveryKindOfWindow();
    for (const WindowKind& kind : windowKinds)
        if (kind.menu != noDocumentMenu)
            answered[kind.menu] = answeredCommands(kind.menu);
    answeredCommands(programTree.menu, true);

    const auto isKnownGap = [](UINT id, unsigned menu) {
        for (const KnownGap& gap : knownGaps)
            if (gap.id == id && gap.menu == menu)
                return true;
        return false;
    };
    for (const CommandRow& row : CommandTable()) {
        if (row.id == 0)
            continue;
        bool answeredSomewhere = false;
        for (const WindowKind& kind : windowKinds) {
            const bool known = answered[kind.menu].count(row.id) != 0;
            answeredSomewhere = answeredSomewhere || known;
            if ((row.menus & kind.menu) && !known && !isKnownGap(row.id, kind.menu))
                ADD_FAILURE() << "command " << describe(row) << " in the " << kind.name
                              << " window: no handler and no update rule on the route";
        }
        for (const auto& [id, where] : m_enabledWithoutHandler)
            if (id == row.id)
                ADD_FAILURE() << "command " << describe(row) << " in the " << where
                              << " window: enabled, but no handler on the route runs it";
        // A command of keys, buttons or the tree's popups only belongs to some kind of window.
        if (row.menus == 0 && !answeredSomewhere)
            ADD_FAILURE() << "command " << describe(row) << ": no window handles it";
    }
    for (const KnownGap& gap : knownGaps)
        for (const WindowKind& kind : windowKinds)
            if (kind.menu == gap.menu && answered[kind.menu].count(gap.id) != 0)
                ADD_FAILURE() << "command " << gap.id << " in the " << kind.name
                              << " window is handled now: remove its known gap (" << gap.why << ")";
}

// The status bar shows the first part of a command's prompt while its menu item or button is pointed at; the
// button's tip is the second part.
TEST_F(CommandRoute, MenusAndButtonsShowTheTablesPromptAndTip)
{
    ASSERT_TRUE(initInstance());
    const struct {
        UINT command;
        const char* statusText;
        const char* tip;
    } cases[] = {
        {ID_FILE_SAVE, "Saves the active document", "Save (Ctrl+S)"},
        {ID_CHECK_SYNTAX, "Checks the current program for syntax errors.", "Check Syntax"},
        {ID_WINDOW_TEXT, "Show the text editor window.", "Text Window (Ctrl Shift T)"},
        {ID_WINDOW_POINT_EDITOR, "Shows the Point Editor window.", "Point Editor Window (Ctrl Shift P)"},
        {ID_DISPLAY_PATH, "Displays or hides path in view.", "Display/hide path"},
        {ID_SELECT_NEXT, "", "Select next (Cursor Right)"},
        {ID_FILE_NEW, "", "New"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.command);
        QAction* action = frame().actionOf(test.command);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->statusTip().toStdString(), test.statusText);
        EXPECT_EQ(action->toolTip().toStdString(), test.tip);
        action->showStatusText(&frame());
        EXPECT_EQ(frame().statusBarPanes().GetMessage(), test.statusText);
    }
    QToolButton* pathButton = nullptr;
    for (QToolButton* button : frame().ToolBar(ID_DISPLAY_TOOLBAR)->findChildren<QToolButton*>())
        if (button->defaultAction() == frame().actionOf(ID_DISPLAY_PATH))
            pathButton = button;
    ASSERT_NE(pathButton, nullptr);
    EXPECT_EQ(pathButton->toolTip().toStdString(), "Display/hide path");
    EXPECT_EQ(pathButton->statusTip().toStdString(), "Displays or hides path in view.");
}

// A child's state change runs every command's update rule; one rule that threw there ended the program. The
// new program is made while a maximised child is active, so that its frame shows before its text pane exists.
TEST_F(CommandRoute, EveryKindOfChildIsActivatedMaximisedAndRestoredWithAndWithoutItsDocument)
{
    ASSERT_TRUE(initInstance());
    frame().routeCommand(ID_FILE_CLOSE_ALL);
    openEveryKindOfWindow();
    const auto cycleEveryChild = [this] {
        for (platform::app::CMDIChildWnd* child : frame().childFrames()) {
            std::vector<platform::app::CView*> views{child->GetActiveView()};
            if (auto* editor = dynamic_cast<CEditorChildFrame*>(child))
                views = {editor->GetTextView(), editor->GetTreeView()};
            for (platform::app::CView* view : views) {
                SCOPED_TRACE(child->resourceId());
                frame().MDIActivate(child);
                if (view)
                    child->SetActiveView(view);
                child->showMaximized();
                processEvents();
                frame().UpdateCommandUI();
                child->showNormal();
                processEvents();
                EXPECT_EQ(frame().MDIGetActive(), child);
            }
        }
    };
    cycleEveryChild();
    frame().MDIGetActive()->showMaximized();
    processEvents();
    EXPECT_TRUE(frame().routeCommand(ID_FILE_NEW));
    processEvents();
    cycleEveryChild();
    platform::app::CMultiDocTemplate* programTemplate = m_app->GetTemplates().front();
    platform::app::CDocument* unfinished = programTemplate->CreateNewDocument();
    auto* unfinishedFrame = dynamic_cast<CEditorChildFrame*>(programTemplate->CreateNewFrame(unfinished));
    ASSERT_NE(unfinishedFrame, nullptr);
    unfinishedFrame->show();
    cycleEveryChild();
    programTemplate->InitialUpdateFrame(unfinishedFrame, unfinished);
    cycleEveryChild();

    EXPECT_EQ(textOf(frame().outputWindow().messagesTab()).find("Command "), std::string::npos)
        << textOf(frame().outputWindow().messagesTab());
}

TEST_F(CommandRoute, AFailedCommandIsToldInTheOutputWindow)
{
    ASSERT_TRUE(initInstance());

    m_app->ReportCommandFailure("Command 57643 failed: no pane", true);

    EXPECT_NE(textOf(frame().outputWindow().messagesTab()).find("Command 57643 failed: no pane"), std::string::npos);
}

// Past the command route nothing catches what a slot, a timer or an event handler throws: the application's root
// does, tells it, and the program goes on with its unsaved documents. A text in another code page is shown too.
TEST_F(CommandRoute, WhatASlotOrATimerThrowsIsToldAndTheProgramGoesOnWithItsDocuments)
{
    ASSERT_TRUE(initInstance());
    auto* program = dynamic_cast<CKelvaneDoc*>(m_app->OpenDocumentFile(writeFile("door.prg", programText)));
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(program->InsertTextAt(0, 0, "! unsaved\r\n"), 1);
    QObject receiver;
    const struct {
        const char* source;
        std::function<void(std::function<void()>)> run;
        const char* reason;
        const char* shown;
    } cases[] = {
        {"a queued slot", [&receiver](std::function<void()> throwing) {
             QMetaObject::invokeMethod(&receiver, throwing, Qt::QueuedConnection);
         }, "slot without its pane", "slot without its pane"},
        {"a timer", [](std::function<void()> throwing) { QTimer::singleShot(0, throwing); },
         "timer without its pane", "timer without its pane"},
        {"a timer, in another code page", [](std::function<void()> throwing) { QTimer::singleShot(0, throwing); },
         "Fl\xe4" "che \xfc", "Fl\uFFFDche \uFFFD"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.source);
        const std::string reason = test.reason;
        test.run([reason] { throw std::runtime_error(reason); });
        QElapsedTimer waited;
        waited.start();
        while (textOf(frame().outputWindow().messagesTab()).find(test.shown) == std::string::npos &&
               waited.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_NE(textOf(frame().outputWindow().messagesTab()).find(test.shown), std::string::npos)
            << textOf(frame().outputWindow().messagesTab());
        EXPECT_TRUE(frame().isVisible());
        EXPECT_EQ(frame().MDIGetActive() ? frame().MDIGetActive()->GetActiveDocument() : nullptr, program);
        EXPECT_EQ(program->GetLine(0), "! unsaved");
        EXPECT_TRUE(program->IsModified());
    }
}

// The graphic window's Edit > Events > Change Brush Values is always offered, as its event menu offers it; with no
// event picked it has no brush to edit, changes nothing and says so in the status bar.
TEST_F(CommandRoute, ChangeBrushValuesIsOfferedWithNoEventPickedAndThenSaysWhatItNeeds)
{
    ASSERT_TRUE(initInstance());
    auto* program = dynamic_cast<CKelvaneDoc*>(m_app->OpenDocumentFile(writeFile("door.prg", programText)));
    ASSERT_NE(program, nullptr);
    ASSERT_NE(m_app->OpenGraphicWindow(*program), nullptr);
    processEvents();
    frame().UpdateCommandUI();
    EXPECT_TRUE(frame().actionOf(ID_CHANGE_BRUSH_VALUES)->isEnabled());

    EXPECT_TRUE(frame().routeCommand(ID_CHANGE_BRUSH_VALUES));
    EXPECT_TRUE(m_prompts.prompts().empty());
    EXPECT_FALSE(program->IsModified());
    EXPECT_EQ(frame().statusBarPanes().GetMessage(),
              "Point at an event of a painting movement to change its brush values.");
}

} // namespace

} // namespace kelvanetest
