// A link at a name of a folder that someone other than the user may write is followed only when it is the
// user's own; in the user's own folders every link is followed. Another user is simulated by giving the link or
// the folder to user 65534, which only the superuser may do.

#include "Platform/Files/LinkRule.h"

#include "Platform/Files/FileInOpenedFolder.h"
#include "Platform/Files/SafeSave.h"
#include "Platform/Files/ScratchFolder.h"
#include "Platform/Files/WholeFile.h"

#include "Platform/Testing/AnotherUser.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::LinkRule;
using platform::OpenedFolder;
using testing_support::AnotherUser;
using testing_support::TemporaryFolder;

TEST(LinkRule, ALinkIsFollowedInAFolderOthersMayWriteOnlyWhenItIsTheUsersOwn)
{
    if (!AnotherUser::canBeSimulated())
        GTEST_SKIP() << "only the superuser can give a link or a folder to another user";
    TemporaryFolder folder;
    const auto privateFile = folder.write("home/victim.txt", "private");
    const struct {
        const char* folder;
        mode_t mode;
        bool folderOfAnother;
        bool linkOfAnother;
        const char* refusal;
    } cases[] = {
        {"own", 0700, false, false, nullptr},
        {"own, another's link", 0755, false, true, nullptr},
        {"shared", 0777, false, false, nullptr},
        {"shared, another's link", 0777, false, true, "others may write it"},
        {"group's, another's link", 0770, false, true, "its group may write it"},
        {"sticky, another's link", 01777, false, true, "others may write it"},
        {"another's folder, own link", 0755, true, false, nullptr},
        {"another's folder, another's link", 0755, true, true, "it belongs to user 65534"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const auto cell = folder.path() / c.folder;
        std::filesystem::create_directory(cell);
        const auto link = cell / "DOOR.PRG";
        std::filesystem::create_symlink(privateFile, link);
        ASSERT_EQ(::chmod(cell.c_str(), c.mode), 0);
        if (c.linkOfAnother) {
            ASSERT_TRUE(AnotherUser::give(link));
        }
        if (c.folderOfAnother) {
            ASSERT_TRUE(AnotherUser::give(cell));
        }

        std::string reason;
        const std::optional<LinkRule::Reached> reached = LinkRule::reach(link, reason);
        if (!c.refusal) {
            ASSERT_TRUE(reached) << reason;
            EXPECT_EQ(reached->shown, privateFile);
            EXPECT_EQ(reached->name, "victim.txt");
            EXPECT_TRUE(reached->throughLink);
            continue;
        }
        EXPECT_FALSE(reached);
        EXPECT_EQ(reason, "\"" + link.string() +
                              "\" is a link: nothing is read or written through it (the link belongs to user 65534; "
                              "of its folder, " + c.refusal + ")");
    }
}

TEST(LinkRule, APlainOrMissingNameIsReachedInItsOwnFolderAndALoopIsRefused)
{
    TemporaryFolder folder;
    const auto plain = folder.write("DOOR.PRG", "text");
    std::filesystem::create_symlink("LOOP.PRG", folder.file("LOOP.PRG"));
    std::string reason;
    for (const auto& name : {"DOOR.PRG", "NEW.PRG"}) {
        const std::optional<LinkRule::Reached> reached = LinkRule::reach(folder.file(name), reason);
        ASSERT_TRUE(reached) << reason;
        EXPECT_EQ(reached->shown, folder.file(name));
        EXPECT_FALSE(reached->throughLink);
    }
    EXPECT_FALSE(LinkRule::reach(folder.file("LOOP.PRG"), reason));
    EXPECT_NE(reason.find("Too many levels of symbolic links"), std::string::npos) << reason;
    EXPECT_FALSE(LinkRule::reach(folder.file("missing/DOOR.PRG"), reason));
    EXPECT_EQ(reason, "cannot open the folder " + folder.file("missing").string() + ": No such file or directory");
}

// A shared folder (0777) holds the user's own cell; the co-user renames the cell aside and puts a link of its
// name to the user's private folder in its place, as a relative or an absolute link, or as a link to a folder of
// their own that holds the link to the private folder.
TEST(LinkRule, AFolderOnTheWaySwappedForAnothersLinkLeadsNoStepIntoWhatItNames)
{
    if (!AnotherUser::canBeSimulated())
        GTEST_SKIP() << "only the superuser can give a link or a folder to another user";
    const struct {
        const char* label;
        const char* target;
    } cases[] = {
        {"absolute", nullptr},
        {"relative", "../private"},
        {"through a folder of the co-user's", "../theirs/cell"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TemporaryFolder folder;
        folder.write("shared/cell/DOOR.PRG", "MODULE shared");
        const auto privateFile = folder.write("private/DOOR.PRG", "MODULE private");
        ASSERT_EQ(::chmod(folder.file("shared").c_str(), 0777), 0);
        ASSERT_EQ(::chmod(folder.file("private").c_str(), 0700), 0);
        const auto cell = folder.file("shared/cell");
        std::filesystem::rename(cell, folder.file("shared/aside"));
        std::filesystem::create_directory(folder.file("theirs"));
        std::filesystem::create_symlink(folder.file("private"), folder.file("theirs/cell"));
        ASSERT_TRUE(AnotherUser::give(folder.file("theirs/cell")));
        ASSERT_TRUE(AnotherUser::give(folder.file("theirs")));
        std::filesystem::create_symlink(c.target ? std::filesystem::path(c.target) : folder.file("private"), cell);
        ASSERT_TRUE(AnotherUser::give(cell));
        const std::string refusal = "\"" + cell.string() +
                                    "\" is a link: nothing is read or written through it (the link belongs to user "
                                    "65534; of its folder, others may write it)";

        std::string reason;
        EXPECT_FALSE(LinkRule::reach(cell / "DOOR.PRG", reason));
        EXPECT_EQ(reason, refusal);
        EXPECT_FALSE(platform::readWholeFile(cell / "DOOR.PRG", reason));
        EXPECT_EQ(reason, refusal);
        EXPECT_FALSE(OpenedFolder::open(cell, reason));
        EXPECT_EQ(reason, refusal);
        EXPECT_FALSE(platform::SafeSave::write(cell / "DOOR.PRG", "MODULE edited", &reason));
        EXPECT_EQ(reason, refusal);
        EXPECT_FALSE(platform::SafeSave::keepCopy(cell / "DOOR.PRG", cell / "DOOR.BAK", &reason));
        EXPECT_EQ(reason, refusal);
        EXPECT_FALSE(platform::SafeSave::write(cell / "NEW.PRG", "MODULE new", &reason));
        EXPECT_FALSE(platform::FileInOpenedFolder::open(cell, "DOOR.PRG", reason));
        EXPECT_EQ(reason, refusal);
        const platform::ScratchFolder scratch(cell / "DOOR.PRG");
        EXPECT_FALSE(scratch.isValid());
        EXPECT_EQ(scratch.error(), refusal);

        EXPECT_EQ(TemporaryFolder::read(privateFile), "MODULE private");
        std::vector<std::string> privateNames;
        for (const auto& entry : std::filesystem::directory_iterator(folder.file("private")))
            privateNames.push_back(entry.path().filename().string());
        EXPECT_EQ(privateNames, std::vector<std::string>{"DOOR.PRG"});
    }
}

// The user's own links anywhere on the way, and another's in the user's own folders, lead where they name; the
// way names the folders where the links lead.
TEST(LinkRule, LinksTheRuleAllowsOnTheWayAreFollowedAsTheSystemFollowsThem)
{
    TemporaryFolder folder;
    folder.write("data/cell/DOOR.PRG", "MODULE door");
    ASSERT_EQ(::chmod(folder.file("data").c_str(), 0777), 0);
    std::filesystem::create_directory(folder.file("home"));
    std::filesystem::create_symlink("../data/cell", folder.file("home/cell"));
    std::filesystem::create_symlink(folder.file("home/cell"), folder.file("data/current"));
    std::filesystem::create_symlink("current/DOOR.PRG", folder.file("data/LATEST.PRG"));
    if (AnotherUser::canBeSimulated()) {
        std::filesystem::create_symlink("../home/cell", folder.file("home/theirs"));
        ASSERT_TRUE(AnotherUser::give(folder.file("home/theirs")));
    }
    const auto cell = std::filesystem::canonical(folder.file("data/cell"));
    for (const char* path : {"home/cell/DOOR.PRG", "data/current/DOOR.PRG", "data/LATEST.PRG",
                             "home/cell/../cell/DOOR.PRG", "home/theirs/DOOR.PRG"}) {
        SCOPED_TRACE(path);
        if (std::string_view(path).starts_with("home/theirs") && !AnotherUser::canBeSimulated())
            continue;
        std::string reason;
        const std::optional<LinkRule::Reached> reached = LinkRule::reach(folder.file(path), reason);
        ASSERT_TRUE(reached) << reason;
        EXPECT_EQ(reached->name, "DOOR.PRG");
        EXPECT_EQ(std::filesystem::canonical(reached->shown), cell / "DOOR.PRG");
        EXPECT_EQ(reached->throughLink, std::string_view(path) == "data/LATEST.PRG");
        EXPECT_TRUE(reached->folder.isSameFolderAs(*OpenedFolder::open(cell)));
        EXPECT_EQ(std::filesystem::canonical(reached->way.back().shown), cell);
        EXPECT_EQ(platform::readWholeFile(folder.file(path), reason), "MODULE door") << reason;
        EXPECT_TRUE(platform::SafeSave::write(folder.file(path), "MODULE door", &reason)) << reason;
    }
}

// What the walk passed when a file was opened tells the folder on its way that was replaced since, by name.
TEST(LinkRule, AFolderReplacedOnTheWayIsNamedByTheChangeOfTheWay)
{
    TemporaryFolder folder;
    folder.write("shared/cell/DOOR.PRG", "MODULE door");
    std::string reason;
    const std::optional<LinkRule::Reached> opened = LinkRule::reach(folder.file("shared/cell/DOOR.PRG"), reason);
    ASSERT_TRUE(opened) << reason;
    EXPECT_EQ(LinkRule::changeOf(opened->way, LinkRule::reach(folder.file("shared/cell/DOOR.PRG"), reason)->way), "");

    std::filesystem::rename(folder.file("shared/cell"), folder.file("shared/aside"));
    folder.write("shared/cell/DOOR.PRG", "MODULE door");
    const std::optional<LinkRule::Reached> now = LinkRule::reach(folder.file("shared/cell/DOOR.PRG"), reason);
    ASSERT_TRUE(now) << reason;
    EXPECT_EQ(LinkRule::changeOf(opened->way, now->way),
              "the folder " + folder.file("shared/cell").string() + " was replaced since the file was opened");
}

// For a user who is not the superuser the system's folders are another's: their links (/bin on a merged /usr)
// still lead where they name, and a folder held open is still reached through /proc whatever its name is now.
TEST(LinkRule, TheSystemsLinksAndAFolderHeldOpenAreReachedByAUserWhoIsNotTheSuperuser)
{
    std::string reason;
    for (const char* systemPath : {"/bin/sh", "/proc/self/status"}) {
        const std::optional<LinkRule::Reached> reached = LinkRule::reach(systemPath, reason);
        ASSERT_TRUE(reached) << reason;
        EXPECT_TRUE(reached->folder.isSameFolderAs(
            *OpenedFolder::open(std::filesystem::canonical(systemPath).parent_path())));
    }
    TemporaryFolder folder;
    folder.write("cell/DOOR.PRG", "MODULE door");
    platform::ScratchFolder copy(folder.file("cell/DOOR.PRG"));
    const std::filesystem::path file = copy.makeFile("DOOR.PRG");
    ASSERT_FALSE(file.empty()) << copy.error();
    // Moved where its name can no longer be followed: only the system's way through /proc still leads to it.
    std::filesystem::create_directory(folder.file("cell/closed"));
    std::filesystem::rename(copy.path(), folder.file("cell/closed/moved"));
    ASSERT_EQ(::chmod(folder.file("cell/closed").c_str(), 0), 0);
    EXPECT_TRUE(platform::SafeSave::write(file, "MODULE converted", &reason)) << reason;
    EXPECT_EQ(copy.readFile("DOOR.PRG", reason), "MODULE converted");
    ASSERT_EQ(::chmod(folder.file("cell/closed").c_str(), 0700), 0);
}

} // namespace
