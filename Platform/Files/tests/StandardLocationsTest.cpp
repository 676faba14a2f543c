/*
 * Checks which folders StandardLocations returns for given environment variables, and what it
 * leaves on disk when asked for them. The tests that depend on the environment redirect it into a
 * TemporaryFolder through ScopedEnvironmentVariable, call StandardLocations, and then compare the
 * returned path, the folder's permissions, or both. The variables are declared after the temporary
 * folder, so they are destroyed before it. Folders that already exist, with wide permissions or as
 * links, are set up first, because the call under test must find them in place.
 */
#include "Platform/Files/StandardLocations.h"

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace {

using platform::StandardLocations;
using testing_support::ScopedEnvironmentVariable;

// Compares the whole permission set, not just the owner's bits, so one extra group, other or
// sticky bit makes it false. A missing path gives a status that is not a directory and so false,
// without an exception. status() follows links, so a link to a private folder passes; the tests on
// links expect an exception instead.
bool isPrivateFolder(const std::filesystem::path& folder)
{
    const auto status = std::filesystem::status(folder);
    return std::filesystem::is_directory(status) && status.permissions() == std::filesystem::perms::owner_all;
}

TEST(StandardLocations, FoldersFollowTheXdgVariables)
{
    testing_support::TemporaryFolder folder;
    const std::string base = folder.path().string();
    ScopedEnvironmentVariable config("XDG_CONFIG_HOME", (base + "/config").c_str());
    ScopedEnvironmentVariable state("XDG_STATE_HOME", (base + "/state").c_str());
    ScopedEnvironmentVariable data("XDG_DATA_HOME", (base + "/data").c_str());
    ScopedEnvironmentVariable runtime("XDG_RUNTIME_DIR", (base + "/run").c_str());
    // A value inherited from the caller's environment would win over XDG_DATA_HOME, as
    // RegistryStoreVariableWins shows, and the registry expectation below would fail.
    ScopedEnvironmentVariable store("KELVANE_REGISTRY", nullptr);

    EXPECT_EQ(StandardLocations::settingsFolder(), folder.path() / "config/kelvane");
    EXPECT_EQ(StandardLocations::stateFolder(), folder.path() / "state/kelvane");
    EXPECT_EQ(StandardLocations::dataFolder(), folder.path() / "data/kelvane");
    EXPECT_EQ(StandardLocations::runtimeFolder(), folder.path() / "run/kelvane");
    EXPECT_EQ(StandardLocations::registryFolder(), folder.path() / "data/kelvane/registry");
    // These folders did not exist before the calls above, so asking for a location must also
    // create it. data/kelvane is not in the list: of the data side, just the registry folder is
    // checked for privacy.
    for (const char* created : {"config/kelvane", "state/kelvane", "run/kelvane", "data/kelvane/registry"})
        EXPECT_TRUE(isPrivateFolder(folder.file(created))) << created;
}

TEST(StandardLocations, UnsetOrRelativeVariablesFallBackBelowHome)
{
    testing_support::TemporaryFolder folder;
    // HOME points into the temporary folder as well, so the fallback paths can be predicted and
    // stay out of the real home.
    ScopedEnvironmentVariable home("HOME", folder.path().c_str());
    ScopedEnvironmentVariable config("XDG_CONFIG_HOME", nullptr);
    ScopedEnvironmentVariable state("XDG_STATE_HOME", "relative/state");
    // The three variables reach the fallback in three ways: not set, set to a relative path, and
    // set to empty text.
    ScopedEnvironmentVariable data("XDG_DATA_HOME", "");

    EXPECT_EQ(StandardLocations::settingsFolder(), folder.path() / ".config/kelvane");
    EXPECT_EQ(StandardLocations::stateFolder(), folder.path() / ".local/state/kelvane");
    EXPECT_EQ(StandardLocations::dataFolder(), folder.path() / ".local/share/kelvane");
}

TEST(StandardLocations, RegistryStoreVariableWins)
{
    testing_support::TemporaryFolder folder;
    ScopedEnvironmentVariable store("KELVANE_REGISTRY", folder.file("store").c_str());
    // The variable names the store folder itself, so neither kelvane nor registry is appended to
    // it.
    EXPECT_EQ(StandardLocations::registryFolder(), folder.file("store"));
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("store")));
}

TEST(StandardLocations, ARegistryFolderOthersCanReadIsMadePrivate)
{
    testing_support::TemporaryFolder folder;
    std::filesystem::create_directory(folder.file("store"));
    // Mode 0755, set in a separate step because the mode that create_directory asks for is cut
    // down by the umask.
    std::filesystem::permissions(folder.file("store"), std::filesystem::perms::owner_all |
                                                           std::filesystem::perms::group_read |
                                                           std::filesystem::perms::group_exec |
                                                           std::filesystem::perms::others_read |
                                                           std::filesystem::perms::others_exec);
    ScopedEnvironmentVariable store("KELVANE_REGISTRY", folder.file("store").c_str());
    StandardLocations::registryFolder();
    EXPECT_TRUE(isPrivateFolder(folder.file("store")));
}

// Others may have put files in it: making it private now would make theirs look like the user's. The store
// refuses it instead (RegistryRefusedStore).
TEST(StandardLocations, ARegistryFolderOthersCanWriteIsLeftForTheStoreToRefuse)
{
    testing_support::TemporaryFolder folder;
    std::filesystem::create_directory(folder.file("store"));
    std::filesystem::permissions(folder.file("store"), std::filesystem::perms::all);
    ScopedEnvironmentVariable store("KELVANE_REGISTRY", folder.file("store").c_str());
    StandardLocations::registryFolder();
    // The mode must still be 0777 after the call, where the 0755 folder of the test before became
    // 0700.
    EXPECT_EQ(std::filesystem::status(folder.file("store")).permissions(), std::filesystem::perms::all);
}

TEST(StandardLocations, RuntimeFolderWithoutXdgIsPrivatePerUser)
{
    testing_support::TemporaryFolder folder;
    ScopedEnvironmentVariable runtime("XDG_RUNTIME_DIR", nullptr);
    ScopedEnvironmentVariable temporary("TMPDIR", folder.path().c_str());

    // The user id keeps users who share one temporary folder apart: user 1000 gets kelvane-1000.
    const auto expected = folder.path() / ("kelvane-" + std::to_string(::geteuid()));
    EXPECT_EQ(StandardLocations::runtimeFolder(), expected);
    EXPECT_TRUE(isPrivateFolder(expected));

    // The second call finds the folder already there with mode 0777 and must bring it back to
    // 0700. The registry folder is treated differently: opened to writing by others, it is left as
    // it is.
    std::filesystem::permissions(expected, std::filesystem::perms::all);
    StandardLocations::runtimeFolder();
    EXPECT_TRUE(isPrivateFolder(expected));
}

TEST(StandardLocations, RuntimeFolderPlantedAsALinkIsRefused)
{
    testing_support::TemporaryFolder folder;
    ScopedEnvironmentVariable runtime("XDG_RUNTIME_DIR", nullptr);
    ScopedEnvironmentVariable temporary("TMPDIR", folder.path().c_str());
    std::filesystem::create_directory(folder.file("elsewhere"));
    // The link leads to a folder that exists and belongs to this user, so the refusal must come
    // from its being a link, not from a missing target.
    std::filesystem::create_directory_symlink(folder.file("elsewhere"),
                                              folder.path() / ("kelvane-" + std::to_string(::geteuid())));
    EXPECT_THROW(StandardLocations::runtimeFolder(), std::runtime_error);
}

TEST(StandardLocations, RuntimeFolderLinkedUnderXdgRuntimeDirIsRefused)
{
    testing_support::TemporaryFolder folder;
    std::filesystem::create_directory(folder.file("run"));
    std::filesystem::create_directory(folder.file("elsewhere"));
    std::filesystem::create_directory_symlink(folder.file("elsewhere"), folder.path() / "run/kelvane");
    // The run folder is a real one and just its kelvane entry is a link, so the check must cover
    // the last part of the path here too.
    ScopedEnvironmentVariable runtime("XDG_RUNTIME_DIR", folder.file("run").c_str());
    EXPECT_THROW(StandardLocations::runtimeFolder(), std::runtime_error);
}

TEST(StandardLocations, ProgramFolderHoldsTheRunningProgram)
{
    // Paths are compared part by part as text, so both sides must spell the folder alike; a
    // trailing slash on one of them would make them differ.
    EXPECT_EQ(StandardLocations::programFolder(), std::filesystem::path(testing_support::BuildFolders::programFolder()));
}

} // namespace
