// The file monitor: counted folder registrations in temporary folders, and the main program's question when
// another program writes an open program's file.

#include "Applications/Kelvane/shell/CFileMonitorSync.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"
#include "Platform/App/CDocument.h"
#include "Platform/App/CommandIds.h"
#include "Platform/Ui/PromptCodes.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace kelvanetest {

namespace {

constexpr char kProgram[] = "MODULE PROG\r\n  PROC main()\r\n  ENDPROC\r\nENDMODULE\r\n";
constexpr char kQuestion[] = "This file has been modified outside of the source editor. Do you want to reload it ?";

// Runs the event loop until the condition holds, at most thirty seconds: a loaded machine is slow to tell.
template <typename Condition>
bool waitFor(Condition condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// A write by another program, a few seconds later than the file's time as the document took it.
void writeOutside(const std::string& file, int secondsLater)
{
    const auto before = std::filesystem::last_write_time(file);
    std::ofstream(file, std::ios::binary) << kProgram;
    std::filesystem::last_write_time(file, before + std::chrono::seconds(secondsLater));
}

class FileMonitorTest : public ShellFixture {};

TEST_F(FileMonitorTest, TwoRegistrationsOfOneFolderKeepItWatchedUntilBothAreGone)
{
    startApp();
    int changes = 0;
    kelvane::CFileMonitorSync monitor([&changes] { ++changes; });
    monitor.Start();
    const std::string folder = m_folder.path().string();
    EXPECT_TRUE(monitor.AddDirectory(folder));
    EXPECT_TRUE(monitor.AddDirectory(folder));
    ASSERT_TRUE(waitFor([&] { return monitor.GetWatchedDirectories().size() == 1; }));
    EXPECT_FALSE(monitor.RemoveDirectory(folder));
    EXPECT_EQ(monitor.GetWatchedDirectories(), std::vector<std::string>{folder});

    writeFile("written.txt");
    EXPECT_TRUE(waitFor([&] { return changes > 0; }));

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
    for (std::size_t index = 0; index <= kelvane::CFileMonitorSync::kMaxWatched; ++index) {
        folders.push_back(std::filesystem::path(writeFile("folder" + std::to_string(index) + "/a.txt")).parent_path());
        monitor.AddDirectory(folders.back());
    }
    const std::string written = folders[kelvane::CFileMonitorSync::kMaxWatched - 1] + "/a.txt";
    const std::vector<std::string> watched(folders.begin(), folders.end() - 1);
    ASSERT_TRUE(waitFor([&] { return monitor.GetWatchedDirectories() == watched; }));

    // Each change of the list, though it changes no watched folder, makes the monitor take its list anew while
    // the last watched folder's file is written.
    for (int round = 0; round < 100; ++round) {
        const int before = notices;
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
    ASSERT_TRUE(waitFor([&] { return frame.GetWatchedDirectories() == std::vector<std::string>{folder}; }));

    m_prompts.answerMessageBox(IDNO);
    writeOutside(program, 10);
    ASSERT_TRUE(waitFor([&] { return m_prompts.prompts().size() == 1; }));
    EXPECT_EQ(m_prompts.prompts().front().text, program + "\n\n" + kQuestion);
    EXPECT_EQ(m_prompts.prompts().front().caption, "Kelvane") << "a question without the program's name";
    frame.OnFileChanged();
    EXPECT_EQ(m_prompts.prompts().size(), 1u);

    m_prompts.answerMessageBox(IDYES);
    writeOutside(program, 20);
    ASSERT_TRUE(waitFor([&] { return m_prompts.prompts().size() == 2; }));

    frame.GetActiveDocument()->SetModifiedFlag(true);
    EXPECT_TRUE(frame.routeCommand(platform::app::ID_FILE_SAVE));
    processEvents();
    frame.OnFileChanged();
    EXPECT_EQ(m_prompts.prompts().size(), 2u);
}

} // namespace

} // namespace kelvanetest
