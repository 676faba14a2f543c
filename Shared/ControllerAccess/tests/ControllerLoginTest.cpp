// The per-robot login setting, read from a temporary store.

#include "Shared/ControllerAccess/ControllerLogin.h"

#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Files/WholeFile.h"
#include "Shared/ControllerAccess/ControllerPasswordFile.h"
#include "Shared/Registry/CRegistry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using kvshared::ControllerLogin;

void store(const std::string& robotKey, const char* user, const char* password, DWORD port)
{
    kvshared::CRegistry<std::string> setting;
    setting.Open(HKEY_CURRENT_USER, std::string(ControllerLogin::controllersKey) + "\\" + robotKey);
    if (user)
        setting.SetValue("User", user);
    if (password)
        setting.SetValue("Password", password);
    if (port)
        setting.SetDWordValue("Port", port);
}

TEST(ControllerLogin, TheRobotsSettingOrTheDefaults)
{
    testing_support::TemporaryRegistryStore temporaryStore;
    store("Line 1\\Robot 1", "painter", "s3cret", 2121);
    store("Line 1\\Robot 2", nullptr, "only", 0);
    store("Line 1\\Robot 3", "", "", 70000);
    struct Case {
        const char* station;
        const char* robot;
        const char* user;
        const char* password;
        unsigned port;
    } const cases[] = {
        {"Line 1", "Robot 1", "painter", "s3cret", 2121},
        {"line 1", "ROBOT 1", "painter", "s3cret", 2121},
        {"Line 1", "Robot 2", "kzt", "only", 21},
        {"Line 1", "Robot 3", "kzt", "kzt", 21},
        {"Line 1", "Robot 9", "kzt", "kzt", 21},
        {"Line 1\\Robot 1", "", "kzt", "kzt", 21},
        {"", "Robot 1", "kzt", "kzt", 21},
    };
    for (const Case& c : cases) {
        const ControllerLogin login = ControllerLogin::forRobot(c.station, c.robot);
        EXPECT_EQ(login.user, c.user) << c.station << "/" << c.robot;
        EXPECT_EQ(login.password, c.password) << c.station << "/" << c.robot;
        EXPECT_EQ(login.port, c.port) << c.station << "/" << c.robot;
    }
}

std::string passwordInSetting(const std::string& robotKey)
{
    kvshared::CRegistry<std::string> setting;
    setting.OpenForReading(HKEY_CURRENT_USER, std::string(ControllerLogin::controllersKey) + "\\" + robotKey);
    return setting.GetValue("Password");
}

TEST(ControllerLogin, APasswordTypedIntoTheSettingMovesToAFileOnlyTheUserReads)
{
    testing_support::TemporaryRegistryStore temporaryStore;
    store("Line 1\\Robot 1", "painter", "s3cret", 0);
    EXPECT_EQ(ControllerLogin::forRobot("Line 1", "Robot 1").password, "s3cret");

    EXPECT_EQ(passwordInSetting("Line 1\\Robot 1"), "");
    const std::optional<std::string> hive = platform::readWholeFile(temporaryStore.path() / "HKEY_CURRENT_USER.reg");
    ASSERT_TRUE(hive);
    EXPECT_EQ(hive->find("s3cret"), std::string::npos);
    struct stat status {};
    ASSERT_EQ(::stat(kvshared::ControllerPasswordFile::path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    EXPECT_EQ(ControllerLogin::forRobot("LINE 1", "robot 1").password, "s3cret");
    EXPECT_EQ(ControllerLogin::forRobot("Line 1", "Robot 2").password, "kzt");

    store("Line 1\\Robot 1", nullptr, "newer", 0);
    EXPECT_EQ(ControllerLogin::forRobot("Line 1", "Robot 1").password, "newer");
    EXPECT_EQ(ControllerLogin::forRobot("Line 1", "Robot 1").password, "newer");
}

TEST(ControllerLogin, APasswordNoStoreTakesStaysInTheSetting)
{
    testing_support::TemporaryRegistryStore temporaryStore;
    store("Line 1\\Robot 1", nullptr, "two\nlines", 0);
    EXPECT_EQ(ControllerLogin::forRobot("Line 1", "Robot 1").password, "two\nlines");
    EXPECT_EQ(passwordInSetting("Line 1\\Robot 1"), "two\nlines");
}

// The login the user gives when a controller refuses one: the user in the setting, the password in the store.
TEST(ControllerLogin, AGivenLoginIsKeptWithItsPasswordOutOfTheSetting)
{
    testing_support::TemporaryRegistryStore temporaryStore;
    EXPECT_FALSE(ControllerLogin::forRobot("Line 1", "Robot 1").stored);
    store("Line 1\\Robot 1", nullptr, "typed earlier", 0);

    ASSERT_TRUE(ControllerLogin::storeForRobot("Line 1", "Robot 1", "painter", "given"));
    const ControllerLogin kept = ControllerLogin::forRobot("Line 1", "Robot 1");
    EXPECT_TRUE(kept.stored);
    EXPECT_EQ(kept.user, "painter");
    EXPECT_EQ(kept.password, "given");
    EXPECT_EQ(passwordInSetting("Line 1\\Robot 1"), "");
    const std::optional<std::string> hive = platform::readWholeFile(temporaryStore.path() / "HKEY_CURRENT_USER.reg");
    ASSERT_TRUE(hive);
    EXPECT_EQ(hive->find("given"), std::string::npos);

    EXPECT_FALSE(ControllerLogin::storeForRobot("Line 1\\Robot 1", "", "painter", "given"));
    EXPECT_FALSE(ControllerLogin::storeForRobot("Line 1", "Robot 1\\x", "painter", "given"));
}

} // namespace
