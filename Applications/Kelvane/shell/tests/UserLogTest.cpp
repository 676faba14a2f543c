/*
 * Checks where the record of opened and saved programs ends up, and how the output window and the
 * closing prompts behave around it. Without a change log the entries go to the output window's tab
 * and to a daily file; with one they go to the tab and to the log server's day file instead.
 * Registrations and folder settings have to be in place before initInstance starts the
 * application. After that the tests drive the main frame and read the logs back through the
 * fixture's helpers, which strip or search past the time stamps.
 */
#include "Applications/Kelvane/modeldoc/IKelvaneTextDocument.h"
#include "Applications/Kelvane/shell/CExtStatusBar.h"
#include "Applications/Kelvane/shell/CLogFile.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/COutputMessagesWnd.h"
#include "Applications/Kelvane/shell/COutputWnd.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/App/CDocument.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CommandIds.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/ServerProcess.h"
#include "Platform/Text/CodePage.h"
#include "Shared/AuditLog/LogDayFiles.h"
#include "Shared/Registry/CRegistry.h"
#include "Shared/Textpane3/CTextpane3.h"

#include <QPixmap>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace kelvanetest {

namespace {

using testing_support::TemporaryFolder;

const std::filesystem::path loggedDoorProgram =
    std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_EXAMPLES)) / "painting" / "DOOR.PRG";

// The lines of a log without their time stamps ("HH:MM.SS: ").
std::string unstamped(const std::string& lines)
{
    // With multiline, ^ matches at the start of each line and not just of the whole text:
    // "09:05.03: x" becomes "x" wherever it stands.
    static const std::regex stamp("^\\d\\d:\\d\\d\\.\\d\\d: ", std::regex::multiline);
    return std::regex_replace(lines, stamp, "");
}

class UserLogTest : public ShellFixture {
protected:
    void SetUp() override { registerComponents(); }

    // The tests change and save the program, so they work on a copy and leave the example in the
    // sources as it is.
    std::string copyOfDoor() const
    {
        const std::string program = writeFile("DOOR.PRG");
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(program, std::ios::binary) << TemporaryFolder::read(loggedDoorProgram);
        return program;
    }
    std::filesystem::path logFolder() const { return m_state.path() / "kelvane" / "Logfiles"; }
    std::string todaysUserLog() const
    {
        // The name follows from the current day. A missing file reads as an empty string, which
        // lets a test compare with "" to say that nothing was logged.
        const std::filesystem::path file = logFolder() / kelvane::CLogFile::dailyFileName(std::time(nullptr));
        return std::filesystem::exists(file) ? TemporaryFolder::read(file) : "";
    }
    kelvane::CMainFrame& frame() const { return *m_app->mainFrame(); }
    std::string userLogTab() const
    {
        return frame().outputWindow().messagesTab().toPlainText().toStdString();
    }
    kelvane::IKelvaneTextDocument& activeProgram() const
    {
        // Needs an active document, since the pointer is dereferenced; a document of another kind
        // makes the cast throw std::bad_cast.
        return dynamic_cast<kelvane::IKelvaneTextDocument&>(*frame().GetActiveDocument());
    }
};

TEST_F(UserLogTest, TheDaysUserLogGetsTheOpenAndTheSaveOfTheProgramButNotAFailedSave)
{
    const std::string program = copyOfDoor();
    ASSERT_TRUE(initInstance({program}));
    EXPECT_FALSE(frame().HasChangeLog());
    EXPECT_EQ(unstamped(todaysUserLog()), "Open file: " + program + "\r\n");

    activeProgram().ReplaceProgramLine(5, "MODULE DOORS");
    EXPECT_TRUE(frame().routeCommand(platform::app::ID_FILE_SAVE));
    // The save below goes to a folder that does not exist, and this answers the message box it
    // raises. The failed save must return false and add no line to either log.
    m_prompts.answerMessageBox(IDOK);
    auto& document = dynamic_cast<platform::app::CDocument&>(activeProgram());
    EXPECT_FALSE(document.OnSaveDocument((m_folder.path() / "no such folder" / "DOOR.PRG").string()));

    // The same two entries are expected in both places, but the daily file ends its lines with
    // "\r\n" and the tab's plain text with "\n".
    const std::string expected = "Open file: " + program + "\r\nSave file: " + program + "\r\n";
    EXPECT_EQ(unstamped(todaysUserLog()), expected);
    EXPECT_EQ(unstamped(userLogTab()), "Open file: " + program + "\nSave file: " + program + "\n");
    // Writing to the user log must not bring up the output window by itself.
    EXPECT_FALSE(frame().outputWindow().isVisible());
}

TEST_F(UserLogTest, WithoutTheChangeLogTheReasonIsUnknownAndNothingIsCompared)
{
    ASSERT_TRUE(initInstance());
    ASSERT_FALSE(frame().HasChangeLog());
    EXPECT_EQ(frame().GetReason("Program", 1), "UNKNOWN");
    // Compare gives no result to check here, so the empty daily file afterwards is what shows that
    // it recorded nothing.
    frame().Compare("DOOR.PRG", "before.prg", "after.prg");
    EXPECT_EQ(todaysUserLog(), "");
}

TEST_F(UserLogTest, TheMainWindowShowsTheOutputBarAndTheStatusBarsPanes)
{
    const std::string program = copyOfDoor();
    ASSERT_TRUE(initInstance({program}));
    frame().resize(1000, 700);
    frame().MDIGetActive()->showMaximized();
    frame().AddSyntaxError(std::make_unique<kelvane::COutputError>(
                               kelvane::COutputError{program, "Error", 9, "Unknown instruction"}),
                           true);
    frame().ShowOutputTab(kelvane::COutputWnd::tabUserLog, true);
    frame().SetStatusBarText("Ready");
    frame().statusBarPanes().UpdatePanes();
    // The resize, the maximising and the newly shown tab take effect through events, so these are
    // handled before sizes are measured.
    processEvents();

    EXPECT_TRUE(frame().outputWindow().isVisible());
    const kelvane::COutputMessagesWnd& userLog = frame().outputWindow().messagesTab();
    // The tab must have room for at least eight lines of text: at a line spacing of 16 pixels, for
    // example, a viewport of 128 pixels or more.
    EXPECT_GE(userLog.viewport()->height(), 8 * userLog.fontMetrics().lineSpacing());
    EXPECT_EQ(frame().statusBarPanes().GetMessage(), "Ready");
    // rfind from position 0 finds the text only at the very start, so the pane may go on after the
    // column.
    EXPECT_EQ(frame().statusBarPanes().GetPaneText(kelvane::ID_INDICATOR_POSITION).rfind("Ln: 1, Col: 1",
                                                                                                      0),
              0u);
    // Only the grab itself is checked. The picture is stored in the Testing folder beside the
    // program folder for someone to look at.
    const QPixmap shot = frame().grab();
    EXPECT_FALSE(shot.isNull());
    shot.save(QString::fromStdString(
        (std::filesystem::path(testing_support::BuildFolders::programFolder()).parent_path() / "Testing" / "KelvaneOutputWindow.png").string()));
}

TEST_F(UserLogTest, NextErrorShowsTheBarAndPutsTheCaretOnTheRecordsLine)
{
    const std::string program = copyOfDoor();
    ASSERT_TRUE(initInstance({program}));
    // With false as the last argument the record is added while the output window stays hidden, so
    // the command below has to show it.
    frame().AddSyntaxError(
        std::make_unique<kelvane::COutputError>(kelvane::COutputError{program, "Error", 9, "Unknown instruction"}),
        false);
    EXPECT_FALSE(frame().outputWindow().isVisible());

    EXPECT_TRUE(frame().routeCommand(kelvane::ID_NEXT_ERROR));

    EXPECT_TRUE(frame().outputWindow().isVisible());
    EXPECT_EQ(activeProgram().GetTextpane().GetCaretLine(), 8);
    EXPECT_TRUE(frame().routeCommand(kelvane::ID_HIDE_OUTPUT));
    EXPECT_FALSE(frame().outputWindow().isVisible());
}

TEST_F(UserLogTest, ALogFolderThatCannotBeMadeLeavesTheUserLogInTheWindow)
{
    // The state folder's path names a regular file, under which no folder can be created. The
    // variable must be set before the application starts and looks for its log folder.
    const std::filesystem::path blocked = m_state.write("blocked", "a file where the state folder would be");
    testing_support::ScopedEnvironmentVariable state("XDG_STATE_HOME", blocked.c_str());
    const std::string program = copyOfDoor();

    ASSERT_TRUE(initInstance({program}));

    EXPECT_EQ(unstamped(userLogTab()), "Open file: " + program + "\n");
    // The start must not have replaced the file in order to make its folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(blocked));
}

TEST_F(UserLogTest, ClosingOffersToDeleteOldDailyFilesAndNoKeepsThem)
{
    ASSERT_TRUE(initInstance());
    // Written after the start because an ofstream creates no folders. Only this name has the form
    // of a daily file; notes.TXT shares just the extension.
    std::ofstream(logFolder() / "19991231.TXT") << "09:05.03: x\r\n";
    std::ofstream(logFolder() / "notes.TXT") << "notes";
    m_prompts.answerMessageBox(IDNO);

    frame().OnClose();

    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts()[0].text,
              "A log-file older than 30 days has been found.\nDo you want to delete old logfiles ?");
    EXPECT_TRUE(std::filesystem::exists(logFolder() / "19991231.TXT"));
}

// The change log with its log server, registered in the test's store; the log server's day files go to a
// folder of the test.
class ChangeLogUserLogTest : public UserLogTest {
protected:
    void SetUp() override
    {
        UserLogTest::SetUp();
        // The server and the change log component are registered on top of the base fixture's
        // components, which is what makes HasChangeLog true in the tests below.
        EXPECT_EQ(testing_support::ChildProcess::run({(programFolder / "VynLog").string(), "-RegServer"}), 0);
        EXPECT_EQ(testing_support::ComponentRegistration::run(
                      {(programFolder / "kvregsvr").string(), (programFolder / "libVynChangeLog.so").string()}),
                  0);
        kvshared::CRegistry<std::u16string> settings;
        settings.Open(HKEY_LOCAL_MACHINE, u"Software\\Vyn\\Tg\\log");
        settings.SetValue(u"Location", platform::CodePage::utf8ToUtf16(m_auditLogs.path().string()));
    }
    void TearDown() override
    {
        // The application goes first, while its log server still runs; the server is a process of
        // its own and is then ended explicitly.
        m_app.reset();
        testing_support::ServerProcess::kill(programFolder / "VynLog");
    }

    std::string auditLog() const
    {
        const std::filesystem::path file = m_auditLogs.file(kvshared::LogDayFiles::dayFileName(std::time(nullptr)));
        return std::filesystem::exists(file) ? TemporaryFolder::read(file) : "";
    }

    TemporaryFolder m_runtime;
    // Declared after m_runtime because its initialiser reads that folder's path. Members are
    // destroyed in reverse order, so the variable is given up before the folder.
    testing_support::ScopedEnvironmentVariable m_runtimeVariable{"XDG_RUNTIME_DIR", m_runtime.path().c_str()};
    TemporaryFolder m_auditLogs;
};

TEST_F(ChangeLogUserLogTest, TheOpenAndTheSaveGoToTheChangeLogAndNothingToTheDailyFile)
{
    ASSERT_TRUE(initInstance());
    ASSERT_TRUE(frame().HasChangeLog());
    const std::string program = copyOfDoor();

    // Opened after the start and not from the command line, once the change log is known to be
    // there.
    ASSERT_NE(m_app->OpenDocumentFile(program), nullptr);
    activeProgram().ReplaceProgramLine(5, "MODULE DOORS");
    EXPECT_TRUE(frame().routeCommand(platform::app::ID_FILE_SAVE));

    const std::string entries = auditLog();
    // The entries are searched for and not compared whole, since the server puts further fields
    // around them. The two positions then show that the open was recorded before the save.
    const std::size_t opened = entries.find("Kelvane; " + program + "; Open file");
    const std::size_t saved = entries.find("Kelvane; " + program + "; Save file");
    EXPECT_NE(opened, std::string::npos) << entries;
    EXPECT_NE(saved, std::string::npos) << entries;
    EXPECT_LT(opened, saved);
    // With a change log present the daily file stays empty, although the tab still shows both
    // lines.
    EXPECT_EQ(todaysUserLog(), "");
    EXPECT_EQ(unstamped(userLogTab()), "Open file: " + program + "\nSave file: " + program + "\n");
}

TEST_F(ChangeLogUserLogTest, ClosingLeavesTheOldFilesToTheChangeLog)
{
    ASSERT_TRUE(initInstance());
    std::ofstream(logFolder() / "19991231.TXT") << "09:05.03: x\r\n";
    m_auditLogs.write("19991231.LOG", "1999-12-31 09:05; root; Kelvane; a.prg; Open file; ");
    m_prompts.answerMessageBox(IDNO);

    frame().OnClose();

    // Old files lie in both places, yet one prompt is expected. Its text ends in "logfiles?"
    // without the space that the daily files' own prompt has, which tells the two apart.
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts()[0].text,
              "A log-file older than 30 days has been found.\nDo you want to delete old logfiles?");
    EXPECT_TRUE(std::filesystem::exists(m_auditLogs.file("19991231.LOG")));
}

} // namespace

} // namespace kelvanetest
