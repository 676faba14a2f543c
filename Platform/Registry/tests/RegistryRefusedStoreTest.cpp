// A store folder or hive file that another user owns, or that others may write, could name any program for
// the component layer to start: it is neither read nor written, and the refusal names it and says why.

#include "Platform/Registry/Registry.h"
#include "Platform/Registry/RegistryStore.h"
#include "Platform/Registry/tests/RegistryTestSupport.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <pwd.h>
#include <unistd.h>

namespace {

using namespace registry_test;
using platform::registry::RegistryStore;
using testing_support::ScopedEnvironmentVariable;
using testing_support::TemporaryFolder;
namespace fs = std::filesystem;

const char* const serverKey = "CLSID\\{6F1A2C3E-0B4D-4E5F-9A8B-7C6D5E4F3A21}\\LocalServer32";
const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;

// A store whose machine hive names a local server, as an installer leaves it; the folder and file private.
struct Store {
    TemporaryFolder base;
    fs::path folder = base.file("store");
    fs::path hive = hiveFile(folder, "HKEY_LOCAL_MACHINE");

    explicit Store(bool withHive = true)
    {
        fs::create_directory(folder);
        fs::permissions(folder, fs::perms::owner_all);
        if (withHive) {
            base.write("store/HKEY_LOCAL_MACHINE.reg",
                       TemporaryFolder::read(fs::path(testing_support::BuildFolders::inSources(KELVANE_TEST_DATA))
                                             / "hive_naming_a_local_server.reg"));
            fs::permissions(hive, ownerOnly);
        }
    }
};

// The server's path as the component layer would read it, or "<error N>".
std::string namedServer()
{
    HKEY key = nullptr;
    const LONG status = RegOpenKeyExA(HKEY_CLASSES_ROOT, serverKey, 0, KEY_READ, &key);
    if (status != ERROR_SUCCESS)
        return "<error " + std::to_string(status) + ">";
    const std::string server = queryString(key, nullptr);
    RegCloseKey(key);
    return server;
}

LONG writeMachineValue()
{
    return setString(HKEY_LOCAL_MACHINE, "Written", "yes");
}

struct Refusal {
    const char* label;
    std::function<void(const Store&)> setUp;
    // Where KELVANE_REGISTRY points, in the store's base folder; the store folder itself when empty.
    const char* storeVariable;
    const char* refusedName; // the file or folder named, in the base folder
    const char* reason;      // empty: the store is trusted
};

void expectRefusalOrNot(const Refusal& c, const Store& store)
{
    SCOPED_TRACE(c.label);
    ScopedEnvironmentVariable variable("KELVANE_REGISTRY", store.base.file(c.storeVariable).c_str());
    const std::string hiveBefore = fs::exists(store.hive) ? TemporaryFolder::read(store.hive) : std::string();
    if (*c.reason == '\0') {
        EXPECT_EQ(namedServer(), "/tmp/planted/server");
        EXPECT_EQ(writeMachineValue(), ERROR_SUCCESS);
        return;
    }
    EXPECT_EQ(namedServer(), "<error 2>");
    EXPECT_EQ(writeMachineValue(), ERROR_ACCESS_DENIED);
    const std::string refusal = RegistryStore::instance().lastLoadError();
    EXPECT_EQ(refusal.find("refused "), 0u) << refusal;
    EXPECT_NE(refusal.find(store.base.file(c.refusedName).string() + ": " + c.reason), std::string::npos) << refusal;
    EXPECT_EQ(fs::exists(store.hive) ? TemporaryFolder::read(store.hive) : std::string(), hiveBefore);
}

void setMode(const fs::path& path, fs::perms mode)
{
    fs::permissions(path, mode);
}

TEST(RegistryRefusedStore, AFolderOrHiveOthersMayWriteIsNeitherReadNorWritten)
{
    const auto folderMode = [](fs::perms mode) { return [mode](const Store& s) { setMode(s.folder, mode); }; };
    const auto hiveMode = [](fs::perms mode) { return [mode](const Store& s) { setMode(s.hive, mode); }; };
    const auto linkTo = [](fs::perms mode) {
        return [mode](const Store& s) {
            setMode(s.folder, mode);
            fs::create_directory_symlink(s.folder, s.base.file("link"));
        };
    };
    const Refusal cases[] = {
        {"private folder and hive", [](const Store&) {}, "store", "", ""},
        {"folder others may read", folderMode(fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                              fs::perms::others_read | fs::perms::others_exec),
         "store", "", ""},
        {"folder all may write", folderMode(fs::perms::all), "store", "store", "others may write it"},
        {"folder its group may write", folderMode(fs::perms::owner_all | fs::perms::group_all), "store", "store",
         "its group may write it"},
        {"hive all may write", hiveMode(ownerOnly | fs::perms::group_write | fs::perms::others_write), "store",
         "store/HKEY_LOCAL_MACHINE.reg", "others may write it"},
        {"hive its group may write", hiveMode(ownerOnly | fs::perms::group_write), "store",
         "store/HKEY_LOCAL_MACHINE.reg", "its group may write it"},
        {"link to a private folder", linkTo(fs::perms::owner_all), "link", "", ""},
        {"link to a folder all may write", linkTo(fs::perms::all), "link", "link", "others may write it"},
    };
    for (const Refusal& c : cases) {
        Store store;
        c.setUp(store);
        expectRefusalOrNot(c, store);
    }
}

TEST(RegistryRefusedStore, NoHiveIsMadeInAFolderOthersMayWrite)
{
    Store store(false);
    setMode(store.folder, fs::perms::all);
    expectRefusalOrNot({"empty folder all may write", {}, "store", "store", "others may write it"}, store);
    EXPECT_FALSE(fs::exists(store.hive));
}

// The hive's lock is taken before the folder is judged: a lock file that others planted as a link must not make
// the writer, perhaps the superuser, create a file where the link points.
TEST(RegistryRefusedStore, ALockFilePlantedAsALinkMakesNoFile)
{
    Store store(false);
    setMode(store.folder, fs::perms::all);
    fs::create_symlink(store.base.file("planted"), store.folder / "HKEY_LOCAL_MACHINE.reg.lock");
    ScopedEnvironmentVariable variable("KELVANE_REGISTRY", store.folder.c_str());
    EXPECT_NE(writeMachineValue(), ERROR_SUCCESS);
    EXPECT_FALSE(fs::exists(store.base.file("planted")));
}

TEST(RegistryRefusedStore, AFolderOrHiveOfAnotherUserIsRefusedEvenByTheSuperuser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a file to another user";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const uid_t other = nobody->pw_uid;
    const std::string reason = "it belongs to user " + std::to_string(other);
    const auto giveAway = [other](const fs::path& path) { ASSERT_EQ(::chown(path.c_str(), other, -1), 0) << path; };
    const Refusal cases[] = {
        {"hive of another user", [&](const Store& s) { giveAway(s.hive); }, "store", "store/HKEY_LOCAL_MACHINE.reg",
         reason.c_str()},
        {"folder of another user", [&](const Store& s) { giveAway(s.folder); }, "store", "store", reason.c_str()},
        {"link to a folder of another user",
         [&](const Store& s) {
             giveAway(s.folder);
             fs::create_directory_symlink(s.folder, s.base.file("link"));
         },
         "link", "link", reason.c_str()},
    };
    for (const Refusal& c : cases) {
        Store store;
        c.setUp(store);
        expectRefusalOrNot(c, store);
    }
}

// A server reads the hive again when it changed: a file put in its place is judged again before it is read.
TEST(RegistryRefusedStore, AHiveReplacedWhileInUseIsJudgedAgain)
{
    Store store;
    ScopedEnvironmentVariable variable("KELVANE_REGISTRY", store.folder.c_str());
    ASSERT_EQ(namedServer(), "/tmp/planted/server");

    const fs::path replacement = store.base.write("replacement.reg", TemporaryFolder::read(store.hive) + "\n");
    setMode(replacement, ownerOnly | fs::perms::others_write);
    fs::rename(replacement, store.hive);
    EXPECT_EQ(namedServer(), "<error 2>");
    EXPECT_EQ(RegistryStore::instance().lastLoadError().find("refused " + store.hive.string() + ": others may write it"),
              0u);

    setMode(store.hive, ownerOnly);
    EXPECT_EQ(namedServer(), "/tmp/planted/server");
}

} // namespace
