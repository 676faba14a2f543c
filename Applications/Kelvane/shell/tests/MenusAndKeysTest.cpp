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
#include <QMdiArea>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kelvanetest {

namespace {

const std::filesystem::path menuDoorProgram =
    std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_EXAMPLES)) / "painting" / "DOOR.PRG";

std::string readFileBytes(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// A popup as lines: "-" for a separator, "title >" before the lines of a sub-popup, which are indented.
void appendLayout(const QMenu& menu, std::vector<std::string>& lines, const std::string& indent = "")
{
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            lines.push_back(indent + "-");
        else if (action->menu()) {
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

QWidget* firstFocusableIn(QWidget& area)
{
    for (QWidget* widget : area.findChildren<QWidget*>())
        if (widget->isVisible() && widget->focusPolicy() != Qt::NoFocus)
            return widget;
    return nullptr;
}

bool holdsFocus(const QWidget* control)
{
    const QWidget* focus = QApplication::focusWidget();
    return control && focus && (focus == control || control->isAncestorOf(focus));
}

class KelvaneMenusAndKeys : public ShellFixture {
protected:
    void SetUp() override { registerComponents(); }

    kelvane::CMainFrame& frame() { return *m_app->mainFrame(); }

    std::string startOnDoorCopy(std::vector<std::string> options = {})
    {
        const std::string program = writeFile("DOOR.PRG");
        std::ofstream(program, std::ios::binary) << readFileBytes(menuDoorProgram);
        options.push_back(program);
        EXPECT_TRUE(initInstance(options));
        frame().activateWindow();
        processEvents();
        return program;
    }

    QsciScintilla* textControl() { return frame().MDIGetActive()->findChild<QsciScintilla*>(); }

    QMenu* shownMenu(const char* title)
    {
        for (QMenu* menu : frame().ShownMenus())
            if (menu->title() == title)
                return menu;
        return nullptr;
    }

    bool isEnabled(UINT command)
    {
        platform::app::CCmdUI ui(command);
        frame().UpdateCommand(ui);
        return ui.isEnabled();
    }

    // The focus comes back once the window system has made the frame active again.
    static void settle()
    {
        processEvents();
        processEvents();
    }

    // Escape, once the dialog that the next step opens is up.
    static void escapeTheNextDialog()
    {
        QTimer::singleShot(0, [] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
    }
};

TEST_F(KelvaneMenusAndKeys, EachMenuResourceShowsItsPopupsAndItemsInOrder)
{
    const std::string program = startOnDoorCopy();
    const std::string recentFile = "&1 " + program;
    EXPECT_EQ(titlesOf(frame().ShownMenus()),
              (std::vector<std::string>{"&File", "&Edit", "&View", "&Tools", "&Window", "&Help"}));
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
        SCOPED_TRACE(popup.popup);
        QMenu* menu = shownMenu(popup.popup);
        ASSERT_NE(menu, nullptr);
        std::vector<std::string> lines;
        appendLayout(*menu, lines);
        EXPECT_EQ(lines, popup.items);
    }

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
    text->setSelection(6, 0, 6, 6);
    frame().routeCommand(kelvane::ID_BOOKMARK_TOGGLE);
    frame().SearchText() = "MoveJ";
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
        const bool enabled = isEnabled(row.id);
        for (const QString& key : QString::fromUtf8(row.keys).split('|')) {
            const int chord = QKeySequence::fromString(key, QKeySequence::PortableText)[0];
            const auto modifiers = Qt::KeyboardModifiers(chord & Qt::KeyboardModifierMask);
            const auto code = static_cast<Qt::Key>(chord & ~Qt::KeyboardModifierMask);
            for (QWidget* place : {static_cast<QWidget*>(text), output, guide}) {
                SCOPED_TRACE(key.toStdString() + " in " + place->metaObject()->className());
                QSignalSpy spy(command, &QAction::triggered);
                place->setFocus();
                QTest::keyClick(place, code, modifiers);
                EXPECT_EQ(spy.count(), enabled ? 1 : 0);
            }
        }
    }
    using namespace kelvane;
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
        frame().SearchText() = test.searchText;
        EXPECT_EQ(isEnabled(test.command), test.enabled);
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

    m_prompts.answerOpenFileDialog(std::nullopt);
    QTest::keyClick(text, Qt::Key_O, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(holdsFocus(text)) << "after Open";

    m_prompts.answerSaveFileDialog(std::nullopt);
    frame().actionOf(platform::app::ID_FILE_SAVE_AS)->trigger();
    settle();
    EXPECT_TRUE(holdsFocus(text)) << "after Save As";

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
    frame().GetActiveDocument()->SetModifiedFlag(true);
    const auto written = std::filesystem::last_write_time(program);
    frame().UpdateCommandUI();
    frame().UpdateToolBarButtons();
    QToolButton* saveButton = nullptr;
    for (QToolButton* button : frame().ToolBar(kelvane::ID_STANDARD_TOOLBAR)->findChildren<QToolButton*>())
        if (button->defaultAction() == frame().actionOf(platform::app::ID_FILE_SAVE))
            saveButton = button;
    ASSERT_NE(saveButton, nullptr);
    EXPECT_FALSE(frame().actionOf(platform::app::ID_FILE_SAVE)->isEnabled());
    EXPECT_FALSE(saveButton->isEnabled());

    QTest::mouseClick(saveButton, Qt::LeftButton);
    QTest::keyClick(textControl(), Qt::Key_S, Qt::ControlModifier);
    frame().routeCommand(platform::app::ID_FILE_SAVE);
    frame().routeCommand(platform::app::ID_FILE_SAVE_AS);
    settle();
    EXPECT_EQ(std::filesystem::last_write_time(program), written);
    EXPECT_EQ(readFileBytes(program), readFileBytes(menuDoorProgram));
    EXPECT_TRUE(m_prompts.prompts().empty());
}

// Ctrl+Shift+P opens the program's point editor the first time and brings the same one back after that;
// Ctrl+Shift+T brings the program's text back.
TEST_F(KelvaneMenusAndKeys, TheWindowKeysBringTheProgramsTextAndPointEditorForward)
{
    startOnDoorCopy();
    platform::app::CMDIChildWnd* text = frame().MDIGetActive();
    const auto press = [this](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &frame(), key,
                        Qt::ControlModifier | Qt::ShiftModifier);
        settle();
        return frame().MDIGetActive();
    };
    platform::app::CMDIChildWnd* pointEditor = press(Qt::Key_P);
    ASSERT_NE(pointEditor, text);
    EXPECT_EQ(kelvane::MenuOfResource(pointEditor->resourceId()), kelvane::pointEditorMenu);
    EXPECT_EQ(pointEditor->GetActiveDocument(), text->GetActiveDocument());
    EXPECT_EQ(press(Qt::Key_T), text);
    EXPECT_EQ(press(Qt::Key_P), pointEditor);
    EXPECT_EQ(frame().childFrames().size(), 2u);
}

// The child window's own Close takes Ctrl+W as well as Ctrl+F4; Ctrl+W belongs to the context wizard.
TEST_F(KelvaneMenusAndKeys, CtrlWRunsTheContextWizardAndOnlyCtrlF4ClosesTheChild)
{
    startOnDoorCopy();
    QsciScintilla* text = textControl();
    ASSERT_NE(text, nullptr);
    QAction* wizard = frame().actionOf(kelvane::ID_CONTEXT_WIZARD);
    QObject::disconnect(wizard, &QAction::triggered, &frame(), nullptr);
    QSignalSpy spy(wizard, &QAction::triggered);
    frame().outputWindow().show();
    processEvents();
    for (QWidget* place : {static_cast<QWidget*>(text), firstFocusableIn(frame().outputWindow())}) {
        ASSERT_NE(place, nullptr);
        place->setFocus();
        QTest::keyClick(place, Qt::Key_W, Qt::ControlModifier);
        processEvents();
        EXPECT_EQ(frame().mdiArea()->subWindowList().size(), 1);
    }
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
    EXPECT_GE(frame().width(), screen.width() * 7 / 10);
    EXPECT_GE(frame().height(), screen.height() * 7 / 10);
    EXPECT_TRUE(screen.contains(frame().geometry()));
    const platform::app::CMDIChildWnd* child = frame().MDIGetActive();
    ASSERT_NE(child, nullptr);
    const QSize area = frame().mdiArea()->viewport()->size();
    EXPECT_FALSE(child->isMaximized());
    EXPECT_GE(child->width(), area.width() * 8 / 10);
    EXPECT_GE(child->height(), area.height() * 8 / 10);
}

} // namespace

} // namespace kelvanetest
