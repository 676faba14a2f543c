/*
 * Checks what the menus, keys, tool bar buttons and the right-click menu offer and run, and where
 * the keyboard focus is afterwards. Most tests begin with startOnDoorCopy, which opens a fresh
 * copy of the example and activates the frame, since key presses and focus need an active window.
 * They then send key and mouse events or route commands, and read menus, actions, the status line
 * and the file. isEnabled asks the frame's update rules directly; the QAction in a menu is
 * compared after UpdateCommandUI has carried the rules over. Dialog answers are set up before the
 * step that opens the dialog.
 */
#include "Applications/Kelvane/shell/CEditorChildFrame.h"
#include "Applications/Kelvane/shell/CExtStatusBar.h"
#include "Applications/Kelvane/shell/CLomarInstructionGuideToolBox.h"
#include "Applications/Kelvane/shell/CKelvaneView.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/COutputWnd.h"
#include "Applications/Kelvane/shell/CommandTable.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/App/CDocument.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CommandIds.h"
#include "Platform/Testing/BuildFolders.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

namespace kelvanetest {

namespace {

// Used for reading alone: tests open the copy made by startOnDoorCopy and compare it with this
// one.
const std::filesystem::path menuDoorProgram =
    std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_EXAMPLES)) / "painting" / "DOOR.PRG";

// Binary mode, so that line ends count in the comparisons. A file that cannot be opened gives an
// empty string.
std::string readFileBytes(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// A popup as lines: "-" for a separator, "title >" before the lines of a sub-popup, which are indented.
void appendLayout(const QMenu& menu, std::vector<std::string>& lines, const std::string& indent = "")
{
    // Texts are taken with their ampersands and with the key after the tab, so a changed mnemonic
    // or shortcut shows up as a difference too.
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            lines.push_back(indent + "-");
        else if (action->menu()) {
            // The lines of the sub-popup follow with two more spaces of indent: "Recent
            // &Workspaces >" and then "  (None)". Nested popups repeat this at each level.
            lines.push_back(indent + action->menu()->title().toStdString() + " >");
            appendLayout(*action->menu(), lines, indent + "  ");
        } else
            lines.push_back(indent + action->text().toStdString());
    }
}

std::vector<std::string> titlesOf(const std::vector<QMenu*>& menus)
{
    std::vector<std::string> titles;
    for (const QMenu* menu : menus)
        titles.push_back(menu->title().toStdString());
    return titles;
}

// Looks at the widgets inside the area, not at the area itself. Hidden ones are passed over
// because they cannot take the focus, so a window has to be shown, and its events processed,
// before it is searched. Gives null when nothing fits.
QWidget* firstFocusableIn(QWidget& area)
{
    for (QWidget* widget : area.findChildren<QWidget*>())
        if (widget->isVisible() && widget->focusPolicy() != Qt::NoFocus)
            return widget;
    return nullptr;
}

// A compound control may pass the focus to a widget inside it, so a descendant counts as well.
// False for a null control and when no widget of the application has the focus.
bool holdsFocus(const QWidget* control)
{
    const QWidget* focus = QApplication::focusWidget();
    return control && focus && (focus == control || control->isAncestorOf(focus));
}

class KelvaneMenusAndKeys : public ShellFixture {
protected:
    void SetUp() override { registerComponents(); }

    // Looks the window up at each call, which keeps it right in the test that starts the
    // application once for each of its cases.
    kelvane::CMainFrame& frame() { return *m_app->mainFrame(); }

    // Takes the switches by value because the path of the program is added behind them. The start
    // is checked with EXPECT_TRUE, since the ASSERT macros return without a value and cannot stand
    // in a function that returns a string.
    std::string startOnDoorCopy(std::vector<std::string> options = {})
    {
        const std::string program = writeFile("DOOR.PRG");
        std::ofstream(program, std::ios::binary) << readFileBytes(menuDoorProgram);
        options.push_back(program);
        EXPECT_TRUE(initInstance(options));
        // Without an active window the text would not get the focus, and the key presses of the
        // tests would not reach the shortcuts.
        frame().activateWindow();
        processEvents();
        return program;
    }

    // Searches the active child window, so a child has to be open. Tests that press keys in the
    // text check the result for null first.
    QsciScintilla* textControl() { return frame().MDIGetActive()->findChild<QsciScintilla*>(); }

    // The title is compared with its ampersand, so it has to be given as "&File". Null when the
    // menus now shown do not include it.
    QMenu* shownMenu(const char* title)
    {
        for (QMenu* menu : frame().ShownMenus())
            if (menu->title() == title)
                return menu;
        return nullptr;
    }

    // Reads the update rule afresh for each call, independent of when the menus were last updated.
    bool isEnabled(UINT command)
    {
        platform::app::CCmdUI ui(command);
        frame().UpdateCommand(ui);
        return ui.isEnabled();
    }

    // The focus comes back once the window system has made the frame active again.
    static void settle()
    {
        // Two rounds, because handling the first events can post further ones, such as those that
        // give the focus back.
        processEvents();
        processEvents();
    }

    // Escape, once the dialog that the next step opens is up.
    static void escapeTheNextDialog()
    {
        // A modal dialog keeps the calling step from returning, so the key press has to be queued
        // beforehand; the timer then fires in the dialog's own event loop. With no modal dialog up
        // it does nothing.
        QTimer::singleShot(0, [] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
    }
};

TEST_F(KelvaneMenusAndKeys, EachMenuResourceShowsItsPopupsAndItemsInOrder)
{
    const std::string program = startOnDoorCopy();
    // The opened program is the first entry of the recent files, and its number serves as the
    // mnemonic.
    const std::string recentFile = "&1 " + program;
    EXPECT_EQ(titlesOf(frame().ShownMenus()),
              (std::vector<std::string>{"&File", "&Edit", "&View", "&Tools", "&Window", "&Help"}));
    // The whole content of each popup is compared, in order, so an item that is added, moved or
    // renamed has to be changed here too.
    struct {
        const char* popup;
        std::vector<std::string> items;
    } const programTextMenu[] = {
        {"&File",
         {"&New\tCtrl+N", "&Open...\tCtrl+O", "Factory Open...\tShift+Ctrl+O", "&Save\tCtrl+S", "Save &As...", "Re&load", "Close Al&l", "-",
          "New Brushfile...", "Open Brushfile...", "New Color Change File...", "Open Color Change File...",
          "Assign &BrushFile and Table...", "Open Wor&kspace...", "Sa&ve Workspace", "Save Workspace As...",
          "Close Workspa&ce", "Recent &Workspaces >", "  (None)", "-", "&Print...\tCtrl+P", "-", recentFile, "-",
          "E&xit"}},
        {"&Edit",
         {"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "-", "Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "-",
          "&Find...\tCtrl+F", "Find &Next\tF3", "Find Pre&vious\tShift+F3", "R&eplace...\tCtrl+H",
          "&Goto...\tCtrl+G", "-", "&Bookmarks >", "  &Toggle\tCtrl+F2", "  &Next\tF2", "  &Previous\tShift+F2",
          "  &Clear All\tCtrl+Shift+F2"}},
        {"&View",
         {"&Toolbar", "Op&eration Toolbar", "Se&lection Toolbar", "&Display Toolbar", "&Orientation Toolbar",
          "&Fixed Views Toolbar", "C&ustomize Toolbars...", "-", "&Lomar Guide Window\tAlt+0", "&Process Window",
          "O&ffset Window", "&Jogging Window", "&Info Window", "Out&put Window", "&Graphic Window",
          "Te&xt Window", "Point Edito&r Window", "F&ull Screen\tF11", "-", "Synchronization &enabled"}},
        {"&Tools",
         {"&Check Syntax\tF7", "&Workobject...", "&Mirror...", "Context Wi&zard...\tCtrl+W", "-", "Res&ync Document", "Remove &unused robtargets",
          "Convert * to &robtargets", "Convert robargets to &*", "&Touch up program", "-",
          "Edit user defined movements...", "Change &Workobject...", "Change &Tool...", "&Options...",
          "Set &Language...", "Configure &Factory...", "Configure Factory Open...", "Factory &Transfer..."}},
        {"&Window", {"New Graphic Window", "New Point Editor Window", "&Cascade", "&Tile", "&Arrange Icons"}},
        {"&Help", {"&Open Help...\tF1", "&About Kelvane..."}},
    };
    for (const auto& popup : programTextMenu) {
        // Names the popup in a failure, as the checks below are the same for each of them.
        SCOPED_TRACE(popup.popup);
        QMenu* menu = shownMenu(popup.popup);
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> lines;
        appendLayout(*menu, lines);
        EXPECT_EQ(lines, popup.items);
    }

    // With its last child closed the frame changes to a shorter set of menus: Edit, Tools and
    // Window go, and File loses what needs a program, such as Save, Reload and Print. The recent
    // file stays listed.
    frame().MDIGetActive()->close();
    processEvents();
    EXPECT_EQ(titlesOf(frame().ShownMenus()), (std::vector<std::string>{"&File", "&View", "&Help"}));
    std::vector<std::string> file;
    appendLayout(*shownMenu("&File"), file);
    EXPECT_EQ(file, (std::vector<std::string>{"&New\tCtrl+N", "&Open...\tCtrl+O", "Factory Open...\tShift+Ctrl+O",
                                              "Close Al&l", "-",
                                              "New Brushfile...", "Open Brushfile...", "New Color Change File...",
                                              "Open Color Change File...", "Open Wor&kspace...", "Sa&ve Workspace",
                                              "Save Workspace As...", "Close Workspa&ce", "Recent &Workspaces >",
                                              "  (None)", "-", recentFile, "-", "E&xit"}));
}

TEST_F(KelvaneMenusAndKeys, EveryKeyRunsItsCommandFromTheTextTheOutputWindowAndTheGuideUnderItsRule)
{
    startOnDoorCopy();
    QsciScintilla* text = textControl();
    ASSERT_NE(text, nullptr);
    // Selection, bookmark and search text are there to enable commands that depend on them, so
    // that their keys are tested as running and not merely as refused. Scintilla counts lines from
    // 0, so this is six characters of the seventh line.
    text->setSelection(6, 0, 6, 6);
    frame().routeCommand(kelvane::ID_BOOKMARK_TOGGLE);
    frame().SearchText() = "MoveJ";
    // Shown first, because firstFocusableIn accepts visible widgets alone.
    frame().outputWindow().show();
    processEvents();
    QWidget* output = firstFocusableIn(frame().outputWindow());
    QWidget* guide = firstFocusableIn(*frame().GuideBar());
    ASSERT_NE(output, nullptr);
    ASSERT_NE(guide, nullptr);
    // The spy stands in for the route: a key that reaches its command triggers the command's action.
    for (const kelvane::CommandRow& row : kelvane::CommandTable())
        if (row.id != 0)
            QObject::disconnect(frame().actionOf(row.id), &QAction::triggered, &frame(), nullptr);

    for (const kelvane::CommandRow& row : kelvane::CommandTable()) {
        if (!row.keys)
            continue;
        QAction* command = frame().actionOf(row.id);
        ASSERT_NE(command, nullptr) << row.id;
        // Read once for all three places: with the route disconnected, a key press runs no command
        // that could change the state.
        const bool enabled = isEnabled(row.id);
        // A row can hold several key combinations separated by '|', and each one is tried.
        for (const QString& key : QString::fromUtf8(row.keys).split('|')) {
            // Qt packs modifiers and key into one number. For Ctrl+F2 the mask yields the Ctrl
            // modifier, and what remains is the code of F2, the two parts keyClick wants.
            const int chord = QKeySequence::fromString(key, QKeySequence::PortableText)[0];
            const auto modifiers = Qt::KeyboardModifiers(chord & Qt::KeyboardModifierMask);
            const auto code = static_cast<Qt::Key>(chord & ~Qt::KeyboardModifierMask);
            for (QWidget* place : {static_cast<QWidget*>(text), output, guide}) {
                SCOPED_TRACE(key.toStdString() + " in " + place->metaObject()->className());
                // A new spy for each press, so that the count starts from 0.
                QSignalSpy spy(command, &QAction::triggered);
                place->setFocus();
                QTest::keyClick(place, code, modifiers);
                // Exactly one: a key claimed by two actions is ambiguous to Qt and triggers
                // neither, and a disabled command must not be triggered at all.
                EXPECT_EQ(spy.count(), enabled ? 1 : 0);
            }
        }
    }
    using namespace kelvane;
    // The loop above also accepts a key that does nothing when its command is disabled. These
    // commands have to be enabled in this state, so that for them a trigger was really required.
    for (const UINT mustBeEnabled : {ID_CHECK_SYNTAX, ID_EDIT_FIND, ID_EDIT_FIND_NEXT, ID_EDIT_FIND_PREVIOUS,
                                     ID_EDIT_REPLACE, ID_EDIT_GOTO, ID_BOOKMARK_TOGGLE, ID_NAVIGATION_MODE,
                                     ID_BOOKMARK_PREVIOUS, ID_BOOKMARK_CLEAR_ALL, ID_FILE_PRINT, ID_VIEW_LOMAR_GUIDE,
                                     ID_VIEW_FULL_SCREEN, ID_HELP, ID_NEXT_ERROR, ID_HIDE_OUTPUT, ID_WINDOW_GRAPHIC})
        EXPECT_TRUE(isEnabled(mustBeEnabled)) << mustBeEnabled;
}

TEST_F(KelvaneMenusAndKeys, UpdateRulesDecideWhatTheMenuAndTheKeysMayRun)
{
    using namespace kelvane;
    enum class Start { empty, program, readOnlyProgram, restricted };
    // Most cases come in pairs that differ in one thing, the start or the search text.
    // ID_EDIT_FIND_NEXT, for example, is disabled with an empty search text and enabled with
    // "MoveJ".
    struct {
        Start start;
        const char* searchText;
        UINT command;
        bool enabled;
    } const cases[] = {
        {Start::empty, "", ID_CHECK_SYNTAX, false},          {Start::program, "", ID_CHECK_SYNTAX, true},
        {Start::empty, "", ID_WINDOW_GRAPHIC, false},        {Start::program, "", ID_WINDOW_GRAPHIC, true},
        {Start::program, "", ID_EDIT_FIND_NEXT, false},      {Start::program, "MoveJ", ID_EDIT_FIND_NEXT, true},
        {Start::program, "", ID_EDIT_FIND_PREVIOUS, false},  {Start::program, "MoveJ", ID_EDIT_FIND_PREVIOUS, true},
        {Start::program, "", ID_EDIT_PASTE, true},           {Start::readOnlyProgram, "", ID_EDIT_PASTE, false},
        {Start::program, "", ID_FILE_NEW, true},             {Start::restricted, "", ID_FILE_NEW, false},
        {Start::program, "", ID_FILE_OPEN, true},            {Start::restricted, "", ID_FILE_OPEN, false},
        {Start::program, "", ID_FILE_SAVE_AS, true},         {Start::restricted, "", ID_FILE_SAVE_AS, false},
        {Start::readOnlyProgram, "", ID_FILE_SAVE_AS, false}, {Start::readOnlyProgram, "", ID_FILE_SAVE, false},
        {Start::program, "", ID_EDIT_GOTO, true},            {Start::empty, "", ID_EDIT_GOTO, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.command) + " searching \"" + test.searchText + "\"");
        switch (test.start) {
        case Start::empty:
            ASSERT_TRUE(initInstance());
            // Closes whatever the start may have opened, so that the case really runs without a
            // program.
            frame().routeCommand(kelvane::ID_FILE_CLOSE_ALL);
            processEvents();
            break;
        case Start::program:
            startOnDoorCopy();
            break;
        case Start::readOnlyProgram:
            startOnDoorCopy({"/R"});
            break;
        case Start::restricted:
            startOnDoorCopy({"/D"});
            break;
        }
        // Set after the start, because the text is reached through the frame that the start
        // creates.
        frame().SearchText() = test.searchText;
        EXPECT_EQ(isEnabled(test.command), test.enabled);
        // The rule is checked first and then the action that menu and keys use, which must agree
        // with it once the commands have been updated.
        frame().UpdateCommandUI();
        EXPECT_EQ(frame().actionOf(test.command)->isEnabled(), test.enabled);
    }
}

TEST_F(KelvaneMenusAndKeys, TheTextHasTheKeyboardAtStartAndAfterEachDialogSoCtrlSSaves)
{
    const std::string program = startOnDoorCopy();
    QsciScintilla* text = textControl();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(holdsFocus(text));

    // An empty answer stands for a cancelled dialog, so nothing is opened and the focus should
    // return to the same text. It is set before the key press, which uses it at once.
    m_prompts.answerOpenFileDialog(std::nullopt);
    QTest::keyClick(text, Qt::Key_O, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(holdsFocus(text)) << "after Open";

    m_prompts.answerSaveFileDialog(std::nullopt);
    // Save As has no key of its own in the menu, so its action is triggered directly.
    frame().actionOf(platform::app::ID_FILE_SAVE_AS)->trigger();
    settle();
    EXPECT_TRUE(holdsFocus(text)) << "after Save As";

    // Here a real dialog comes up instead of a prepared answer, so it has to be closed by a key
    // press queued in advance.
    escapeTheNextDialog();
    QTest::keyClick(text, Qt::Key_F, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(holdsFocus(text)) << "after Find";

    m_prompts.answerInputDialog(std::nullopt);
    QTest::keyClick(text, Qt::Key_G, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(holdsFocus(text)) << "after Go To";

    text->setCursorPosition(6, 4);
    QTest::keyClicks(text, "X");
    QTest::keyClick(text, Qt::Key_S, Qt::ControlModifier);
    processEvents();
    EXPECT_NE(readFileBytes(program).find("! XFront door"), std::string::npos);
}

// Changes that do not reach the text, such as a workpiece placed, mark the program modified; under the
// read-only switch not even those are written, whichever way Save is asked for.
TEST_F(KelvaneMenusAndKeys, UnderReadOnlyNeitherMenuNorKeyNorButtonSavesAndTheFileStaysUntouched)
{
    const std::string program = startOnDoorCopy({"/R"});
    // Gives Save something to write. With an unmodified program Save could be disabled for that
    // reason alone, and the read-only switch would not be tested.
    frame().GetActiveDocument()->SetModifiedFlag(true);
    const auto written = std::filesystem::last_write_time(program);
    frame().UpdateCommandUI();
    // Buttons are updated separately from the menu's actions, and both states are checked below.
    frame().UpdateToolBarButtons();
    QToolButton* saveButton = nullptr;
    // A button is recognised by the action it stands for, so neither its text nor its place on the
    // bar matters.
    for (QToolButton* button : frame().ToolBar(kelvane::ID_STANDARD_TOOLBAR)->findChildren<QToolButton*>())
        if (button->defaultAction() == frame().actionOf(platform::app::ID_FILE_SAVE))
            saveButton = button;
    ASSERT_NE(saveButton, nullptr);
    EXPECT_FALSE(frame().actionOf(platform::app::ID_FILE_SAVE)->isEnabled());
    EXPECT_FALSE(saveButton->isEnabled());

    // The click and the key go through the disabled controls, while routeCommand goes past them,
    // so the refusal has to hold in the route as well.
    QTest::mouseClick(saveButton, Qt::LeftButton);
    QTest::keyClick(textControl(), Qt::Key_S, Qt::ControlModifier);
    frame().routeCommand(platform::app::ID_FILE_SAVE);
    frame().routeCommand(platform::app::ID_FILE_SAVE_AS);
    settle();
    // The time shows a write even if it put back the same bytes; the comparison of the content
    // covers the rest. No prompt may have appeared either, so Save As was refused before its
    // dialog.
    EXPECT_EQ(std::filesystem::last_write_time(program), written);
    EXPECT_EQ(readFileBytes(program), readFileBytes(menuDoorProgram));
    EXPECT_TRUE(m_prompts.prompts().empty());
}

// File > New chosen over the tool bar: as the menu closed, the window system told the Copy button under the resting
// pointer that the pointer entered it, and the button's prompt stood on the status line instead of New's own.
TEST_F(KelvaneMenusAndKeys, TheButtonAClosingMenuUncoversShowsItsPromptOnlyOnceThePointerMoves)
{
    startOnDoorCopy();
    QToolButton* copyButton = nullptr;
    for (QToolButton* button : frame().ToolBar(kelvane::ID_STANDARD_TOOLBAR)->findChildren<QToolButton*>())
        if (button->defaultAction() == frame().actionOf(kelvane::ID_EDIT_COPY))
            copyButton = button;
    ASSERT_NE(copyButton, nullptr);
    const QPoint overTheButton = copyButton->mapToGlobal(copyButton->rect().center());
    // The pointer is put over the button before the menu opens there, and it does not move again
    // until near the end of the test.
    QCursor::setPos(overTheButton);
    // File is the first entry of the menu bar. Its popup opens at the pointer, so hiding it
    // uncovers the Copy button.
    QMenu& fileMenu = *frame().menuBar()->actions().front()->menu();
    fileMenu.popup(overTheButton);
    processEvents();
    fileMenu.hide();
    frame().actionOf(platform::app::ID_FILE_NEW)->trigger();
    processEvents();
    // What the status line shows after New is the reference: the first enter event must leave it
    // as it is.
    const std::string newsLine = frame().statusBarPanes().GetMessage();
    // The event is sent directly, so the test does not depend on the window system reporting the
    // pointer by itself.
    const auto pointerEnters = [copyButton] {
        QEvent entered(QEvent::Enter);
        QApplication::sendEvent(copyButton, &entered);
    };

    pointerEnters();
    EXPECT_EQ(frame().statusBarPanes().GetMessage(), newsLine);

    // One pixel is enough to count as a movement and still lies on the button.
    QCursor::setPos(overTheButton + QPoint(1, 0));
    pointerEnters();
    EXPECT_EQ(frame().statusBarPanes().GetMessage(), "Copies the selection to the clipboard");
}

// Ctrl+Shift+P opens the program's point editor the first time and brings the same one back after that;
// Ctrl+Shift+T brings the program's text back.
TEST_F(KelvaneMenusAndKeys, TheWindowKeysBringTheProgramsTextAndPointEditorForward)
{
    startOnDoorCopy();
    platform::app::CMDIChildWnd* text = frame().MDIGetActive();
    // Sends the key to the focused widget, as a user's key press would arrive, or to the frame
    // when nothing has the focus. The result is the child window active after things have settled.
    const auto press = [this](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &frame(), key,
                        Qt::ControlModifier | Qt::ShiftModifier);
        settle();
        return frame().MDIGetActive();
    };
    platform::app::CMDIChildWnd* pointEditor = press(Qt::Key_P);
    ASSERT_NE(pointEditor, text);
    // The kind of the window is told by the menu that belongs to its resource, and the same
    // document shows that it edits the program of the text.
    EXPECT_EQ(kelvane::MenuOfResource(pointEditor->resourceId()), kelvane::pointEditorMenu);
    EXPECT_EQ(pointEditor->GetActiveDocument(), text->GetActiveDocument());
    EXPECT_EQ(press(Qt::Key_T), text);
    EXPECT_EQ(press(Qt::Key_P), pointEditor);
    // The second Ctrl+Shift+P added no window: the text and one point editor are all there is.
    EXPECT_EQ(frame().childFrames().size(), 2u);
}

// The child window's own Close takes Ctrl+W as well as Ctrl+F4; Ctrl+W belongs to the context wizard.
TEST_F(KelvaneMenusAndKeys, CtrlWRunsTheContextWizardAndOnlyCtrlF4ClosesTheChild)
{
    startOnDoorCopy();
    QsciScintilla* text = textControl();
    ASSERT_NE(text, nullptr);
    QAction* wizard = frame().actionOf(kelvane::ID_CONTEXT_WIZARD);
    // Cuts the action from the frame, so the key press is counted by the spy without running the
    // wizard.
    QObject::disconnect(wizard, &QAction::triggered, &frame(), nullptr);
    QSignalSpy spy(wizard, &QAction::triggered);
    frame().outputWindow().show();
    processEvents();
    for (QWidget* place : {static_cast<QWidget*>(text), firstFocusableIn(frame().outputWindow())}) {
        ASSERT_NE(place, nullptr);
        place->setFocus();
        QTest::keyClick(place, Qt::Key_W, Qt::ControlModifier);
        processEvents();
        // Checked after each press, so a Ctrl+W taken by the child window's Close fails at the
        // place where it happened.
        EXPECT_EQ(frame().mdiArea()->subWindowList().size(), 1);
    }
    // One trigger from the text and one from the output window.
    EXPECT_EQ(spy.count(), 2);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_F4, Qt::ControlModifier);
    processEvents();
    EXPECT_TRUE(frame().mdiArea()->subWindowList().isEmpty());
}

TEST_F(KelvaneMenusAndKeys, TheFirstStartFillsMostOfTheScreenAndAProgramFillsTheArea)
{
    startOnDoorCopy();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Multiplied before dividing, since 7 / 10 alone is 0 in integers. On a screen 1920 wide the
    // frame has to be at least 1344 wide.
    EXPECT_GE(frame().width(), screen.width() * 7 / 10);
    EXPECT_GE(frame().height(), screen.height() * 7 / 10);
    EXPECT_TRUE(screen.contains(frame().geometry()));
    const platform::app::CMDIChildWnd* child = frame().MDIGetActive();
    ASSERT_NE(child, nullptr);
    const QSize area = frame().mdiArea()->viewport()->size();
    // The child has to fill the area by its size, not by being maximized.
    EXPECT_FALSE(child->isMaximized());
    EXPECT_GE(child->width(), area.width() * 8 / 10);
    EXPECT_GE(child->height(), area.height() * 8 / 10);
}

// Under the read-only switch each command of the table is on one side: it can change a program's text, its model
// or a program file and is refused wherever it is asked for, or it cannot and its window's rules decide, as for
// a writable program. A row on neither side, or on both, is a command nobody has decided for.
TEST_F(KelvaneMenusAndKeys, UnderReadOnlyWhatCanChangeAProgramIsRefusedAndTheRestFollowsItsOwnRules)
{
    using namespace kelvane;
    using namespace platform::app;
    // A command added to the table has to go into this set or into the one below, depending on
    // whether it can change a program's text, its model or a program file; otherwise the test
    // stops at its row.
    const std::set<UINT> changing = {
        ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_SET_VALUES,
        ID_EDIT_OFFSET, ID_EDIT_CLIP, ID_ADD_BRUSH_TABLE, ID_INSERT_COPIED_CELLS, ID_DELETE_SIGNAL_CHANGES,
        ID_DELETE_CELLS, ID_SCALE_SEQUENCE, ID_DELETE_MOVEMENT, ID_OFFSET_MOVEMENTS, ID_SET_TO, ID_SPRAY_DISTANCE,
        ID_EXPAND_MOVEMENT, ID_ADD_PAINTL_EVENT, ID_ADD_SETBRUSH_EVENT, ID_DELETE_EVENT, ID_CHANGE_BRUSH,
        ID_EDIT_CC_POSITION, ID_GUN_ON, ID_GUN_OFF, ID_EDIT_BEAD_VALUES, ID_PATH_CREATION_WIZARD, ID_EDIT_REPLACE,
        ID_EDIT_CUT_LINE, ID_WORKOBJECT, ID_EDIT_MIRROR, ID_CONTEXT_WIZARD, ID_REMOVE_UNUSED_ROBTARGETS,
        ID_CONVERT_INLINE_TO_ROBTARGETS, ID_CONVERT_ROBTARGETS_TO_INLINE, ID_TOUCH_UP_PROGRAM, ID_ASSIGN_CONFIGURATION,
        ID_CHANGE_WORKOBJECT, ID_CHANGE_TOOL, ID_PRG_CUT, ID_PRG_DELETE, ID_PRG_DUPLICATE, ID_PRG_REVERSE,
        ID_PRG_OFFSET_COPY, ID_PRG_MIRROR_COPY, ID_CONTOUR_TO_PATH, ID_ENVELOPE_TO_PATH, ID_LINEAR_TO_PATH,
        // Their dialogs configure a new file that could only be kept by saving it.
        ID_NEW_BRUSH_FILE, ID_NEW_COLOR_CHANGE_FILE,
    };
    // Change Brush Values edits the linked brush table, Assign BrushFile links one: neither touches the program.
    const std::set<UINT> keeping = {
        ID_FILE_NEW, ID_FILE_OPEN, ID_FACTORY_OPEN, ID_FILE_CONFIGURATION_NEW, ID_FILE_CONFIGURATION_EDIT,
        ID_FILE_RELOAD, ID_WINDOW_CLOSE, ID_FILE_CLOSE_ALL, ID_OPEN_BRUSH_FILE, ID_OPEN_COLOR_CHANGE_FILE, ID_ASSIGN_BRUSH_FILE, ID_WORKSPACE_OPEN, ID_WORKSPACE_SAVE,
        ID_WORKSPACE_SAVE_TO, ID_WORKSPACE_CLOSE, ID_WORKSPACE_MRU_FIRST, ID_FILE_PRINT, ID_FILE_PRINT_DIRECT,
        ID_FILE_PRINT_PREVIEW, ID_EXPORT_VRML, ID_FILE_MRU_FIRST, ID_APP_EXIT, ID_EDIT_COPY, ID_EDIT_SELECT_ALL,
        ID_EDIT_DESELECT_ALL, ID_SELECT_MOVEMENTS_IN, ID_MOVEMENTS_IN, ID_CHANGE_BRUSH_VALUES, ID_EDIT_FIND,
        ID_EDIT_FIND_NEXT, ID_EDIT_FIND_PREVIOUS, ID_EDIT_GOTO, ID_BOOKMARK_TOGGLE, ID_BOOKMARK_NEXT,
        ID_BOOKMARK_PREVIOUS, ID_BOOKMARK_CLEAR_ALL, ID_EDIT_FIND_NEXT_SELECTED, ID_EDIT_FIND_PREVIOUS_SELECTED,
        ID_VIEW_TOOLBAR, ID_VIEW_OPERATION_TOOLBAR, ID_VIEW_SELECTION_TOOLBAR, ID_VIEW_DISPLAY_TOOLBAR,
        ID_VIEW_ORIENTATION_TOOLBAR, ID_VIEW_FIXED_VIEWS_TOOLBAR, ID_CUSTOMIZE_TOOLBARS, ID_VIEW_LOMAR_GUIDE,
        ID_VIEW_PROCESS_WINDOW, ID_VIEW_OFFSET_WINDOW, ID_VIEW_JOGGING, ID_VIEW_INFO, ID_VIEW_OUTPUT,
        ID_WINDOW_GRAPHIC, ID_WINDOW_TEXT, ID_WINDOW_POINT_EDITOR, ID_VIEW_FULL_SCREEN, ID_SYNCHRONIZATION_ENABLED,
        ID_EDIT_MODE, ID_NAVIGATION_MODE, ID_VIEW_ALL, ID_VIEW_FRONT, ID_VIEW_BACK, ID_VIEW_LEFT, ID_VIEW_RIGHT,
        ID_VIEW_TOP, ID_VIEW_BOTTOM, ID_PERSPECTIVE_VIEW, ID_PARALLEL_VIEW, ID_LOAD_DEFAULT_VIEW,
        ID_SAVE_DEFAULT_VIEW, ID_QUALITY_HIGH, ID_QUALITY_MEDIUM, ID_QUALITY_LOW, ID_DISPLAY_GRID,
        ID_DELETE_TCP_TRACK, ID_SELECT_PREVIOUS, ID_SELECT_NEXT, ID_SELECT_PREVIOUS_PATH, ID_SELECT_NEXT_PATH,
        ID_DISPLAY_TARGETS, ID_DISPLAY_PATH, ID_DISPLAY_TARGET_NAMES, ID_DISPLAY_ROUTINE_NAMES, ID_DISPLAY_TRIGGERS,
        ID_DISPLAY_BRUSHES, ID_DISPLAY_WORKOBJECTS, ID_DISPLAY_MACHINE_MOVEMENTS, ID_DISPLAY_CAD_DATA,
        ID_DISPLAY_COLOR_CHANGES, ID_DISPLAY_ZONES, ID_DISPLAY_MOVE_DIRECTION, ID_ROTATE_CLOCKWISE,
        ID_ROTATE_COUNTERCLOCKWISE, ID_ZOOM_IN, ID_ZOOM_OUT, ID_ROTATE_UP, ID_ROTATE_DOWN, ID_ROTATE_LEFT,
        ID_ROTATE_RIGHT, ID_PAN_UP, ID_PAN_DOWN, ID_PAN_LEFT, ID_PAN_RIGHT, ID_NEXT_ERROR, ID_HIDE_OUTPUT,
        ID_CHECK_SYNTAX, ID_RESYNC_DOCUMENT, ID_LOAD_3D_TOOL, ID_LOAD_WORKPIECE, ID_WORKPIECE_MANAGER, ID_ANIMATION,
        ID_EDIT_USER_MOTIONS, ID_CONFIGURE_IO_LIST, ID_OPTIONS, ID_SET_LANGUAGE, ID_CONFIGURE_FACTORY,
        ID_CONFIGURE_FACTORY_OPEN, ID_FACTORY_TRANSFER, ID_PRG_COPY, ID_PAINT_SURFACE, ID_WINDOW_NEW_GRAPHIC,
        ID_WINDOW_NEW_POINT_EDITOR, ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE, ID_HELP,
        ID_ABOUT_BRUSH_EDITOR, ID_ABOUT_COLOR_CHANGE, ID_APP_ABOUT,
    };
    startOnDoorCopy({"/R"});
    for (const CommandRow& row : CommandTable()) {
        if (row.id == 0)
            continue;
        // Rows without a menu text are named by their tool tip, so that a failure can be traced to
        // its command.
        SCOPED_TRACE(std::to_string(row.id) + " " + (row.text ? row.text : ToolTipOf(row)));
        // A set counts an id as 0 or 1, so the sum is 0 for a command in neither set and 2 for one
        // in both.
        ASSERT_EQ(changing.count(row.id) + keeping.count(row.id), 1u) << "on neither side or on both";
        EXPECT_EQ(m_app->IsCommandRefused(row.id), changing.count(row.id) != 0);
        // Checked in one direction only: a refused command must be disabled, but one that keeps
        // the program may be disabled too, by its own rules, such as Copy without a selection.
        if (changing.count(row.id)) {
            EXPECT_FALSE(isEnabled(row.id));
        }
    }
    // Both are always enabled while a program is open, the second also in the program text's File menu.
    EXPECT_TRUE(isEnabled(ID_ASSIGN_BRUSH_FILE));
    // Carries the rules over to the actions, so that the next two lines see what the menu shows.
    frame().UpdateCommandUI();
    EXPECT_TRUE(frame().actionOf(ID_ASSIGN_BRUSH_FILE)->isEnabled());
    EXPECT_FALSE(frame().actionOf(ID_CONTEXT_WIZARD)->isEnabled());
}

// The text's right-click menu asks the rules that the main menu asks: under the read-only switch the Context
// Wizard is grey in both, and so is every item the main window shows grey.
TEST_F(KelvaneMenusAndKeys, TheTextsRightClickMenuShowsEachItemAsTheMainWindowDoes)
{
    startOnDoorCopy({"/R"});
    auto* editor = dynamic_cast<kelvane::CEditorChildFrame*>(frame().MDIGetActive());
    ASSERT_NE(editor, nullptr);
    auto* view = dynamic_cast<kelvane::CKelvaneView*>(editor->GetTextView());
    ASSERT_NE(view, nullptr);
    std::vector<std::pair<std::string, bool>> items;
    // OnMouseDown does not return while the menu is open, so the menu is read from a timer. When
    // no popup is up yet, the function queues itself again. It refers to itself and to items by
    // reference, so both have to live until the menu has been read.
    std::function<void()> look = [&items, &look] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            QTimer::singleShot(0, look);
            return;
        }
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                items.emplace_back(action->text().toStdString(), action->isEnabled());
        // Closing the menu is what lets OnMouseDown return; without it the test would wait for a
        // user.
        menu->hide();
    };
    QTimer::singleShot(0, look);
    view->OnMouseDown(2, 0, 10, 10);

    // Find stays enabled because it changes nothing. Copy is allowed under the read-only switch
    // but grey for want of a selection, and the two Find commands for previous and next are grey
    // because the search text is empty.
    const std::vector<std::pair<std::string, bool>> expected = {
        {"Cu&t\tCtrl+X", false}, {"&Copy\tCtrl+C", false}, {"&Paste\tCtrl+V", false}, {"&Find...\tCtrl+F", true},
        {"Find &Next\tF3", false}, {"Find Pre&vious\tShift+F3", false}, {"R&eplace...\tCtrl+H", false},
        {"Context Wi&zard...\tCtrl+W", false},
    };
    EXPECT_EQ(items, expected);
    // The same two commands put to the main window, so that the menus are shown to agree for one
    // refused by its own rule and one refused by the switch.
    for (const UINT id : {kelvane::ID_EDIT_FIND_NEXT, kelvane::ID_CONTEXT_WIZARD})
        EXPECT_FALSE(isEnabled(id)) << id;
}

} // namespace

} // namespace kelvanetest
