// A link at a name of a folder that someone other than the user may write is followed only when it is the
// user's own; in the user's own folders every link is followed. Another user is simulated by giving the link or
// the folder to user 65534, which only the superuser may do.

#include "Platform/Files/LinkRule.h"

#include "Platform/Testing/AnotherUser.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::LinkRule;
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

} // namespace
