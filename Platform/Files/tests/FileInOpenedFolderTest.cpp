// A transfer's local file below the factory root: a link at any level, or swapped in for the file or a folder
// after it was opened, leads no step anywhere else, and the refusal names it.

#include "Platform/Files/FileInOpenedFolder.h"

#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using platform::FileInOpenedFolder;
using testing_support::TemporaryFolder;

// Size limit for read: 1 << 20 is 1048576 bytes, far above the few bytes stored here, so no
// refusal below comes from the size.
constexpr std::size_t wholeFile = 1 << 20;
// In the order utimensat takes them: UTIME_OMIT leaves the access time alone, and the modification
// time is given in seconds since 1970.
constexpr platform::SafeSaveWriter::Times robotTime = {{0, UTIME_OMIT}, {1'700'000'000, 0}};

// Builds a factory tree with one program in it and, beside the tree, a home folder that no link
// may lead to. The contents of both show afterwards where a write landed.
class FileInOpenedFolderTest : public testing::Test {
protected:
    FileInOpenedFolderTest()
    {
        m_folder.write("factory/S1/R1/Controller/GOOD.PRG", "local work");
        m_folder.write("home/secret.txt", "secret");
    }
    std::filesystem::path root() const { return m_folder.path() / "factory"; }
    std::filesystem::path controller() const { return root() / "S1/R1/Controller"; }
    std::filesystem::path secret() const { return m_folder.path() / "home/secret.txt"; }
    std::optional<FileInOpenedFolder> good(std::string& reason) const
    {
        return FileInOpenedFolder::open(root(), "S1/R1/Controller/GOOD.PRG", reason);
    }

    TemporaryFolder m_folder;
};

// Swaps the file's own name, not a folder. The object was opened while the name was a plain file,
// so status, read and replace each have to look at the name again to notice the link.
TEST_F(FileInOpenedFolderTest, AFileSwappedForALinkAfterItWasOpenedIsNeitherReadNorWritten)
{
    std::string reason;
    const auto file = good(reason);
    ASSERT_TRUE(file) << reason;
    EXPECT_EQ(file->read(wholeFile, reason), "local work");
    std::filesystem::remove(controller() / "GOOD.PRG");
    std::filesystem::create_symlink(secret(), controller() / "GOOD.PRG");

    // Only the start of the reason is compared (rfind from position 0 is a starts-with test),
    // which leaves the rest of its wording free.
    const std::string refusal = "\"" + (controller() / "GOOD.PRG").string() + "\" is a link";
    EXPECT_FALSE(file->status(reason));
    EXPECT_EQ(reason.rfind(refusal, 0), 0u) << reason;
    EXPECT_FALSE(file->read(wholeFile, reason));
    EXPECT_EQ(reason.rfind(refusal, 0), 0u) << reason;
    EXPECT_FALSE(file->replace("controller bytes", robotTime, reason));
    EXPECT_EQ(reason.rfind(refusal, 0), 0u) << reason;
    EXPECT_EQ(TemporaryFolder::read(secret()), "secret");
    // The refused replace must also leave the link standing, not put a plain file over it.
    EXPECT_TRUE(std::filesystem::is_symlink(controller() / "GOOD.PRG"));
}

// Swaps the folder that holds the file. replace works in the folder that was opened, wherever it
// has been moved, while isStillReached judges what the path leads to now. That is why the write
// succeeds after the path check has failed.
TEST_F(FileInOpenedFolderTest, AFolderSwappedForALinkIsToldAndTheWriteStaysInTheFolderOpened)
{
    std::string reason;
    const auto file = good(reason);
    ASSERT_TRUE(file) << reason;
    ASSERT_TRUE(file->isStillReached(reason)) << reason;
    std::filesystem::rename(controller(), root() / "S1/R1/Controller.moved");
    std::filesystem::create_directory_symlink(m_folder.path() / "home", controller());
    // A file of the same name behind the link: a write that followed the path would change it.
    m_folder.write("home/GOOD.PRG", "home file");

    EXPECT_FALSE(file->isStillReached(reason));
    EXPECT_EQ(reason, "\"" + controller().string() + "\" is a link: nothing is read or written through it");
    EXPECT_TRUE(file->replace("controller bytes", robotTime, reason)) << reason;
    EXPECT_EQ(TemporaryFolder::read(root() / "S1/R1/Controller.moved/GOOD.PRG"), "controller bytes");
    EXPECT_EQ(TemporaryFolder::read(m_folder.path() / "home/GOOD.PRG"), "home file");

    // A folder moved away and another put in its place is told as well.
    std::filesystem::remove(controller());
    // No link is left to find, so only the folder's identity can give the swap away. The opened
    // folder still exists as Controller.moved, so the new one cannot have received its inode
    // number.
    std::filesystem::create_directory(controller());
    EXPECT_FALSE(file->isStillReached(reason));
    EXPECT_NE(reason.find("was replaced"), std::string::npos) << reason;
}

// A link among the folders is refused by open itself. A pipe or a folder under the last name lets
// open succeed and is refused by status, read and replace instead.
TEST_F(FileInOpenedFolderTest, ALinkAtAnyLevelBelowTheRootOrAnyFileButAPlainOneIsRefusedAndNamed)
{
    const auto elsewhere = m_folder.path() / "elsewhere";
    std::filesystem::create_directories(elsewhere / "R1/Controller");
    std::filesystem::create_directory_symlink(elsewhere, root() / "S2");
    // Inner leads to a folder below the same root and is refused all the same: being a link is
    // enough.
    std::filesystem::create_directory_symlink(controller(), root() / "S1/R1/Inner");
    const struct {
        const char* relative;
        std::string refused;
    } links[] = {
        {"S2/R1/Controller/GOOD.PRG", (root() / "S2").string()},
        {"S1/R1/Inner/GOOD.PRG", (root() / "S1/R1/Inner").string()},
    };
    std::string reason;
    for (const auto& link : links) {
        EXPECT_FALSE(FileInOpenedFolder::open(root(), link.relative, reason)) << link.relative;
        EXPECT_EQ(reason, "\"" + link.refused + "\" is a link: nothing is read or written through it");
    }
    // Refused although the path would lead back to the existing GOOD.PRG: a .. step is not
    // accepted.
    EXPECT_FALSE(FileInOpenedFolder::open(root(), "S1/../S1/R1/Controller/GOOD.PRG", reason));

    // Opening a pipe for reading normally waits for a writer, and there is none, so the test would
    // hang if status or read did that.
    ASSERT_EQ(::mkfifo((controller() / "PIPE.PRG").c_str(), 0600), 0);
    std::filesystem::create_directory(controller() / "DIR.PRG");
    // The replace reason has its own column because the folder fails with the system's message,
    // while the pipe gets the same text as from status and read.
    const struct {
        const char* name;
        std::string replaceRefusal;
    } notPlain[] = {
        {"PIPE.PRG", (controller() / "PIPE.PRG").string() + " is no plain file"},
        {"DIR.PRG", "cannot replace " + (controller() / "DIR.PRG").string() + ": Is a directory"},
    };
    for (const auto& entry : notPlain) {
        const auto file = FileInOpenedFolder::open(root(), std::filesystem::path("S1/R1/Controller") / entry.name, reason);
        ASSERT_TRUE(file) << reason;
        const std::string refusal = (controller() / entry.name).string() + " is no plain file";
        EXPECT_FALSE(file->status(reason));
        EXPECT_EQ(reason, refusal);
        EXPECT_FALSE(file->read(wholeFile, reason));
        EXPECT_EQ(reason, refusal);
        EXPECT_FALSE(file->replace("controller bytes", robotTime, reason));
        EXPECT_EQ(reason, entry.replaceRefusal);
    }
    // A rename over the pipe would have replaced it without an error, so its survival is checked
    // separately.
    EXPECT_TRUE(std::filesystem::is_fifo(controller() / "PIPE.PRG"));
}

} // namespace
