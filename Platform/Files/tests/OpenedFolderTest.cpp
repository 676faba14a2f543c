/*
 * Checks that work through an opened folder stays in that folder: links inside it are refused, and
 * moving it or putting a link in its place does not redirect later steps. The fixture sets
 * Controller, the folder being opened, beside outside, where the links lead. The tests act through
 * the opened folder and then look at the disk by ordinary paths.
 */
#include "Platform/Files/OpenedFolder.h"

#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using platform::OpenedFolder;
using testing_support::TemporaryFolder;

constexpr std::size_t anySize = 1 << 20;
constexpr timespec noon = {1'700'000'000, 0};

// Counts direct entries, links and hidden files included, so a temporary file left behind shows up
// as one too many.
std::size_t entriesIn(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

class OpenedFolderTest : public testing::Test {
protected:
    OpenedFolderTest()
    {
        std::filesystem::create_directories(inside() / "SUB");
        m_folder.write("outside/OLD.PRG", "outside");
        std::filesystem::create_directories(outside() / "DIR");
    }
    std::filesystem::path inside() const { return m_folder.path() / "Controller"; }
    std::filesystem::path outside() const { return m_folder.path() / "outside"; }

    TemporaryFolder m_folder;
};

TEST_F(OpenedFolderTest, NothingIsReadOrWrittenThroughALinkDanglingOrNot)
{
    std::filesystem::create_symlink(outside() / "OLD.PRG", inside() / "OUT.PRG");
    // This link dangles: a write through it would create new.txt outside, which the check after
    // the loop would find.
    std::filesystem::create_symlink(outside() / "new.txt", inside() / "GOOD.PRG");
    std::filesystem::create_symlink(inside() / "SUB", inside() / "INNER");
    std::filesystem::create_symlink(outside() / "DIR", inside() / "LINKED");
    const auto folder = OpenedFolder::open(inside());
    ASSERT_TRUE(folder);
    std::string reason;
    for (const char* link : {"OUT.PRG", "GOOD.PRG", "INNER", "LINKED"}) {
        SCOPED_TRACE(link);
        EXPECT_EQ(folder->entry(link).kind, OpenedFolder::Kind::link);
        EXPECT_FALSE(folder->replaceFile(link, "controller bytes", noon, reason));
        EXPECT_NE(reason.find("is a link"), std::string::npos) << reason;
        EXPECT_FALSE(folder->readFile(link, anySize, reason));
        EXPECT_FALSE(folder->below(link));
        EXPECT_FALSE(folder->below(std::filesystem::path(link) / "x"));
        EXPECT_TRUE(std::filesystem::is_symlink(inside() / link));
    }
    EXPECT_FALSE(std::filesystem::exists(outside() / "new.txt"));
    EXPECT_EQ(TemporaryFolder::read(outside() / "OLD.PRG"), "outside");
    // OLD.PRG and DIR from the constructor, and nothing new.
    EXPECT_EQ(entriesIn(outside()), 2u);
    // The name has to be a single plain component. Even SUB/../x is refused, though it would land
    // back inside the folder.
    for (const char* notPlain : {"", ".", "..", "../outside/OLD.PRG", "SUB/../x"})
        EXPECT_FALSE(folder->replaceFile(notPlain, "x", noon, reason)) << notPlain;
    // SUB and the four links; a temporary file left by a refused replace would make it six.
    EXPECT_EQ(entriesIn(inside()), 5u);
}

// What a swap does after the folder was entered: the steps stay in the folder they entered, and the link that
// took its place leads them nowhere.
TEST_F(OpenedFolderTest, AFolderSwappedForALinkAfterItWasOpenedLeadsNowhereElse)
{
    const auto folder = OpenedFolder::open(inside());
    ASSERT_TRUE(folder);
    const auto sub = folder->below("SUB");
    ASSERT_TRUE(sub);
    std::filesystem::rename(inside() / "SUB", inside() / "SUB.moved");
    std::filesystem::create_symlink(outside() / "DIR", inside() / "SUB");
    std::string reason;
    EXPECT_TRUE(sub->replaceFile("NEW.PRG", "controller bytes", noon, reason)) << reason;
    EXPECT_EQ(TemporaryFolder::read(inside() / "SUB.moved/NEW.PRG"), "controller bytes");
    // folder looks the name SUB up afresh and meets the link; sub, entered before the swap, still
    // leads to the real folder.
    EXPECT_FALSE(folder->below("SUB"));
    EXPECT_EQ(entriesIn(outside() / "DIR"), 0u);

    // The same swap one level up, on the folder that was opened by its path.
    std::filesystem::rename(inside(), m_folder.path() / "Controller.moved");
    std::filesystem::create_symlink(outside(), inside());
    EXPECT_TRUE(folder->makeFolder("MADE"));
    EXPECT_TRUE(std::filesystem::is_directory(m_folder.path() / "Controller.moved/MADE"));
    EXPECT_FALSE(std::filesystem::exists(outside() / "MADE"));
}

TEST_F(OpenedFolderTest, AReplacedFileKeepsItsModeTakesTheTimeAndAFailureKeepsTheOldFile)
{
    const auto target = m_folder.write("Controller/SUB/MAIN.PRG", "old");
    // Mode 0600 differs from what a new file usually gets, so finding it again below shows that it
    // was carried over from the old file.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const auto sub = OpenedFolder::open(inside())->below("SUB/");
    ASSERT_TRUE(sub);
    std::string reason;
    ASSERT_TRUE(sub->replaceFile("MAIN.PRG", "new", noon, reason)) << reason;
    EXPECT_EQ(TemporaryFolder::read(target), "new");
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(status.st_mtim.tv_sec, noon.tv_sec);
    EXPECT_EQ(sub->readFile("MAIN.PRG", anySize, reason), "new");
    // The content is three bytes long; a limit of 2 refuses it instead of cutting it short.
    EXPECT_FALSE(sub->readFile("MAIN.PRG", 2, reason));

    // The folder stays writable, so a rename over the file would still succeed. The refusal has to
    // come from looking at the file's own mode.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read);
    EXPECT_FALSE(sub->replaceFile("MAIN.PRG", "newer", noon, reason));
    EXPECT_NE(reason.find("read-only"), std::string::npos) << reason;
    EXPECT_EQ(TemporaryFolder::read(target), "new");
    // MAIN.PRG alone: neither the replace that succeeded nor the refused one left a temporary
    // file.
    EXPECT_EQ(entriesIn(inside() / "SUB"), 1u);
}

} // namespace
