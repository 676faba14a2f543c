// The passwords' own file is trusted only where the registry store would trust a hive: in a folder and a file of
// the user's alone.

#include "Shared/ControllerAccess/ControllerPasswordFile.h"

#include "Platform/Files/WholeFile.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using kvshared::ControllerPasswordFile;
namespace fs = std::filesystem;

// Writes one entry, with station, robot and password parted by tabs, for the pair that is looked
// up below; a lookup that trusted the file could return "planted". The mode is set afterwards
// because the umask limits what a newly created file gets.
void plant(const fs::path& file, fs::perms mode)
{
    std::ofstream(file) << "Line 1\tRobot 1\tplanted\n";
    fs::permissions(file, mode);
}

// Each case has one thing wrong and the rest in order, so a refusal can only come from that one.
// Both directions are checked: the lookup finds nothing, and the store fails without the new
// password reaching the file.
TEST(ControllerPasswordFile, AFolderOrFileOthersMayWriteNeitherGivesNorTakesAPassword)
{
    testing_support::TemporaryFolder elsewhere;
    const fs::path outside = elsewhere.path() / "taken";
    struct Case {
        const char* label;
        fs::perms folderMode;
        std::function<void(const fs::path& file)> prepare;
    } const cases[] = {
        {"folder others may write", fs::perms(0777), [](const fs::path& file) { plant(file, fs::perms(0600)); }},
        {"file others may write", fs::perms(0700), [](const fs::path& file) { plant(file, fs::perms(0666)); }},
        {"file its group may write", fs::perms(0700), [](const fs::path& file) { plant(file, fs::perms(0620)); }},
        {"link to a file elsewhere", fs::perms(0700),
         [&](const fs::path& file) {
             // The target itself has mode 0600, so the link is the only ground for refusal.
             plant(outside, fs::perms(0600));
             fs::create_symlink(outside, file);
         }},
    };
    for (const Case& c : cases) {
        testing_support::TemporaryRegistryStore store;
        const fs::path file = ControllerPasswordFile::path();
        c.prepare(file);
        fs::permissions(store.path(), c.folderMode);
        EXPECT_EQ(ControllerPasswordFile::lookup("Line 1", "Robot 1"), std::nullopt) << c.label;
        EXPECT_FALSE(ControllerPasswordFile::store("Line 1", "Robot 2", "s3cret")) << c.label;
        const std::optional<std::string> kept = platform::readWholeFile(file);
        EXPECT_TRUE(kept && kept->find("s3cret") == std::string::npos) << c.label;
        fs::permissions(store.path(), fs::perms(0700));
    }
    // The link's target must be unchanged, which shows that nothing was written through the link.
    EXPECT_EQ(platform::readWholeFile(outside), "Line 1\tRobot 1\tplanted\n");
}

// The counterpart to the refusals: code that refused everything would pass the test above but fail
// here. A robot without an entry gives nullopt, not an empty password.
TEST(ControllerPasswordFile, AFolderAndFileOfTheUsersAloneKeepThePasswords)
{
    testing_support::TemporaryRegistryStore store;
    fs::permissions(store.path(), fs::perms(0700));
    ASSERT_TRUE(ControllerPasswordFile::store("Line 1", "Robot 1", "s3cret"));
    EXPECT_EQ(ControllerPasswordFile::lookup("Line 1", "Robot 1"), "s3cret");
    EXPECT_EQ(ControllerPasswordFile::lookup("Line 1", "Robot 2"), std::nullopt);
}

} // namespace
