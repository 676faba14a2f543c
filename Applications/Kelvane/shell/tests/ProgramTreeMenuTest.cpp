// The program tree's context menu as a user's mouse opens it, under a window manager whose focus follows the
// pointer: twm on the virtual X server, clicks and keys through the server's test input (xdotool).

#include "Applications/Kelvane/shell/CEditorChildFrame.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/CPrgTreeView.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/ContextMenuWatch.h"
#include "Platform/Testing/XWindowManager.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace kelvanetest {

namespace {

using testing_support::ContextMenuWatch;
using testing_support::XWindowManager;

// How long a loaded machine may take to show a window or a menu; only a failure waits it out.
constexpr std::chrono::seconds eventLimit{30};

const std::string treeProgramText = "MODULE DOOR\n  PROC main()\n    MoveL p10,v500,z10,tool0;\n  ENDPROC\nENDMODULE\n";

class ProgramTreeMenuUnderWindowManager : public ShellFixture {
protected:
    ProgramTreeMenuUnderWindowManager() { registerComponents(); }

    static bool xdotool(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> command{"/usr/bin/xdotool"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return testing_support::ChildProcess::run(command) == 0;
    }

    static bool clickAt(const QPoint& screen, const char* button)
    {
        return xdotool({"mousemove", std::to_string(screen.x()), std::to_string(screen.y()), "click", button});
    }

    // Handles events until the condition holds or the time is up; true when it held.
    static bool eventsUntil(const std::function<bool()>& done)
    {
        return testing_support::ChildProcess::waitUntil(
            [&done] {
                processEvents();
                return done();
            },
            eventLimit);
    }

    XWindowManager m_windowManager;
};

} // namespace

// A menu closed with Escape left the focus where the window manager put it while the menu was open; the tree's menu,
// opened on the press of the next right click, then lost the focus as it appeared and Qt closed it at once: 3 to 5
// right clicks in 8 showed nothing.
TEST_F(ProgramTreeMenuUnderWindowManager, TheFirstRightClickAfterAMenuClosedWithEscapeOpensTheTreesMenu)
{
    ASSERT_TRUE(m_windowManager.WaitUntilRunning()) << "twm did not start (setup.sh installs it)";
    ASSERT_TRUE(initInstance({writeFile("door.prg", treeProgramText)}));
    kelvane::CMainFrame& frame = *m_app->mainFrame();
    ASSERT_TRUE(eventsUntil([&] { return m_windowManager.Frames(frame); }));
    auto* editor = dynamic_cast<kelvane::CEditorChildFrame*>(frame.MDIGetActive());
    ASSERT_NE(editor, nullptr);
    kelvane::CPrgTreeView& tree = *editor->GetTreeView();
    QTreeWidget& items = *tree.Tree();
    ASSERT_TRUE(eventsUntil([&] { return !items.findItems("main", Qt::MatchRecursive).isEmpty(); }));
    QTreeWidgetItem* routine = items.findItems("main", Qt::MatchRecursive).front();
    items.scrollToItem(routine);
    processEvents();
    const QPoint routineOnScreen =
        m_windowManager.ScreenPoint(*items.viewport(), items.visualItemRect(routine).center());
    QAction* fileMenu = frame.menuBar()->actions().front();
    const QPoint fileMenuOnScreen =
        m_windowManager.ScreenPoint(*frame.menuBar(), frame.menuBar()->actionGeometry(fileMenu).center());

    ContextMenuWatch watch([](QMenu& menu) { menu.close(); }, &tree);
    qApp->installEventFilter(&watch);
    constexpr int clicks = 8;
    for (int click = 0; click < clicks; ++click) {
        ASSERT_TRUE(clickAt(fileMenuOnScreen, "1"));
        ASSERT_TRUE(eventsUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        ASSERT_TRUE(xdotool({"key", "Escape"}));
        ASSERT_TRUE(eventsUntil([] { return QApplication::activePopupWidget() == nullptr; }));
        const int closedBefore = watch.closed;
        ASSERT_TRUE(clickAt(routineOnScreen, "3"));
        eventsUntil([&] { return watch.closed > closedBefore; });
    }
    qApp->removeEventFilter(&watch);

    EXPECT_EQ(watch.stayedOpen, clicks);
    EXPECT_EQ(watch.closed, watch.shown);
}

} // namespace kelvanetest
