// The file monitor: counted folder registrations in temporary folders, and the main program's question when
// another program writes an open program's file.

#include "Applications/Kelvane/shell/CFileMonitorSync.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/App/CDocument.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/App/CommandIds.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Ui/PromptCodes.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace kelvanetest {

namespace {

// The monitor is driven in two ways here: on its own, with a callback that counts notices, and
// through the main frame, which asks about a reload when an open document's file changes. Watching
// and notices arrive through the event loop, so the cases poll with waitFor instead of checking at
// once. Answers to prompts are queued before the action that raises them, and the recorded prompts
// are then counted. A folder has to appear in the watched list before an outside write to it is
// made.
constexpr char kProgram[] = "MODULE PROG\r\n  PROC main()\r\n  ENDPROC\r\nENDMODULE\r\n";
// The expected message is the file's path, an empty line and this text, compared exactly,
// including the space before the question mark.
constexpr char kQuestion[] = "This file has been modified outside of the source editor. Do you want to reload it ?";

// Runs the event loop until the condition holds, at most thirty seconds: a loaded machine is slow to tell.
template <typename Condition>
bool waitFor(Condition condition)
{
    QElapsedTimer timer;
    timer.start();
    // Each pass handles pending events for at most 20 ms, so a busy queue cannot keep the
    // condition or the time limit from being looked at.
    while (!condition() && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more after the loop, so a change that came with the last pass still counts. The
    // condition therefore runs several times and must not alter what it tests.
    return condition();
}

// A write by another program, a few seconds later than the file's time as the document took it.
void writeOutside(const std::string& file, int secondsLater)
{
    // Read before the write, because writing sets the file's time to the present.
    const auto before = std::filesystem::last_write_time(file);
    std::ofstream(file, std::ios::binary) << kProgram;
    // The stream above is a temporary, closed at the end of its statement, so its flush cannot
    // overwrite the time set here. The step counts from the file's last time: writes with 10 and
    // then 20 leave the file 30 seconds past its first time.
    std::filesystem::last_write_time(file, before + std::chrono::seconds(secondsLater));
}

class FileMonitorTest : public ShellFixture {};

TEST_F(FileMonitorTest, TwoRegistrationsOfOneFolderKeepItWatchedUntilBothAreGone)
{
    startApp();
    int changes = 0;
    // The callback holds a reference to the counter, so the counter is declared first and outlives
    // the monitor.
    kelvane::CFileMonitorSync monitor([&changes] { ++changes; });
    monitor.Start();
    const std::string folder = m_folder.path().string();
    EXPECT_TRUE(monitor.AddDirectory(folder));
    EXPECT_TRUE(monitor.AddDirectory(folder));
    // Two registrations of one folder make one entry in the list. The entry shows up only some
    // time after AddDirectory has returned, hence the wait.
    ASSERT_TRUE(waitFor([&] { return monitor.GetWatchedDirectories().size() == 1; }));
    // The count falls from 2 to 1. RemoveDirectory returns true only when the last registration
    // goes, so this call gives false and the folder stays in the list.
    EXPECT_FALSE(monitor.RemoveDirectory(folder));
    EXPECT_EQ(monitor.GetWatchedDirectories(), std::vector<std::string>{folder});

    // A file written now proves that the folder is still being watched, not merely listed.
    writeFile("written.txt");
    EXPECT_TRUE(waitFor([&] { return changes > 0; }));

    // The count falls from 1 to 0, which gives true; a further removal finds no registration and
    // gives false again.
    EXPECT_TRUE(monitor.RemoveDirectory(folder));
    EXPECT_TRUE(waitFor([&] { return monitor.GetWatchedDirectories().empty(); }));
    EXPECT_FALSE(monitor.RemoveDirectory(folder));
}

TEST_F(FileMonitorTest, AFolderThatCannotBeWatchedLeavesTheOthersWatched)
{
    startApp();
    kelvane::CFileMonitorSync monitor([] {});
    monitor.Start();
    const std::string kept = std::filesystem::path(writeFile("kept/a.txt")).parent_path().string();
    const std::string removed = std::filesystem::path(writeFile("removed/a.txt")).parent_path().string();
    // The folder is gone before it is registered, and it is registered ahead of the good one, so a
    // failure on the first entry must not stop the monitor from reaching the second.
    std::filesystem::remove_all(removed);
    monitor.AddDirectory(removed);
    monitor.AddDirectory(kept);
    EXPECT_TRUE(waitFor([&] { return monitor.GetWatchedDirectories() == std::vector<std::string>{kept}; }));
}

TEST_F(FileMonitorTest, AWatchedFolderRemovedLeavesTheOthersReporting)
{
    startApp();
    int notices = 0;
    kelvane::CFileMonitorSync monitor([&notices] { ++notices; });
    monitor.Start();
    const std::string kept = std::filesystem::path(writeFile("kept/a.txt")).parent_path().string();
    const std::string removed = std::filesystem::path(writeFile("removed/a.txt")).parent_path().string();
    monitor.AddDirectory(removed);
    monitor.AddDirectory(kept);
    // Both folders have to be watched before one is deleted; otherwise this would be the case of a
    // folder that was missing from the start.
    ASSERT_TRUE(waitFor([&] { return monitor.GetWatchedDirectories().size() == 2; }));

    std::filesystem::remove_all(removed);
    std::ofstream(kept + "/a.txt") << "written by another program";

    EXPECT_TRUE(waitFor([&] { return notices > 0; }));
}

TEST_F(FileMonitorTest, AWriteWhileTheListChangesIsNoticed)
{
    startApp();
    int notices = 0;
    kelvane::CFileMonitorSync monitor([&notices] { ++notices; });
    monitor.Start();
    std::vector<std::string> folders;
    // The bound is inclusive, so there are kMaxWatched + 1 folders, one more than the monitor
    // watches at a time.
    for (std::size_t index = 0; index <= kelvane::CFileMonitorSync::kMaxWatched; ++index) {
        folders.push_back(std::filesystem::path(writeFile("folder" + std::to_string(index) + "/a.txt")).parent_path());
        monitor.AddDirectory(folders.back());
    }
    // With indices from 0 to kMaxWatched, the last watched folder is number kMaxWatched - 1 and
    // the surplus one is folders.back().
    const std::string written = folders[kelvane::CFileMonitorSync::kMaxWatched - 1] + "/a.txt";
    // The expected list is every folder but the surplus one, in the order of registration.
    const std::vector<std::string> watched(folders.begin(), folders.end() - 1);
    ASSERT_TRUE(waitFor([&] { return monitor.GetWatchedDirectories() == watched; }));

    // Each change of the list, though it changes no watched folder, makes the monitor take its list anew while
    // the last watched folder's file is written.
    for (int round = 0; round < 100; ++round) {
        // Notices counted before this round do not satisfy its wait.
        const int before = notices;
        // The surplus folder is registered when the loop begins, so even rounds remove it and odd
        // rounds add it back. Each call thus changes the registrations, while the watched folders
        // stay the same.
        if (round % 2 == 0)
            monitor.RemoveDirectory(folders.back());
        else
            monitor.AddDirectory(folders.back());
        std::ofstream(written) << round;
        ASSERT_TRUE(waitFor([&] { return notices > before; })) << round;
    }
}

class ProgramFileMonitorTest : public ShellFixture {
protected:
    void SetUp() override { registerComponents(); }
};

TEST_F(ProgramFileMonitorTest, AnOutsideWriteAsksOnceTheOwnSaveNeverAndNoAsksAgain)
{
    const std::string program = writeFile("PROG.PRG", kProgram);
    ASSERT_TRUE(initInstance({program}));
    kelvane::CMainFrame& frame = *m_app->mainFrame();
    const std::string folder = std::filesystem::path(program).parent_path().string();
    // The frame watches the folder of the program it opened. The write below must not come before
    // this, or it could go unnoticed.
    ASSERT_TRUE(waitFor([&] { return frame.GetWatchedDirectories() == std::vector<std::string>{folder}; }));

    // The box appears inside the event loop that waitFor runs, so its answer has to be waiting
    // beforehand.
    m_prompts.answerMessageBox(IDNO);
    writeOutside(program, 10);
    ASSERT_TRUE(waitFor([&] { return m_prompts.prompts().size() == 1; }));
    EXPECT_EQ(m_prompts.prompts().front().text, program + "\n\n" + kQuestion);
    EXPECT_EQ(m_prompts.prompts().front().caption, "Kelvane") << "a question without the program's name";
    // The file has not changed since the answer No, so a further check must leave the count at
    // one.
    frame.OnFileChanged();
    EXPECT_EQ(m_prompts.prompts().size(), 1u);

    m_prompts.answerMessageBox(IDYES);
    // A later write is a new change: the earlier No does not silence it, and the count goes from
    // one to two.
    writeOutside(program, 20);
    ASSERT_TRUE(waitFor([&] { return m_prompts.prompts().size() == 2; }));

    // The flag marks the document as changed, so the save command has something to write. That
    // write changes the file too, yet the check after it must not raise a third question.
    frame.GetActiveDocument()->SetModifiedFlag(true);
    EXPECT_TRUE(frame.routeCommand(platform::app::ID_FILE_SAVE));
    processEvents();
    frame.OnFileChanged();
    EXPECT_EQ(m_prompts.prompts().size(), 2u);
}

// The three kinds of document the user saves under another name, each open alone in the running program.
enum class DocumentKind { program, brushTable, colorChange };

// Supplies the last part of each parameterized test's name. GoogleTest wants these names unique
// and made of letters, digits or underscores, so a new kind needs its own such name here.
std::string PrintToString(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::program: return "Program";
    case DocumentKind::brushTable: return "BrushTable";
    case DocumentKind::colorChange: return "ColorChange";
    }
    return {};
}

constexpr char kBrushes[] =
    "MODULE Brushes\n"
    "  ! Brushtable CFG: Alias=[bd1] ChannelMax0=[1000] ChannelMax1=[1000] ChannelMax2=[1000] Comment0=[] "
    "Comment1=[] Comment2=[] \n"
    "  PERS brushdata bd1{3}:=[[1,2,3],[4,5,6],[1,8,9]];\n"
    "ENDMODULE\n";

// Runs each case once for every document kind. SetUp opens the document, and the cases then work
// only through the CDocument interface, so they do not depend on the kind.
class SaveAsFileMonitorTest : public ShellFixture, public testing::WithParamInterface<DocumentKind> {
protected:
    void SetUp() override
    {
        registerComponents();
        registerEditorControls();
        m_document = open(GetParam());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the cases can use
        // m_document without checking it.
        ASSERT_NE(m_document, nullptr);
    }

    // A program is opened by passing its path at start; the other two kinds need a running
    // application first and are opened through the frame. If the start fails, the result is null.
    platform::app::CDocument* open(DocumentKind kind)
    {
        switch (kind) {
        case DocumentKind::program:
            return initInstance({writeFile("PROG.PRG", kProgram)}) ? frame().GetActiveDocument() : nullptr;
        case DocumentKind::brushTable:
            return initInstance() ? frame().OpenBrushDocument(writeFile("BRUSHES.PRG", kBrushes)) : nullptr;
        case DocumentKind::colorChange: {
            // The colour change files are copied out of the source tree, so that saving and
            // overwriting in the cases touches only the temporary folder.
            const std::filesystem::path data = testing_support::BuildFolders::inSources(KELVANE_COLOR_CHANGE_DATA);
            std::filesystem::copy_file(data / "two_sequences_bound_to_cc.prg", m_folder.path() / "COLORS.PRG");
            std::filesystem::copy_file(data / "cc.cfg", m_folder.path() / "cc.cfg");
            return initInstance() ? frame().OpenColorChangeDocument((m_folder.path() / "COLORS.PRG").string())
                                  : nullptr;
        }
        }
        return nullptr;
    }

    kelvane::CMainFrame& frame() { return *m_app->mainFrame(); }
    // Save As through the save dialog, the document changed first; a refusal's message is answered with OK.
    bool saveAs(const std::string& path, bool refused = false)
    {
        // Answers are queued in the order in which the prompts come: the save dialog first, then
        // the message if the write is refused.
        m_prompts.answerSaveFileDialog(path);
        if (refused)
            m_prompts.answerMessageBox(IDOK);
        // The empty path makes DoSave ask for a name through the save dialog, which takes the
        // answer queued above.
        m_document->SetModifiedFlag(true);
        return m_document->DoSave({});
    }
    bool watches(const std::string& folder)
    {
        // The list is held in a local, so that begin and end belong to the same vector.
        const std::vector<std::string> watched = frame().GetWatchedDirectories();
        return std::find(watched.begin(), watched.end(), folder) != watched.end();
    }
    std::string inFolder(const char* folder) const
    {
        // Creates the subfolder and keeps the document's present file name: a program gets
        // saved/PROG.PRG for "saved". The file itself is not created here.
        std::filesystem::create_directories(m_folder.path() / folder);
        return (m_folder.path() / folder / std::filesystem::path(m_document->GetPathName()).filename()).string();
    }

    platform::app::CDocument* m_document = nullptr;
};

INSTANTIATE_TEST_SUITE_P(EveryKind, SaveAsFileMonitorTest,
                         testing::Values(DocumentKind::program, DocumentKind::brushTable, DocumentKind::colorChange),
                         [](const testing::TestParamInfo<DocumentKind>& info) { return PrintToString(info.param); });

TEST_P(SaveAsFileMonitorTest, TheOwnWriteAsksNothingAndALaterOutsideWriteOfTheNewFileAsks)
{
    const std::string saved = inFolder("saved");
    ASSERT_TRUE(saveAs(saved));
    ASSERT_EQ(m_document->GetPathName(), saved);
    // The check is called directly, without waiting for a notice. No answer is queued for a
    // question at this point.
    EXPECT_NO_THROW(frame().OnFileChanged()) << "a reload question for the program's own write";
    ASSERT_TRUE(m_prompts.prompts().size() == 1) << "more than the save dialog";

    // After the Save As the new file's folder has to be watched as well; only then does the
    // outside write below test what it should.
    ASSERT_TRUE(waitFor([&] { return watches((m_folder.path() / "saved").string()); }));
    m_prompts.answerMessageBox(IDNO);
    writeOutside(saved, 10);
    ASSERT_TRUE(waitFor([&] { return m_prompts.prompts().size() == 2; }));
    EXPECT_EQ(m_prompts.prompts().back().text, saved + "\n\n" + kQuestion);
}

// Onto the file itself it is a save; onto a read-only file it fails with its reason and keeps the document's name
// and the other file as they were. Neither leads to a reload question.
TEST_P(SaveAsFileMonitorTest, SaveAsOntoTheFileItselfOrOntoAReadOnlyFileAsksNoReloadQuestion)
{
    // Taken before any saving, as the name the document must still have after the refused Save As.
    const std::string original = m_document->GetPathName();
    ASSERT_TRUE(saveAs(original));
    EXPECT_NO_THROW(frame().OnFileChanged()) << "a reload question after a Save As onto the file itself";

    const std::string locked = inFolder("locked");
    std::ofstream(locked) << "kept";
    // permissions() replaces the whole set by default, so only the two read rights remain and the
    // write right is gone.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    EXPECT_FALSE(saveAs(locked, true));
    // One save dialog for the save onto the file itself, then one dialog and one message for the
    // read-only file. A reload question would make it four.
    ASSERT_EQ(m_prompts.prompts().size(), 3u) << "two save dialogs and the reason";
    EXPECT_NE(m_prompts.prompts().back().text.find(locked), std::string::npos) << m_prompts.prompts().back().text;
    EXPECT_EQ(testing_support::TemporaryFolder::read(locked), "kept");
    EXPECT_EQ(m_document->GetPathName(), original);
    EXPECT_NO_THROW(frame().OnFileChanged()) << "a reload question after a failed Save As";
    EXPECT_EQ(m_prompts.prompts().size(), 3u);
}

} // namespace

} // namespace kelvanetest
