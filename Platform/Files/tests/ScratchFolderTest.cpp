// The scratch folder of a save lies hidden beside the program and holds a copy of it that only its owner may
// read: one that a killed save left is removed by the next, one that a live save or another user holds is not.
// Whoever may write the program's folder may swap the scratch folder for a link while the save runs: its copy is
// still written, read and removed in the folder made.

#include "Platform/Files/ScratchFolder.h"
#include "Platform/Testing/AnotherUser.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <set>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::ScratchFolder;
using testing_support::TemporaryFolder;

std::set<std::filesystem::path> entriesOf(const std::filesystem::path& folder)
{
    std::set<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        found.insert(entry.path());
    return found;
}

std::string readBytes(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

TEST(ScratchFolder, OneLeftByAKilledSaveIsRemovedByTheNextSaveAndOneOfALiveSaveIsNot)
{
    TemporaryFolder folder;
    const auto program = folder.write("DOOR.PRG", "MODULE door\n");
    const pid_t saver = testing_support::ChildProcess::forkWaitingAfter([&] {
        // Killed below, as a save is by kill -9, while the copy of the program is in its folder.
        auto* scratch = new ScratchFolder(program);
        std::ofstream(scratch->makeFile("DOOR.PRG")) << "MODULE secret\n";
    });
    ASSERT_GT(saver, 0);
    std::filesystem::path live;
    {
        const ScratchFolder whileTheSaveRuns(program);
        ASSERT_TRUE(whileTheSaveRuns.isValid()) << whileTheSaveRuns.error();
        live = whileTheSaveRuns.path();
        EXPECT_EQ(entriesOf(folder.path()).size(), 3u);
    }
    EXPECT_FALSE(std::filesystem::exists(live));
    ::kill(saver, SIGKILL);
    ASSERT_EQ(::waitpid(saver, nullptr, 0), saver);
    ASSERT_EQ(entriesOf(folder.path()).size(), 2u);
    // Another user's folder of the same form (theirs to remove) stays, whoever saves here.
    const auto othersLeft = folder.path() / ".kelvane-scratch.OTHERS";
    std::filesystem::create_directory(othersLeft);
    std::ofstream(othersLeft / "GATE.PRG") << "MODULE theirs\n";
    const bool otherUserMade = testing_support::AnotherUser::give(othersLeft);

    ScratchFolder next(program);
    ASSERT_TRUE(next.isValid()) << next.error();
    if (otherUserMade) {
        EXPECT_EQ(entriesOf(folder.path()), (std::set<std::filesystem::path>{program, next.path(), othersLeft}));
        EXPECT_EQ(readBytes(othersLeft / "GATE.PRG"), "MODULE theirs\n");
    } else
        EXPECT_EQ(entriesOf(folder.path()), (std::set<std::filesystem::path>{program, next.path()}));
    EXPECT_EQ(next.path().filename().string().rfind(".kelvane-scratch.", 0), 0u) << next.path();
    EXPECT_EQ(std::filesystem::status(next.path()).permissions(), std::filesystem::perms::owner_all);
    const auto copy = next.makeFile("DOOR.PRG");
    ASSERT_FALSE(copy.empty()) << next.error();
    EXPECT_EQ(std::filesystem::status(copy).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(next.makeFile("DOOR.PRG").empty());
    EXPECT_EQ(next.error(), "File exists");
}

TEST(ScratchFolder, ItsCopyIsWrittenReadAndRemovedInTheFolderMadeAfterItsNameWasSwappedForALink)
{
    TemporaryFolder folder;
    const auto program = folder.write("shared/DOOR.PRG", "MODULE door\n");
    const auto othersFile = folder.write("others/DOOR.PRG", "MODULE theirs\n");
    std::filesystem::path aside = folder.path() / "shared" / "aside";
    {
        ScratchFolder scratch(program);
        ASSERT_TRUE(scratch.isValid()) << scratch.error();
        const auto copy = scratch.makeFile("DOOR.PRG");
        ASSERT_FALSE(copy.empty()) << scratch.error();
        // The co-user renames the folder aside and puts a link to a folder of theirs in its place.
        std::filesystem::rename(scratch.path(), aside);
        std::filesystem::create_directory_symlink(othersFile.parent_path(), scratch.path());

        std::ofstream(copy) << "MODULE converted\n";
        std::string reason;
        EXPECT_EQ(scratch.readFile("DOOR.PRG", reason), "MODULE converted\n") << reason;
        EXPECT_EQ(readBytes(aside / "DOOR.PRG"), "MODULE converted\n");
        EXPECT_EQ(readBytes(othersFile), "MODULE theirs\n");
    }
    EXPECT_EQ(readBytes(othersFile), "MODULE theirs\n");
    EXPECT_TRUE(entriesOf(aside).empty());
    EXPECT_EQ(std::filesystem::status(aside).permissions(), std::filesystem::perms::owner_all);
    EXPECT_EQ(entriesOf(othersFile.parent_path()), (std::set<std::filesystem::path>{othersFile}));
}

// The converters name the copy, or their temporary beside it, in sentences of their own; the user knows neither.
TEST(ScratchFolder, AMessageNamingItsFilesIsReducedToTheReason)
{
    TemporaryFolder folder;
    ScratchFolder scratch(folder.write("DOOR.PRG", "MODULE door\n"));
    const auto copy = scratch.makeFile("DOOR.PRG");
    ASSERT_FALSE(copy.empty()) << scratch.error();
    const std::string inside = (copy.parent_path() / ".DOOR.PRG.W3zKgZ").string();
    const struct {
        std::string message;
        std::string reason;
    } cases[] = {
        {"The file cannot be saved: " + copy.string() + " (cannot write " + inside + ": No space left on device)",
         "No space left on device"},
        {"The file cannot be saved: " + copy.string() + " (cannot create a temporary file beside " + copy.string() +
             ": File name too long)",
         "File name too long"},
        {copy.string() + " cannot be read: Input/output error", "Input/output error"},
        {"Error 0x80004005", "Error 0x80004005"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scratch.reasonIn(c.message), c.reason) << c.message;
}

// In a container or chroot without /proc the copy cannot be reached: the reason says what is missing. /proc is
// taken away in a mount namespace of a child of its own, which only the superuser may make.
TEST(ScratchFolder, WithoutProcTheReasonSaysThatProcIsMissing)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can unmount /proc in a mount namespace of its own";
    TemporaryFolder folder;
    const auto program = folder.write("DOOR.PRG", "MODULE door\n");
    constexpr int noNamespace = 2;
    int reported[2];
    ASSERT_EQ(::pipe(reported), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(reported[0]);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::umount2("/proc", MNT_DETACH) != 0)
            ::_exit(noNamespace);
        const ScratchFolder scratch(program);
        const ssize_t written = ::write(reported[1], scratch.error().data(), scratch.error().size());
        ::_exit(scratch.isValid() || written < 0 ? 1 : 0);
    }
    ASSERT_GT(child, 0);
    ::close(reported[1]);
    std::string error;
    char piece[512];
    for (ssize_t got; (got = ::read(reported[0], piece, sizeof piece)) > 0;)
        error.append(piece, static_cast<std::size_t>(got));
    ::close(reported[0]);
    const std::optional<int> exitCode = testing_support::ChildProcess::waitForExit(child);
    if (exitCode == noNamespace)
        GTEST_SKIP() << "no mount namespace can be made here";
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(error, "cannot create a scratch folder in " + folder.path().string() +
                         ": /proc/self/fd is missing (No such file or directory): the save reaches its copy through "
                         "/proc, which must be mounted");
}

} // namespace
