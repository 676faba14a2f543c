/*
 * Runs the shell application inside the test process and checks its main window from outside: name
 * order, the speed and zone boxes, bars, command states, window placement, closing and text
 * colours. A test starts the program with initInstance, drives the frame by commands, keys or
 * window calls, then reads back widgets, profile entries or file bytes. Where a setting has to
 * survive a restart, the frame is closed first, then m_app is reset and started again, so the
 * second window is built from what the first one stored. Programs are opened from a copy of the
 * example, which itself is just read.
 */
#include "Applications/Kelvane/modeldoc/IKelvaneTextDocument.h"
#include "Applications/Kelvane/shell/CCustomizeToolBarsDlg.h"
#include "Applications/Kelvane/shell/CEditorChildFrame.h"
#include "Applications/Kelvane/shell/CLomarInstructionGuideToolBox.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/modeldoc/CompareNatural.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/App/CDocument.h"
#include "Platform/App/CommandIds.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Ui/PromptCodes.h"
#include "Shared/LomarModel/CLomarParser.h"
#include "Shared/Textpane3/CTextpane3.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPixmap>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kelvanetest {

namespace {

// Source for copyOfDoor and the reference for comparing bytes afterwards. Tests open the copy, so
// the example in the source tree keeps its content.
const std::filesystem::path doorProgram = std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_EXAMPLES)) / "painting" / "DOOR.PRG";

// The expected value is compared for equality, so CompareNatural has to return exactly -1, 0 or 1;
// a difference of any other size with the right sign would fail.
struct NaturalCase {
    const char* a;
    const char* b;
    int expected;
};

TEST(KelvaneCompareNatural, NumbersOfDifferentLengthsCountByValueTheRestByteByByte)
{
    // "v5" against "v10" gives -1 because 5 is less than 10, although the byte '1' sorts before
    // '5'. "vmax" follows "v7000" because 'm' is a greater byte than '7'. In "a2b10" against
    // "a2b9" the first numbers are equal and the second pair decides. "v007" equals "v7", so a
    // result of 0 does not mean that the two strings are identical.
    const NaturalCase cases[] = {
        {"v10", "v10", 0},   {"v5", "v10", -1},    {"v10", "v100", -1}, {"v100", "v5", 1},
        {"z10", "z15", -1},  {"vmax", "v5", 1},    {"vmax", "v7000", 1}, {"v250", "v200", 1},
        {"v250", "v300", -1}, {"fine", "z1", -1},  {"a2b10", "a2b9", 1}, {"a10", "b5", -1},
        {"v007", "v7", 0},  {"", "v1", -1},
        // Numbers beyond the range of long count as its largest value.
        {"v99999999999999999999", "v9223372036854775807", 0}, {"v99999999999999999999", "v922337203685477580", 1},
    };
    for (const NaturalCase& test : cases)
        EXPECT_EQ(kelvane::CompareNatural(test.a, test.b), test.expected) << test.a << " against " << test.b;
}

// Reads the entries in the order the box shows them, so a comparison with SpeedList covers order
// and duplicates as well as content.
std::vector<std::string> boxEntries(const QComboBox& box)
{
    std::vector<std::string> entries;
    for (int index = 0; index < box.count(); ++index)
        entries.push_back(box.itemText(index).toStdString());
    return entries;
}

// Binary mode keeps line ends as they are on disk, which the byte comparisons need. A file that
// cannot be opened gives an empty string.
std::string readBytes(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

class KelvaneMainFrame : public ShellFixture {
protected:
    // Does no more than register: each test starts the application itself, because the arguments
    // and the profile it needs differ.
    void SetUp() override { registerComponents(); }

    // Asks the application again at each call, so after m_app.reset() and another start it gives
    // the new window. It needs a successful start before it, which is why the tests assert
    // initInstance.
    kelvane::CMainFrame& frame() { return *m_app->mainFrame(); }

    // The temporary stream is destroyed at the end of its statement, which flushes and closes it,
    // so the copy is complete on disk before its path is handed out.
    std::string copyOfDoor()
    {
        const std::string program = writeFile("DOOR.PRG");
        std::ofstream(program, std::ios::binary) << readBytes(doorProgram);
        return program;
    }

    // Puts the command to the frame's update rules through a CCmdUI. This reads the rule itself,
    // not the state last given to a menu item or button.
    bool isEnabled(UINT command)
    {
        platform::app::CCmdUI ui(command);
        frame().UpdateCommand(ui);
        return ui.isEnabled();
    }

    // Goes through key events so that the box's own handling runs. The line is emptied first, or
    // the name would be added to the text already there; Return is what enters it.
    static void typeInto(QComboBox& box, const char* text)
    {
        box.lineEdit()->clear();
        QTest::keyClicks(box.lineEdit(), text);
        QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    }
};

TEST_F(KelvaneMainFrame, TheSpeedAndZoneBoxesSortTheirNamesAndTakeATypedNameOnce)
{
    ASSERT_TRUE(initInstance());
    QComboBox& speeds = *frame().SpeedBox();
    // A copy, because the list grows once a name is typed.
    const std::vector<std::string> atStart = frame().SpeedList();
    ASSERT_EQ(atStart.size(), 26u);
    EXPECT_EQ(atStart.front(), "v5");
    // The names sort as CompareNatural orders them: v7000 is the largest number and stands last
    // but one, since the letter in "vmax" sorts after digits.
    EXPECT_EQ(atStart[atStart.size() - 2], "v7000");
    EXPECT_EQ(atStart.back(), "vmax");
    EXPECT_EQ(boxEntries(speeds), atStart);
    EXPECT_EQ(speeds.currentIndex(), -1);
    EXPECT_EQ(frame().ZoneList().front(), "fine");
    EXPECT_EQ(frame().ZoneList().back(), "z200");
    EXPECT_EQ(frame().ZoneBox()->currentIndex(), -1);

    typeInto(speeds, "v250");
    const std::vector<std::string>& withV250 = frame().SpeedList();
    // 26 names at the start and the typed one make 27; it is put between its neighbours by value,
    // not at the end.
    ASSERT_EQ(withV250.size(), 27u);
    const auto v250 = std::find(withV250.begin(), withV250.end(), "v250");
    ASSERT_NE(v250, withV250.end());
    EXPECT_EQ(*(v250 - 1), "v200");
    EXPECT_EQ(*(v250 + 1), "v300");
    EXPECT_EQ(boxEntries(speeds), withV250);

    // v7000 is in the list already, so typing it again leaves both the list and the box at 27.
    typeInto(speeds, "v7000");
    EXPECT_EQ(frame().SpeedList().size(), 27u);
    EXPECT_EQ(speeds.count(), 27);

    frame().SelectSpeed("v250");
    EXPECT_EQ(speeds.currentText(), "v250");
    // Unlike v250 in the speed box, z7 leaves the zone box without a chosen entry.
    frame().SelectZone("z7");
    EXPECT_EQ(frame().ZoneBox()->currentIndex(), -1);
}

TEST_F(KelvaneMainFrame, TheGuideAndTheOperationBarAreToggledAndComeBackAsTheyWereLeft)
{
    ASSERT_TRUE(initInstance());
    ASSERT_NE(frame().GuideBar(), nullptr);
    EXPECT_GT(frame().GuideBar()->TopicBox().count(), 0);
    EXPECT_EQ(frame().dockWidgetArea(frame().GuideBar()), Qt::LeftDockWidgetArea);
    platform::app::CCmdUI shown(kelvane::ID_VIEW_LOMAR_GUIDE);
    frame().UpdateCommand(shown);
    EXPECT_EQ(shown.checkState(), 1);

    // Both are visible at the start, so running each view command once hides them.
    EXPECT_TRUE(frame().routeCommand(kelvane::ID_VIEW_LOMAR_GUIDE));
    EXPECT_TRUE(frame().routeCommand(kelvane::ID_VIEW_OPERATION_TOOLBAR));
    platform::app::CCmdUI hidden(kelvane::ID_VIEW_LOMAR_GUIDE);
    frame().UpdateCommand(hidden);
    EXPECT_EQ(hidden.checkState(), 0);
    frame().close();

    m_app.reset();
    ASSERT_TRUE(initInstance());
    processEvents();
    EXPECT_FALSE(frame().GuideBar()->isVisible());
    // The speed box sits on the operation bar, so its visibility stands for that of the bar.
    EXPECT_FALSE(frame().SpeedBox()->isVisible());
    frame().close();

    // Another program version starts with the default layout.
    m_app->WriteProfileString("", "Version", "1.0");
    // The version is written through the application object, so the write has to come before this
    // reset; the next start then finds a version that is not its own.
    m_app.reset();
    ASSERT_TRUE(initInstance());
    processEvents();
    EXPECT_TRUE(frame().GuideBar()->isVisible());
    EXPECT_TRUE(frame().SpeedBox()->isVisible());
}

// findChildren does not go by place on the screen, so the bars are sorted by position: from left
// to right in the top area, from top to bottom elsewhere. The positions are those of the laid out
// window, hence the processEvents calls before it is used. Hidden bars are left out.
std::vector<std::string> barTitles(kelvane::CMainFrame& frame, Qt::ToolBarArea area)
{
    std::vector<QToolBar*> bars;
    for (QToolBar* bar : frame.findChildren<QToolBar*>())
        if (frame.toolBarArea(bar) == area && bar->isVisible())
            bars.push_back(bar);
    const bool across = area == Qt::TopToolBarArea;
    std::sort(bars.begin(), bars.end(), [across](const QToolBar* a, const QToolBar* b) {
        return across ? a->x() < b->x() : a->y() < b->y();
    });
    std::vector<std::string> titles;
    for (const QToolBar* bar : bars)
        titles.push_back(bar->windowTitle().toStdString());
    return titles;
}

TEST_F(KelvaneMainFrame, SixBarsStartAtTheirDocksAndComeBackAsTheyWereLeft)
{
    ASSERT_TRUE(initInstance());
    processEvents();
    EXPECT_EQ(barTitles(frame(), Qt::TopToolBarArea),
              (std::vector<std::string>{"Standard", "Operation", "Selection", "Display"}));
    EXPECT_EQ(barTitles(frame(), Qt::LeftToolBarArea), (std::vector<std::string>{"Orientation", "Fixed Views"}));

    // ID_VIEW_DISPLAY_TOOLBAR is the command that shows or hides the bar; ID_DISPLAY_TOOLBAR, used
    // further down, names the bar itself.
    EXPECT_TRUE(frame().routeCommand(kelvane::ID_VIEW_DISPLAY_TOOLBAR));
    platform::app::CCmdUI display(kelvane::ID_VIEW_DISPLAY_TOOLBAR);
    frame().UpdateCommand(display);
    EXPECT_EQ(display.checkState(), 0);
    frame().ShowButton(kelvane::ID_FIXED_VIEWS_TOOLBAR, kelvane::ID_VIEW_FRONT, false);
    frame().close();

    m_app.reset();
    ASSERT_TRUE(initInstance());
    processEvents();
    EXPECT_FALSE(frame().ToolBar(kelvane::ID_DISPLAY_TOOLBAR)->isVisible());
    EXPECT_FALSE(frame().IsButtonShown(kelvane::ID_FIXED_VIEWS_TOOLBAR, kelvane::ID_VIEW_FRONT));
    // The Back button next to it was left alone and shows that the state is kept for single
    // buttons, not for the bar as a whole.
    EXPECT_TRUE(frame().IsButtonShown(kelvane::ID_FIXED_VIEWS_TOOLBAR, kelvane::ID_VIEW_BACK));
    frame().close();

    m_app->WriteProfileString("", "Version", "1.0");
    m_app.reset();
    ASSERT_TRUE(initInstance());
    processEvents();
    EXPECT_TRUE(frame().ToolBar(kelvane::ID_DISPLAY_TOOLBAR)->isVisible());
    EXPECT_TRUE(frame().IsButtonShown(kelvane::ID_FIXED_VIEWS_TOOLBAR, kelvane::ID_VIEW_FRONT));
}

TEST_F(KelvaneMainFrame, CustomizingHidesABarAndAButtonOnOk)
{
    ASSERT_TRUE(initInstance());
    processEvents();
    ASSERT_NE(frame().actionOf(kelvane::ID_CUSTOMIZE_TOOLBARS), nullptr);
    platform::app::CCmdUI customize(kelvane::ID_CUSTOMIZE_TOOLBARS);
    frame().UpdateCommand(customize);
    EXPECT_TRUE(customize.isEnabled());

    // The dialog is not shown: the test sets the check boxes in its tree and calls accept
    // directly, as OK would.
    kelvane::CCustomizeToolBarsDlg dialog(frame());
    QTreeWidget& tree = dialog.BarTree();
    ASSERT_EQ(tree.topLevelItemCount(), 6);
    // Top-level items are the bars and their children the buttons. Both are found by their text,
    // so the order of the tree does not matter here.
    for (int index = 0; index < tree.topLevelItemCount(); ++index) {
        QTreeWidgetItem* bar = tree.topLevelItem(index);
        if (bar->text(0) == "Orientation")
            bar->setCheckState(0, Qt::Unchecked);
        for (int child = 0; child < bar->childCount(); ++child)
            if (bar->child(child)->text(0) == "Select All")
                bar->child(child)->setCheckState(0, Qt::Unchecked);
    }
    dialog.accept();

    EXPECT_FALSE(frame().ToolBar(kelvane::ID_ORIENTATION_TOOLBAR)->isVisible());
    EXPECT_FALSE(frame().IsButtonShown(kelvane::ID_SELECTION_TOOLBAR, kelvane::ID_EDIT_SELECT_ALL));
    EXPECT_TRUE(frame().IsButtonShown(kelvane::ID_SELECTION_TOOLBAR, kelvane::ID_EDIT_DESELECT_ALL));
    // The menu's command stays where it is.
    EXPECT_TRUE(frame().actionOf(kelvane::ID_EDIT_SELECT_ALL)->isVisible());
}

TEST_F(KelvaneMainFrame, SynchronizationSwitchesTheModelOfTheActiveProgram)
{
    ASSERT_TRUE(initInstance({copyOfDoor()}));
    auto& textDocument = dynamic_cast<kelvane::IKelvaneTextDocument&>(*frame().GetActiveDocument());
    platform::app::CCmdUI active(kelvane::ID_SYNCHRONIZATION_ENABLED);
    frame().UpdateCommand(active);
    EXPECT_TRUE(active.isEnabled());
    EXPECT_EQ(active.checkState(), 1);

    // Switching off empties the model, so the count of targets falls to 0; switching on again
    // builds it from the text, with its 8 targets.
    EXPECT_TRUE(frame().routeCommand(kelvane::ID_SYNCHRONIZATION_ENABLED));
    EXPECT_FALSE(textDocument.GetParser().IsModelActive());
    EXPECT_EQ(textDocument.GetParser().GetProgram().GetRobtargetCount(), 0);
    EXPECT_TRUE(frame().routeCommand(kelvane::ID_SYNCHRONIZATION_ENABLED));
    EXPECT_EQ(textDocument.GetParser().GetProgram().GetRobtargetCount(), 8);

    // This was the window of the one open program, so afterwards the command has no model to
    // switch and is disabled.
    frame().MDIGetActive()->close();
    processEvents();
    platform::app::CCmdUI none(kelvane::ID_SYNCHRONIZATION_ENABLED);
    frame().UpdateCommand(none);
    EXPECT_FALSE(none.isEnabled());
}

TEST_F(KelvaneMainFrame, RestrictedModeDisablesNewOpenAndSaveAs)
{
    const std::string program = copyOfDoor();
    ASSERT_TRUE(initInstance({program}));
    EXPECT_TRUE(isEnabled(platform::app::ID_FILE_NEW));
    EXPECT_TRUE(isEnabled(platform::app::ID_FILE_OPEN));
    EXPECT_TRUE(isEnabled(platform::app::ID_FILE_SAVE_AS));

    // The first start, without /D, is the counterpart: the same program with the same commands
    // enabled shows that the switch makes the difference.
    m_app.reset();
    ASSERT_TRUE(initInstance({"/D", program}));
    EXPECT_FALSE(isEnabled(platform::app::ID_FILE_NEW));
    EXPECT_FALSE(isEnabled(platform::app::ID_FILE_OPEN));
    EXPECT_FALSE(isEnabled(platform::app::ID_FILE_SAVE_AS));
    // Save stays, for a program with something to save.
    frame().GetActiveDocument()->SetModifiedFlag(true);
    EXPECT_TRUE(isEnabled(platform::app::ID_FILE_SAVE));
    const std::size_t windows = frame().childFrames().size();
    // The route still reports the command as handled; that nothing was created shows in the
    // unchanged number of child windows.
    EXPECT_TRUE(frame().routeCommand(platform::app::ID_FILE_NEW));
    EXPECT_EQ(frame().childFrames().size(), windows);
}

TEST_F(KelvaneMainFrame, TheFixedFrameStaysAtItsPlaceAndSizeAndStoresNoPlacement)
{
    ASSERT_TRUE(initInstance({"/F"}));
    processEvents();
    EXPECT_EQ(frame().pos(), QPoint(0, 75));
    EXPECT_EQ(frame().size(), QSize(1024, 613));

    // Three ways of changing the window are tried, and the position and size of the start have to
    // be back after each has been processed.
    frame().resize(800, 500);
    frame().move(40, 40);
    frame().showMaximized();
    processEvents();
    EXPECT_FALSE(frame().isMaximized());
    EXPECT_EQ(frame().pos(), QPoint(0, 75));
    EXPECT_EQ(frame().size(), QSize(1024, 613));
    EXPECT_FALSE(frame().windowFlags() & Qt::WindowMaximizeButtonHint);

    frame().close();
    // The defaults "none" and 7 come back only when no entry exists; 7 is neither the 0 nor the 1
    // that a stored flag would hold.
    EXPECT_EQ(m_app->GetProfileString("WindowPositions", "Kelvane", "none"), "none");
    EXPECT_EQ(m_app->GetProfileInt("WindowPositions", "Kelvane Maximized", 7), 7u);
}

TEST_F(KelvaneMainFrame, AMaximisedFrameClosedComesBackMaximisedOverItsStoredRectangle)
{
    ASSERT_TRUE(initInstance());
    const QRect normal(60, 80, 700, 450);
    // Set before maximizing, so that this is the rectangle the window returns to and the one to be
    // stored.
    frame().setGeometry(normal);
    frame().showMaximized();
    processEvents();
    ASSERT_TRUE(frame().isMaximized());

    frame().close();
    ASSERT_TRUE(frame().isClosed());
    EXPECT_EQ(m_app->GetProfileInt("WindowPositions", "Kelvane Maximized", 0), 1u);
    // The last four numbers are left, top, right and bottom, not width and height: 60 + 700 = 760
    // and 80 + 450 = 530.
    EXPECT_EQ(m_app->GetProfileString("WindowPositions", "Kelvane", ""), "0, 1, 0, 0, 0, 0, 60, 80, 760, 530");

    m_app.reset();
    ASSERT_TRUE(initInstance());
    processEvents();
    EXPECT_TRUE(frame().isMaximized());
    EXPECT_EQ(frame().normalGeometry(), normal);
}

TEST_F(KelvaneMainFrame, AFrameClosedInFullScreenStoresTheStateAndRectangleItHadBefore)
{
    ASSERT_TRUE(initInstance());
    frame().setGeometry(QRect(60, 80, 700, 450));
    frame().showMaximized();
    processEvents();
    // Full screen is entered from the maximized state, so there are two earlier states to keep
    // apart: maximized, and the normal rectangle beneath it.
    EXPECT_TRUE(frame().routeCommand(kelvane::ID_VIEW_FULL_SCREEN));
    processEvents();
    ASSERT_TRUE(frame().isFullScreen());

    frame().close();

    EXPECT_FALSE(frame().isFullScreen());
    EXPECT_EQ(m_app->GetProfileInt("WindowPositions", "Kelvane Maximized", 0), 1u);
    // The same entry as for a frame closed while maximized; the full screen size must not get into
    // it.
    EXPECT_EQ(m_app->GetProfileString("WindowPositions", "Kelvane", ""), "0, 1, 0, 0, 0, 0, 60, 80, 760, 530");
}

TEST_F(KelvaneMainFrame, CancellingTheSaveQuestionAtCloseKeepsTheProgramRunning)
{
    const std::string program = copyOfDoor();
    ASSERT_TRUE(initInstance({program}));
    platform::app::CDocument* document = frame().GetActiveDocument();
    ASSERT_NE(document, nullptr);
    auto& textDocument = dynamic_cast<kelvane::IKelvaneTextDocument&>(*document);
    // The line is changed through the document, and UpdateModifiedFlag then marks the program
    // modified, without which closing would have nothing to ask.
    textDocument.ReplaceProgramLine(5, "MODULE DOORS");
    textDocument.UpdateModifiedFlag();
    // Given before close is called, because the question is asked and answered inside that call.
    m_prompts.answerMessageBox(IDCANCEL);

    EXPECT_FALSE(frame().close());

    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_NE(m_prompts.prompts()[0].text.find("Save changes to"), std::string::npos);
    EXPECT_FALSE(frame().isClosed());
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(frame().GetActiveDocument(), document);
    // Cancel must write nothing: the copy still has the bytes of the example.
    EXPECT_EQ(readBytes(program), readBytes(doorProgram));
}

TEST_F(KelvaneMainFrame, AProgramOpensInItsEditorFrameAtAUsableSize)
{
    ASSERT_TRUE(initInstance({copyOfDoor()}));
    processEvents();
    auto* child = dynamic_cast<kelvane::CEditorChildFrame*>(frame().MDIGetActive());
    ASSERT_NE(child, nullptr);
    // The sizes are measured against the visible part of the MDI area, so the bounds hold for
    // whatever size the main window has.
    const QSize area = frame().mdiArea()->viewport()->size();
    EXPECT_FALSE(child->isMaximized());
    EXPECT_GE(child->width(), area.width() / 2);
    EXPECT_GE(child->height(), area.height() / 2);
    EXPECT_GE(child->widget()->height(), area.height() / 3);

    // The state is stored when the main frame closes, and the next program opens maximized because
    // of it.
    child->showMaximized();
    frame().close();
    EXPECT_EQ(m_app->GetProfileInt("Settings", "ClientMaximized", 0), 1u);
    m_app.reset();
    ASSERT_TRUE(initInstance({copyOfDoor()}));
    EXPECT_TRUE(frame().MDIGetActive()->isMaximized());
}

// Scintilla keeps a colour as a number with red in the lowest byte, so 0x0000C0 is a dark red. The
// result can be compared directly with the numbers written to the profile.
LONG styleColour(QsciScintilla& editor, int style)
{
    return static_cast<LONG>(editor.SendScintilla(QsciScintilla::SCI_STYLEGETFORE, style));
}

TEST_F(KelvaneMainFrame, TheTextShowsTheSyntaxColoursOfTheProfileInTheClassesInUse)
{
    // Reserved words and comments in use with colours of their own; numbers not in use.
    const std::string profile = "Syntax Colors\\";
    // Creates the application object ahead of initInstance, so that the profile is filled before
    // the start reads it.
    startApp();
    m_app->WriteProfileInt(profile, "ReservedWords", 0x0000C0);
    m_app->WriteProfileInt(profile, "Comments", 0x00A000);
    m_app->WriteProfileInt(profile, "Numbers", 0xC00000);
    // Four bits are set, and four classes below have a colour other than the foreground: reserved
    // words, instructions, comments and strings. Numbers have 0xC00000 in the profile but are not
    // in use, so they show the foreground 0x202020.
    m_app->WriteProfileInt(profile, "InUse", 0x01 | 0x02 | 0x10 | 0x40);
    m_app->WriteProfileInt("Editor Colors\\", "Foreground Text", 0x202020);
    // Read as left, top, right and bottom, this gives a window of 1000 by 700 at the corner of the
    // screen, so the picture below has a known size.
    m_app->WriteProfileString("WindowPositions", "Kelvane", "0, 1, 0, 0, 0, 0, 0, 0, 1000, 700");
    ASSERT_TRUE(initInstance({copyOfDoor()}));
    auto* textDocument = dynamic_cast<kelvane::IKelvaneTextDocument*>(frame().GetActiveDocument());
    ASSERT_NE(textDocument, nullptr);
    auto* editor = dynamic_cast<QsciScintilla*>(textDocument->GetTextpane().GetWindow());
    ASSERT_NE(editor, nullptr);

    EXPECT_EQ(styleColour(*editor, TextpaneLib::syntax::reservedWords), 0x0000C0);
    EXPECT_EQ(styleColour(*editor, TextpaneLib::syntax::instructions), 0x800080);
    EXPECT_EQ(styleColour(*editor, TextpaneLib::syntax::functions), 0x202020);
    EXPECT_EQ(styleColour(*editor, TextpaneLib::syntax::dataTypes), 0x202020);
    EXPECT_EQ(styleColour(*editor, TextpaneLib::syntax::comments), 0x00A000);
    EXPECT_EQ(styleColour(*editor, TextpaneLib::syntax::numbers), 0x202020);
    EXPECT_EQ(styleColour(*editor, TextpaneLib::syntax::numbersToo), 0x202020);
    EXPECT_EQ(styleColour(*editor, TextpaneLib::syntax::strings), 0x0000FF);

    // Lets the window paint before its picture is taken. The saved file is for looking at; the
    // colours are checked above through the editor's styles.
    processEvents();
    const QPixmap shot = frame().grab();
    EXPECT_FALSE(shot.isNull());
    shot.save(QString::fromStdString(
        (std::filesystem::path(testing_support::BuildFolders::programFolder()).parent_path() / "Testing" / "KelvaneMainWindowColours.png")
            .string()));
}

} // namespace

} // namespace kelvanetest
