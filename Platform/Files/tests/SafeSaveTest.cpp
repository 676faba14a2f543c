#include "Platform/Files/SafeSave.h"
#include "Platform/Files/SafeSaveWriter.h"

#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using platform::SafeSave;
using testing_support::TemporaryFolder;

std::size_t entryCount(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(SafeSave, ReplacesTheFileAndKeepsItsPermissions)
{
    TemporaryFolder folder;
    const auto target = folder.write("main.prg", "old text");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    std::string error;
    ASSERT_TRUE(SafeSave::write(target, "new text\r\n", &error)) << error;
    EXPECT_EQ(TemporaryFolder::read(target), "new text\r\n");
    EXPECT_EQ(std::filesystem::status(target).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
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
    EXPECT_EQ(entryCount(folder.path()), 2u);
    EXPECT_EQ(entryCount(folder.file("programs")), 1u);
}

TEST(SafeSave, OwnerOnlyFilesLoseEveryOtherPermission)
{
    TemporaryFolder folder;
    const auto target = folder.write("secret.reg", "old");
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
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    EXPECT_TRUE(SafeSave::isReadOnly(target));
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
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &limited);
    std::string error;
    const bool saved = SafeSave::write(target, std::string(100000, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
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
    const Case cases[] = {
        {folder.file("missing/main.prg"), "missing"},
        {folder.file("Programs"), "Programs"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SafeSave::write(c.target, "text", &error)) << c.target;
        EXPECT_NE(error.find(c.reported), std::string::npos) << error;
    }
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
        platform::SafeSaveWriter movedTo = std::move(writer);
        EXPECT_FALSE(writer.isOpen());
        EXPECT_TRUE(movedTo.isOpen());
    }
    EXPECT_EQ(TemporaryFolder::read(target), "old text");
    EXPECT_EQ(entryCount(folder.path()), 1u);
}

} // namespace
