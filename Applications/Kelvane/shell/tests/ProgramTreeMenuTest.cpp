// The program tree's context menu as a user's mouse opens it, under a window manager whose focus follows the
// pointer: twm on the virtual X server, clicks and keys through the server's test input (xdotool).

#include "Applications/Kelvane/shell/CEditorChildFrame.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/CPrgTreeView.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/ContextMenuWatch.h"
#include "Platform/Testing/XWindowManager.h"
#include "Platform/Ui/QtPromptService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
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

    // The program under twm, its tree showing the routine: where the routine lies on the screen.
    void startWithTheTreeShowingTheRoutine()
    {
        ASSERT_TRUE(m_windowManager.WaitUntilRunning()) << "twm did not start (setup.sh installs it)";
        ASSERT_TRUE(initInstance({writeFile("door.prg", treeProgramText)}));
        kelvane::CMainFrame& frame = *m_app->mainFrame();
        ASSERT_TRUE(eventsUntil([&] { return m_windowManager.Frames(frame); }));
        auto* editor = dynamic_cast<kelvane::CEditorChildFrame*>(frame.MDIGetActive());
        ASSERT_NE(editor, nullptr);
        m_tree = editor->GetTreeView();
        QTreeWidget& items = *m_tree->Tree();
        ASSERT_TRUE(eventsUntil([&] { return !items.findItems("main", Qt::MatchRecursive).isEmpty(); }));
        QTreeWidgetItem* routine = items.findItems("main", Qt::MatchRecursive).front();
        items.scrollToItem(routine);
        processEvents();
        m_routineOnScreen = m_windowManager.ScreenPoint(*items.viewport(), items.visualItemRect(routine).center());
    }

    XWindowManager m_windowManager;
    kelvane::CPrgTreeView* m_tree = nullptr;
    QPoint m_routineOnScreen;
};

// Clicks, as a user's mouse does, the command of the tree's menu and then the button of the question the command
// asks, each once the X server shows it; and tells whether the question closed on its click. It runs from a timer,
// which fires inside the menu's and the question's own loops too. A question that takes no click is closed after
// the limit, so that the case ends.
class QuestionFromTheTreesMenu {
public:
    QuestionFromTheTreesMenu(const XWindowManager& windowManager, const QString& command,
                             QMessageBox::StandardButton answer)
        : m_windowManager(windowManager), m_command(command), m_answer(answer)
    {
        m_ticks.setInterval(20);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] { step(); });
        m_ticks.start();
    }

    bool isDone() const { return m_step == Step::done; }
    bool closedOnTheClick() const { return m_closedOnTheClick; }
    const QString& questionText() const { return m_questionText; }

private:
    enum class Step { menu, question, closing, done };

    void step()
    {
        switch (m_step) {
        case Step::menu: return clickTheCommand();
        case Step::question: return clickTheAnswer();
        case Step::closing: return watchTheQuestionClose();
        case Step::done: return;
        }
    }

    void clickTheCommand()
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || !m_windowManager.Shows(*menu))
            return;
        const QList<QAction*> actions = menu->actions();
        const auto command = std::find_if(actions.begin(), actions.end(),
                                          [this](const QAction* action) { return action->text() == m_command; });
        if (command == actions.end()) {
            ADD_FAILURE() << "the tree's menu has no " << m_command.toStdString();
            menu->close();
            m_step = Step::done;
            return;
        }
        clickAt(m_windowManager.ScreenPoint(*menu, menu->actionGeometry(*command).center()));
        m_step = Step::question;
    }

    void clickTheAnswer()
    {
        m_question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (m_question == nullptr || !m_windowManager.Shows(*m_question))
            return;
        m_questionText = m_question->text();
        const QAbstractButton* button = m_question->button(m_answer);
        if (button == nullptr) {
            ADD_FAILURE() << "the question has not the button asked for";
            m_question->reject();
            m_step = Step::done;
            return;
        }
        clickAt(m_windowManager.ScreenPoint(*button, button->rect().center()));
        m_clicked = std::chrono::steady_clock::now();
        m_step = Step::closing;
    }

    void watchTheQuestionClose()
    {
        if (m_question == nullptr || !m_question->isVisible()) {
            m_closedOnTheClick = true;
            m_step = Step::done;
        } else if (std::chrono::steady_clock::now() - m_clicked > eventLimit) {
            m_question->reject();
            m_step = Step::done;
        }
    }

    static void clickAt(const QPoint& screen)
    {
        testing_support::ChildProcess::run(
            {"/usr/bin/xdotool", "mousemove", std::to_string(screen.x()), std::to_string(screen.y()), "click", "1"});
    }

    const XWindowManager& m_windowManager;
    const QString m_command;
    const QMessageBox::StandardButton m_answer;
    QTimer m_ticks;
    Step m_step = Step::menu;
    QPointer<QMessageBox> m_question;
    QString m_questionText;
    std::chrono::steady_clock::time_point m_clicked;
    bool m_closedOnTheClick = false;
};

} // namespace

// A menu closed with Escape left the focus where the window manager put it while the menu was open; the tree's menu,
// opened on the press of the next right click, then lost the focus as it appeared and Qt closed it at once: 3 to 5
// right clicks in 8 showed nothing.
TEST_F(ProgramTreeMenuUnderWindowManager, TheFirstRightClickAfterAMenuClosedWithEscapeOpensTheTreesMenu)
{
    startWithTheTreeShowingTheRoutine();
    ASSERT_FALSE(HasFatalFailure());
    kelvane::CMainFrame& frame = *m_app->mainFrame();
    QAction* fileMenu = frame.menuBar()->actions().front();
    const QPoint fileMenuOnScreen =
        m_windowManager.ScreenPoint(*frame.menuBar(), frame.menuBar()->actionGeometry(fileMenu).center());

    ContextMenuWatch watch([](QMenu& menu) { menu.close(); }, m_tree);
    qApp->installEventFilter(&watch);
    constexpr int clicks = 8;
    for (int click = 0; click < clicks; ++click) {
        ASSERT_TRUE(clickAt(fileMenuOnScreen, "1"));
        ASSERT_TRUE(eventsUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        ASSERT_TRUE(xdotool({"key", "Escape"}));
        ASSERT_TRUE(eventsUntil([] { return QApplication::activePopupWidget() == nullptr; }));
        const int closedBefore = watch.closed;
        ASSERT_TRUE(clickAt(m_routineOnScreen, "3"));
        eventsUntil([&] { return watch.closed > closedBefore; });
    }
    qApp->removeEventFilter(&watch);

    EXPECT_EQ(watch.stayedOpen, clicks);
    EXPECT_EQ(watch.closed, watch.shown);
}

// The command chosen in the tree's menu ran inside the menu's loop, while the tree still held the pointer: its
// question took keys but no click, and a user who answers with the mouse found the program frozen on it.
TEST_F(ProgramTreeMenuUnderWindowManager, AQuestionChosenFromTheTreesMenuClosesOnAClick)
{
    startWithTheTreeShowingTheRoutine();
    ASSERT_FALSE(HasFatalFailure());
    // The question as a user sees it, with Qt's own box.
    platform::QtPromptService realPrompts;
    QuestionFromTheTreesMenu question(m_windowManager, "&Delete", QMessageBox::Cancel);

    ASSERT_TRUE(clickAt(m_routineOnScreen, "3"));
    ASSERT_TRUE(eventsUntil([&] { return question.isDone(); }));

    EXPECT_EQ(question.questionText().toStdString(), "Do You really want to delete 'main'?");
    EXPECT_TRUE(question.closedOnTheClick());
    EXPECT_FALSE(m_tree->Tree()->findItems("main", Qt::MatchRecursive).isEmpty());
}

} // namespace kelvanetest
