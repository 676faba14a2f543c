#include "Platform/Testing/ComponentRegistration.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using testing_support::ComponentRegistration;
using testing_support::TemporaryFolder;
using testing_support::TemporaryRegistryStore;

// A registrar that adds its library to the machine hive and counts its starts. Its library lies in a folder of
// its own, so that no registration an earlier case of the process made is found.
class CountedRegistrar {
public:
    std::optional<int> registerInto(const TemporaryRegistryStore&, int exitCode = 0) const
    {
        const std::string script = "echo start >> '" + m_starts.string() +
                                   "'; printf '%s\\n' \"$1\" >> \"$KELVANE_REGISTRY/HKEY_LOCAL_MACHINE.reg\"; exit " +
                                   std::to_string(exitCode);
        return ComponentRegistration::run({"/bin/sh", "-c", script, "registrar", library()});
    }
    std::string library() const { return (m_folder.path() / "libOne.so").string(); }
    long starts() const
    {
        const std::string text = TemporaryFolder::read(m_starts);
        return std::count(text.begin(), text.end(), '\n');
    }

private:
    TemporaryFolder m_folder;
    std::filesystem::path m_starts = m_folder.write("starts", "");
};

std::string machineHive(const TemporaryRegistryStore& store)
{
    return TemporaryFolder::read(store.path() / "HKEY_LOCAL_MACHINE.reg");
}

TEST(ComponentRegistration, TheSameRegistrationIntoAFreshStoreLeavesWhatTheRegistrarLeftWithoutStartingIt)
{
    const CountedRegistrar registrar;
    for (int store = 0; store < 3; ++store) {
        const TemporaryRegistryStore fresh;
        EXPECT_EQ(registrar.registerInto(fresh), 0);
        EXPECT_EQ(machineHive(fresh), registrar.library() + "\n");
    }
    EXPECT_EQ(registrar.starts(), 1);
}

TEST(ComponentRegistration, AStoreOfOtherContentsOrAFailedRegistrationStartsTheRegistrarEachTime)
{
    const CountedRegistrar registrar;
    {
        const TemporaryRegistryStore fresh;
        EXPECT_EQ(registrar.registerInto(fresh), 0);
    }
    const TemporaryRegistryStore holdingMore;
    std::ofstream(holdingMore.path() / "HKEY_LOCAL_MACHINE.reg") << "other\n";
    EXPECT_EQ(registrar.registerInto(holdingMore), 0);
    EXPECT_EQ(machineHive(holdingMore), "other\n" + registrar.library() + "\n");
    EXPECT_EQ(registrar.starts(), 2);

    for (int attempt = 0; attempt < 2; ++attempt) {
        const TemporaryRegistryStore fresh;
        EXPECT_EQ(registrar.registerInto(fresh, 3), 3);
    }
    EXPECT_EQ(registrar.starts(), 4);
}

// The store refuses a hive that others may write: a replayed one is the owner's alone, as the registry writes
// them, also under a umask that would let the group write it.
TEST(ComponentRegistration, AReplayedHiveIsWritableByItsOwnerOnly)
{
    const CountedRegistrar registrar;
    const mode_t previousUmask = ::umask(002);
    for (int store = 0; store < 2; ++store) {
        const TemporaryRegistryStore fresh;
        EXPECT_EQ(registrar.registerInto(fresh), 0);
        if (store == 1) {
            EXPECT_EQ(std::filesystem::status(fresh.path() / "HKEY_LOCAL_MACHINE.reg").permissions(),
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        }
    }
    ::umask(previousUmask);
    EXPECT_EQ(registrar.starts(), 1);
}

} // namespace
