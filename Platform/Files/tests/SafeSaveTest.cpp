/*
 * Saves files in temporary folders, through SafeSave and through the SafeSaveWriter it shares with
 * OpenedFolder, and checks what stands on disk afterwards. A save gathers the new text in a
 * temporary beside the target, and the target changes when the writer commits. The tests therefore
 * look at the text, the permissions and the number of entries in the folder, where one entry too
 * many betrays a temporary left behind. Failures are provoked with permissions, a file size limit,
 * links planted by another user and killed child processes, and after each the old file must be
 * intact.
 */
#include "Platform/Files/SafeSave.h"
#include "Platform/Files/OpenedFolder.h"
#include "Platform/Files/SafeSaveWriter.h"

#include "Platform/Testing/AnotherUser.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::SafeSave;
using testing_support::AnotherUser;
using testing_support::ChildProcess;
using testing_support::TemporaryFolder;

// Hidden entries are counted too, as the iterator skips just "." and "..", so a temporary with a
// dotted name shows up in the count.
std::size_t entryCount(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// lstat does not follow a link, so a link yields its own inode rather than that of its target. A
// file that cannot be examined yields 0.
ino_t inodeOf(const std::filesystem::path& file)
{
    struct stat status {};
    return ::lstat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

// A writer killed, as by kill -9, while its temporary holds half the new file.
void leaveTheTemporaryOfAKilledWriter(const std::filesystem::path& target)
{
    const pid_t killed = ChildProcess::forkWaitingAfter([&] {
        // The writer is allocated and never deleted, so that it outlives the lambda. A local one
        // would be destroyed on return and take its temporary with it, before the kill.
        auto* writer = new platform::SafeSaveWriter();
        if (!writer->open(target) || !writer->append("half a program"))
            ::_exit(1);
    });
    // This has to stand before the kill: if the fork failed and gave -1, kill would signal every
    // process this user may signal.
    ASSERT_GT(killed, 0);
    ::kill(killed, SIGKILL);
    // kill merely sends the signal. Waiting ensures that the process has ended and its open files
    // are closed before the caller looks at the folder.
    ChildProcess::waitForExit(killed);
}

TEST(SafeSave, ReplacesTheFileAndKeepsItsPermissions)
{
    TemporaryFolder folder;
    const auto target = folder.write("main.prg", "old text");
    // Owner-only access is narrower than what a new file gets under the usual umask, so a
    // replacement made with default permissions would be noticed.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    std::string error;
    ASSERT_TRUE(SafeSave::write(target, "new text\r\n", &error)) << error;
    EXPECT_EQ(TemporaryFolder::read(target), "new text\r\n");
    EXPECT_EQ(std::filesystem::status(target).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The target is the one entry, so the temporary became the file or was removed.
    EXPECT_EQ(entryCount(folder.path()), 1u);
}

TEST(SafeSave, ASaveThroughALinkReplacesItsFileAndKeepsTheLink)
{
    TemporaryFolder folder;
    const auto target = folder.write("programs/main.prg", "old text");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read);
    std::filesystem::create_symlink("programs/main.prg", folder.file("link.prg"));

    std::string error;
    ASSERT_TRUE(SafeSave::write(folder.file("link.prg"), "new text", &error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.prg")));
    EXPECT_EQ(TemporaryFolder::read(target), "new text");
    EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms::owner_read |
                                                                 std::filesystem::perms::owner_write |
                                                                 std::filesystem::perms::group_read);
    // The link and the programs folder make two here, and main.prg is alone in programs, so no
    // temporary remains beside the link or beside its file.
    EXPECT_EQ(entryCount(folder.path()), 2u);
    EXPECT_EQ(entryCount(folder.file("programs")), 1u);
}

TEST(SafeSave, ASaveThroughADanglingLinkMakesItsFileAndKeepsTheLink)
{
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.file("programs"));
    std::filesystem::create_symlink("programs/new.prg", folder.file("link.prg"));

    std::string error;
    // The target has to be worked out from the link although nothing stands there yet. Renaming a
    // temporary onto link.prg would put a plain file in place of the link.
    ASSERT_TRUE(SafeSave::write(folder.file("link.prg"), "new text", &error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.prg")));
    EXPECT_EQ(TemporaryFolder::read(folder.file("programs/new.prg")), "new text");
}

TEST(SafeSave, OwnerOnlyFilesLoseEveryOtherPermission)
{
    TemporaryFolder folder;
    const auto target = folder.write("secret.reg", "old");
    // Starting from full access shows that ownerOnly overrides the rule of keeping the old
    // permissions. The file fresh.reg has no old permissions and must end up the same.
    std::filesystem::permissions(target, std::filesystem::perms::all);
    ASSERT_TRUE(SafeSave::write(target, "new", nullptr, platform::SafeSaveWriter::Permissions::ownerOnly));
    ASSERT_TRUE(SafeSave::write(folder.file("fresh.reg"), "new", nullptr,
                                platform::SafeSaveWriter::Permissions::ownerOnly));
    for (const char* name : {"secret.reg", "fresh.reg"})
        EXPECT_EQ(std::filesystem::status(folder.file(name)).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << name;
}

TEST(SafeSave, CreatesANewFile)
{
    TemporaryFolder folder;
    ASSERT_TRUE(SafeSave::write(folder.file("new.mod"), "MODULE x\n"));
    EXPECT_EQ(TemporaryFolder::read(folder.file("new.mod")), "MODULE x\n");
}

TEST(SafeSave, ReadOnlyFolderFailsAndLeavesTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop the superuser; FullDiskFailsAndLeavesTheOldFile covers this";
    TemporaryFolder folder;
    const auto target = folder.write("locked/main.prg", "old text");
    // The folder can still be listed and entered, but no entry can be made in it, so the save has
    // no place for its temporary.
    std::filesystem::permissions(folder.file("locked"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

    std::string error;
    EXPECT_FALSE(SafeSave::write(target, "new text", &error));
    EXPECT_NE(error.find("locked"), std::string::npos) << error;
    EXPECT_EQ(TemporaryFolder::read(target), "old text");
}

TEST(SafeSave, ReadOnlyFileIsNotReplaced)
{
    TemporaryFolder folder;
    const auto target = folder.write("locked.prg", "old text");
    // Replacing a file by a rename needs write access to the folder, not to the file, so these
    // bits would not stop a save by themselves. The refusal has to come from a check of its own.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    EXPECT_TRUE(SafeSave::isReadOnly(target));
    // A file that does not exist does not count as read-only, so a first save under a new name is
    // not refused.
    EXPECT_FALSE(SafeSave::isReadOnly(folder.file("missing.prg")));

    std::string error;
    EXPECT_FALSE(SafeSave::write(target, "new text", &error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    EXPECT_EQ(TemporaryFolder::read(target), "old text");
    EXPECT_EQ(entryCount(folder.path()), 1u);
}

TEST(SafeSave, FullDiskFailsAndLeavesTheOldFile)
{
    TemporaryFolder folder;
    const std::string old = "old text that must survive\n";
    const auto target = folder.write("main.prg", old);

    // A file size limit makes the write fail part way, as a full disk would, also for the superuser.
    rlimit previous {};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. While it is
    // ignored, the write fails with "File too large" instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    // The 100000 bytes cross this limit after the first 4096, so the failure comes with part of
    // the file already written. Lowering the soft limit alone lets an ordinary user raise it again
    // afterwards.
    limited.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &limited);
    std::string error;
    // The result is held until the old limit is back, because a failed expectation prints, and
    // output redirected to a file would fall under the limit as well.
    const bool saved = SafeSave::write(target, std::string(100000, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    // The user knows the file, not the temporary it was being written to.
    EXPECT_EQ(error, "cannot write " + target.string() + ": File too large");
    EXPECT_EQ(TemporaryFolder::read(target), old);
    EXPECT_EQ(entryCount(folder.path()), 1u);
}

TEST(SafeSave, FailuresAreReportedWithTheirPath)
{
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.file("Programs"));
    folder.write("Programs/keep.txt", "k");
    struct Case {
        std::filesystem::path target;
        const char* reported;
    };
    // The first target lies in a folder that does not exist, and the second is itself a folder
    // with a file in it.
    const Case cases[] = {
        {folder.file("missing/main.prg"), "missing"},
        {folder.file("Programs"), "Programs"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SafeSave::write(c.target, "text", &error)) << c.target;
        EXPECT_NE(error.find(c.reported), std::string::npos) << error;
    }
    // Programs is still the one entry, so the failed save did not create the missing folder and
    // left no temporary.
    EXPECT_EQ(entryCount(folder.path()), 1u);
    EXPECT_EQ(TemporaryFolder::read(folder.file("Programs/keep.txt")), "k");
}

TEST(SafeSaveWriter, PiecesBecomeTheFileOnlyWhenCommitted)
{
    TemporaryFolder folder;
    const auto target = folder.write("main.prg", "old text");
    platform::SafeSaveWriter writer;
    std::string error;
    ASSERT_TRUE(writer.open(target, &error)) << error;
    EXPECT_TRUE(writer.append("MODULE x\r\n"));
    EXPECT_TRUE(writer.append("ENDMODULE\r\n"));
    // The appended pieces are still in the temporary, so a reader sees the whole old text up to
    // the commit.
    EXPECT_EQ(TemporaryFolder::read(target), "old text");
    ASSERT_TRUE(writer.commit(&error)) << error;
    EXPECT_EQ(TemporaryFolder::read(target), "MODULE x\r\nENDMODULE\r\n");
    EXPECT_EQ(entryCount(folder.path()), 1u);
}

TEST(SafeSaveWriter, AWriterDroppedBeforeCommitLeavesTheOldFileAndNoTemporary)
{
    TemporaryFolder folder;
    const auto target = folder.write("main.prg", "old text");
    {
        platform::SafeSaveWriter writer;
        ASSERT_TRUE(writer.open(target));
        writer.append("half a program");
        // The move hands over the temporary, so one writer is left to remove it when the block
        // ends without a commit.
        platform::SafeSaveWriter movedTo = std::move(writer);
        EXPECT_FALSE(writer.isOpen());
        EXPECT_TRUE(movedTo.isOpen());
    }
    EXPECT_EQ(TemporaryFolder::read(target), "old text");
    EXPECT_EQ(entryCount(folder.path()), 1u);
}

TEST(SafeSaveWriter, TheNextSaveRemovesTheTemporaryOfAKilledWriterButNotOfALiveOne)
{
    TemporaryFolder folder;
    const auto target = folder.write("main.prg", "old text");
    leaveTheTemporaryOfAKilledWriter(target);
    // The two are main.prg and the dead writer's temporary.
    ASSERT_EQ(entryCount(folder.path()), 2u);

    platform::SafeSaveWriter live;
    // Opening a writer already clears away what dead ones left. The count stays at two because one
    // temporary goes and another comes.
    ASSERT_TRUE(live.open(target));
    ASSERT_EQ(entryCount(folder.path()), 2u) << "the killed writer's temporary is gone, the live one's is there";
    std::string error;
    // This save runs while the other writer is open on the same target. Had it removed that
    // writer's temporary, the commit below would have nothing to put in place.
    ASSERT_TRUE(SafeSave::write(target, "new text", &error)) << error;
    EXPECT_EQ(entryCount(folder.path()), 2u) << "the live writer's temporary stays";
    ASSERT_TRUE(live.commit(&error)) << error;
    EXPECT_EQ(entryCount(folder.path()), 1u);
}

TEST(SafeSave, AKeptCopyHoldsTheOldTextAndKeepsItsPermissions)
{
    TemporaryFolder folder;
    const auto target = folder.write("programs/DOOR.PRG", "old text");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_symlink("programs/DOOR.PRG", folder.file("DOOR.PRG"));
    // A backup already there must be replaced by the newer copy rather than make the save fail.
    folder.write("DOOR.BAK", "older backup");
    struct Case {
        std::filesystem::path file;
        std::filesystem::path copy;
    };
    // The same program is reached once by its own path and once through the link, and the backup
    // goes beside the name used: into programs first, then beside the link.
    const Case cases[] = {{target, folder.file("programs/DOOR.BAK")}, {folder.file("DOOR.PRG"), folder.file("DOOR.BAK")}};
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(SafeSave::keepCopy(c.file, c.copy, &error)) << error;
        ASSERT_TRUE(SafeSave::write(c.file, "new text", &error)) << error;
        EXPECT_EQ(TemporaryFolder::read(c.copy), "old text") << c.copy;
        EXPECT_EQ(TemporaryFolder::read(c.file), "new text") << c.file;
        EXPECT_EQ(std::filesystem::status(c.copy).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << c.copy;
        // The first case leaves "new text" in the target, so the old text and permissions are put
        // back for the second. Removing the file first gives it a new inode, so the rewrite cannot
        // reach another name of the old one.
        std::filesystem::remove(target);
        folder.write("programs/DOOR.PRG", "old text");
        std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(folder.file("DOOR.PRG")));
    // These are the link, its backup and the programs folder. Inside programs are DOOR.PRG and its
    // backup.
    EXPECT_EQ(entryCount(folder.path()), 3u);
    EXPECT_EQ(entryCount(folder.file("programs")), 2u);

    std::string error;
    // With no source to copy, the backup from before must survive, so it may not be deleted before
    // the source is found.
    EXPECT_FALSE(SafeSave::keepCopy(folder.file("missing.prg"), folder.file("DOOR.BAK"), &error));
    EXPECT_NE(error.find("missing.prg"), std::string::npos) << error;
    EXPECT_EQ(TemporaryFolder::read(folder.file("DOOR.BAK")), "old text");
}

// A co-user who may write the program's folder puts a link to the user's private file (kept from others by its
// folder alone) at the program's name, before the save starts or while it runs: nothing is written through it,
// and no backup is made of the file it leads to.
TEST(SafeSave, AnotherUsersLinkInAFolderOthersMayWriteLeadsNoSaveAndNoBackupToItsFile)
{
    if (!AnotherUser::canBeSimulated())
        GTEST_SKIP() << "only the superuser can give a link to another user";
    TemporaryFolder folder;
    const auto privateFile = folder.write("home/victim.txt", "private");
    // Others may read the file by its own bits, so a check of those bits alone would see nothing
    // wrong with copying it.
    std::filesystem::permissions(privateFile, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    const auto cell = folder.file("cell");
    std::filesystem::create_directory(cell);
    std::filesystem::permissions(cell, std::filesystem::perms::all);
    const auto program = cell / "DOOR.PRG";
    const auto backup = cell / "DOOR.BAK";
    const auto plantLink = [&] {
        // Removing a name that is not there is no error, so the same steps serve for the first
        // link, when the folder is still empty, and for the later swap.
        std::filesystem::remove(program);
        std::filesystem::create_symlink(privateFile, program);
        ASSERT_TRUE(AnotherUser::give(program));
    };
    const std::string refusal = "\"" + program.string() + "\" is a link: nothing is read or written through it";

    std::string error;
    plantLink();
    EXPECT_FALSE(SafeSave::keepCopy(program, backup, &error));
    EXPECT_EQ(error, refusal + " (the link belongs to user 65534; of its folder, others may write it)");
    EXPECT_FALSE(SafeSave::write(program, "MODULE saved", &error));
    EXPECT_EQ(error, refusal + " (the link belongs to user 65534; of its folder, others may write it)");

    // The link has to go first, since an ordinary write at its name would follow it into the
    // private file.
    std::filesystem::remove(program);
    folder.write("cell/DOOR.PRG", "MODULE door");
    platform::SafeSaveWriter writer;
    ASSERT_TRUE(writer.open(program, &error)) << error;
    ASSERT_TRUE(writer.append("MODULE saved", &error)) << error;
    // The name was a plain file when the writer opened it and is a link by the time of the commit,
    // so the check at opening is not enough and the commit has to look again.
    plantLink();
    EXPECT_FALSE(writer.commit(&error));
    EXPECT_EQ(error, refusal);

    EXPECT_EQ(TemporaryFolder::read(privateFile), "private");
    // symlink_status does not follow links, so even a backup made as a dangling link would be
    // found here.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(backup)));
    // The planted link is the one entry left: the refused commit took its temporary away.
    EXPECT_EQ(entryCount(cell), 1u);
}

// A backup that were a second name of the file a link leads to would show that file wherever the backup lies:
// one of the user's own link, in the user's own folder and in one others may write, is a copy of its own.
TEST(SafeSave, AKeptCopyNeverSharesAnInodeWithTheFileALinkLeadsTo)
{
    TemporaryFolder folder;
    const auto privateFile = folder.write("home/DOOR.PRG", "old text");
    const auto readable = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                          std::filesystem::perms::group_read | std::filesystem::perms::others_read;
    std::filesystem::permissions(privateFile, readable);
    for (const auto cellMode : {std::filesystem::perms::owner_all, std::filesystem::perms::all}) {
        // The mode becomes part of the name in decimal, 448 for owner_all and 511 for all, which
        // keeps the two folders apart.
        const auto cell = folder.file("cell" + std::to_string(static_cast<int>(cellMode)));
        std::filesystem::create_directory(cell);
        std::filesystem::permissions(cell, cellMode);
        std::filesystem::create_symlink(privateFile, cell / "DOOR.PRG");
        std::string error;
        ASSERT_TRUE(SafeSave::keepCopy(cell / "DOOR.PRG", cell / "DOOR.BAK", &error)) << error;
        EXPECT_EQ(TemporaryFolder::read(cell / "DOOR.BAK"), "old text") << cell;
        EXPECT_NE(inodeOf(cell / "DOOR.BAK"), inodeOf(privateFile)) << cell;
        // Asked without following links, a backup that was itself a link would show the link's own
        // permissions instead of these.
        EXPECT_EQ(std::filesystem::symlink_status(cell / "DOOR.BAK").permissions(), readable) << cell;
        EXPECT_EQ(entryCount(cell), 2u) << cell;
    }
    // A hard link made anywhere, not just at the two backup names, would raise this count above
    // one.
    EXPECT_EQ(std::filesystem::hard_link_count(privateFile), 1u);
}

// A writer that keeps a backup and saves, over and over, is killed at ever later instants; the program is
// looked for between its steps while it runs, and after each kill the program and its backup are whole.
TEST(SafeSave, AKilledSaveWithBackupNeverLeavesTheProgramMissing)
{
    TemporaryFolder folder;
    // The texts differ in letter and in length, so a file cut short or mixed from both equals
    // neither.
    const std::string texts[] = {std::string(20000, 'a'), std::string(30000, 'b')};
    const auto target = folder.write("DOOR.PRG", texts[0]);
    const auto backup = folder.file("DOOR.BAK");
    const auto isWhole = [&](const std::filesystem::path& file) {
        const std::string text = TemporaryFolder::read(file);
        return text == texts[0] || text == texts[1];
    };
    for (int round = 0; round < 40; ++round) {
        const pid_t saver = ::fork();
        if (saver == 0) {
            // The child saves without end, alternating the two texts, so the kill can land at any
            // step of the backup or the save.
            for (std::size_t save = 0;; ++save) {
                if (!SafeSave::keepCopy(target, backup) || !SafeSave::write(target, texts[save % 2]))
                    ::_exit(1);
            }
        }
        ASSERT_GT(saver, 0);
        // The number of looks sets the delay before the kill: none in round 0, 50 in round 1 and
        // 1950 in round 39. Each look also requires the program's name to exist at that moment.
        for (int look = 0; look < round * 50; ++look) {
            struct stat status {};
            ASSERT_EQ(::stat(target.c_str(), &status), 0) << "round " << round << ", look " << look;
        }
        ::kill(saver, SIGKILL);
        ChildProcess::waitForExit(saver);
        ASSERT_TRUE(isWhole(target)) << "round " << round;
        // The backup may be missing, since an early kill can come before the first copy is made,
        // but one that exists must be complete.
        ASSERT_TRUE(!std::filesystem::exists(backup) || isWhole(backup)) << "round " << round;
    }
    std::string error;
    // One undisturbed backup and save must clear whatever forty kills left, so that the program
    // and its backup are all that remains.
    ASSERT_TRUE(SafeSave::keepCopy(target, backup, &error)) << error;
    ASSERT_TRUE(SafeSave::write(target, "last", &error)) << error;
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names += entry.path().filename().string() + " ";
    EXPECT_EQ(entryCount(folder.path()), 2u) << "the next save removes what killed saves left: " << names;
}

// Every save and every download replaces its file through one writer, entered by a path or by a name in an
// opened folder: both take the same checks and clean up after the same killed writers.
TEST(SafeSaveWriter, ByPathAndInAnOpenedFolderItIsOneWriter)
{
    TemporaryFolder folder;
    const auto target = folder.write("main.prg", "old text");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ::mkfifo(folder.file("PIPE.PRG").c_str(), 0600);
    const auto opened = platform::OpenedFolder::open(folder.path());
    ASSERT_TRUE(opened);
    const struct {
        const char* way;
        std::function<bool(const std::string& name, std::string& error)> write;
    } ways[] = {
        {"by path", [&](const std::string& name, std::string& error) {
             return SafeSave::write(folder.file(name), "new text", &error);
         }},
        {"in an opened folder", [&](const std::string& name, std::string& error) {
             // UTIME_NOW in the nanosecond field asks for the current time as the file's time, and
             // the seconds beside it are then ignored.
             return opened->replaceFile(name, "new text", {0, UTIME_NOW}, error);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        leaveTheTemporaryOfAKilledWriter(target);
        // The three are main.prg, the pipe and the dead writer's temporary, made afresh for each
        // way so that both have one to clean up.
        ASSERT_EQ(entryCount(folder.path()), 3u);
        std::string error;
        ASSERT_TRUE(way.write("main.prg", error)) << error;
        EXPECT_EQ(TemporaryFolder::read(target), "new text");
        EXPECT_EQ(std::filesystem::status(target).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_EQ(entryCount(folder.path()), 2u) << "the killed writer's temporary is gone";

        // A rename would replace a pipe as readily as a file, so the writer has to refuse it by
        // its type, and the pipe must still be there afterwards.
        EXPECT_FALSE(way.write("PIPE.PRG", error));
        EXPECT_NE(error.find("PIPE.PRG is no plain file"), std::string::npos) << error;
        EXPECT_TRUE(std::filesystem::is_fifo(folder.file("PIPE.PRG")));
        // Puts the old text back, so that the next way has to write the new one itself to pass.
        folder.write("main.prg", "old text");
    }
}

} // namespace
