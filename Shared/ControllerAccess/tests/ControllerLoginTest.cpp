// The per-robot login setting, read from a temporary store.

#include "Shared/ControllerAccess/ControllerLogin.h"

#include "Platform/Testing/TemporaryFolder.h"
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

// The key text is what users' hives hold: a renamed key would lose every login kept.
void storeForFolder(const std::filesystem::path& robotFolder, const char* user, const char* password, DWORD port)
{
    kvshared::CRegistry<std::string> setting;
    setting.Open(HKEY_CURRENT_USER, "Software\\Qor\\Zidarudu\\Yx\\Kelvane\\RobotLogins\\" +
                                        std::filesystem::weakly_canonical(robotFolder).string());
    setting.SetValue("User", user);
    setting.SetValue("Password", password);
    setting.SetDWordValue("Port", port);
}

// Two robots of one name in two stations of one name keep two logins, by their folders; the login kept under
// the names before serves the robot the names lead to, and only until a login is kept for its folder.
TEST(ControllerLogin, EachRobotFolderKeepsItsOwnLoginAndTheFormerKeyServesTheRobotItsNamesLeadTo)
{
    testing_support::TemporaryRegistryStore temporaryStore;
    testing_support::TemporaryFolder factory;
    const std::filesystem::path first = factory.path() / "S1" / "R1";
    const std::filesystem::path second = factory.path() / "S4" / "R2";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    store("Line 1\\Robot 1", "painter", "former", 2121);
    storeForFolder(second, "welder", "of the second", 2122);
    const ControllerLogin::RobotNames names{"Line 1", "Robot 1"};
    struct Case {
        const char* label;
        std::string folder;
        std::optional<ControllerLogin::RobotNames> formerNames;
        const char* user;
        const char* password;
        unsigned port;
    } const cases[] = {
        {"the first, by its names", first.string(), names, "painter", "former", 2121},
        {"the second, by its folder", second.string(), std::nullopt, "welder", "of the second", 2122},
        {"the second, spelled otherwise", (factory.path() / "S4/./R2/").string(), std::nullopt, "welder",
         "of the second", 2122},
        {"the second, whose names lead elsewhere", second.string(), names, "welder", "of the second", 2122},
        {"a third, without a login", (factory.path() / "S4" / "R3").string(), std::nullopt, "kzt", "kzt", 21},
        {"no folder", "", names, "kzt", "kzt", 21},
    };
    for (const Case& c : cases) {
        const ControllerLogin login = ControllerLogin::forRobotFolder(c.folder, c.formerNames);
        EXPECT_EQ(login.user + " " + login.password + " " + std::to_string(login.port),
                  std::string(c.user) + " " + c.password + " " + std::to_string(c.port))
            << c.label;
    }
    const std::optional<std::string> hive = platform::readWholeFile(temporaryStore.path() / "HKEY_CURRENT_USER.reg");
    ASSERT_TRUE(hive);
    EXPECT_EQ(hive->find("of the second"), std::string::npos);

    ControllerLogin given;
    given.user = "sprayer";
    given.password = "given";
    given.port = 2123;
    ASSERT_TRUE(ControllerLogin::storeForRobotFolder(first.string(), given));
    const ControllerLogin kept = ControllerLogin::forRobotFolder(first.string(), names);
    EXPECT_EQ(kept.user + " " + kept.password + " " + std::to_string(kept.port), "sprayer given 2123");
    EXPECT_EQ(ControllerLogin::forRobotFolder(second.string(), std::nullopt).password, "of the second");
    EXPECT_EQ(ControllerLogin::forRobot("Line 1", "Robot 1").password, "former");
}

// The login the user gives when a controller refuses one: the user in the setting, the password in the store.
TEST(ControllerLogin, AGivenLoginIsKeptWithItsPasswordOutOfTheSetting)
{
    testing_support::TemporaryRegistryStore temporaryStore;
    testing_support::TemporaryFolder factory;
    const std::string robotFolder = (factory.path() / "S1" / "R1").string();
    EXPECT_FALSE(ControllerLogin::forRobotFolder(robotFolder, std::nullopt).stored);
    storeForFolder(robotFolder, "", "typed earlier", 21);

    ControllerLogin given;
    given.user = "painter";
    given.password = "given";
    ASSERT_TRUE(ControllerLogin::storeForRobotFolder(robotFolder, given));
    const ControllerLogin kept = ControllerLogin::forRobotFolder(robotFolder, std::nullopt);
    EXPECT_TRUE(kept.stored);
    EXPECT_EQ(kept.user, "painter");
    EXPECT_EQ(kept.password, "given");
    const std::optional<std::string> hive = platform::readWholeFile(temporaryStore.path() / "HKEY_CURRENT_USER.reg");
    ASSERT_TRUE(hive);
    EXPECT_EQ(hive->find("given"), std::string::npos);
    EXPECT_EQ(hive->find("typed earlier"), std::string::npos);

    EXPECT_FALSE(ControllerLogin::storeForRobotFolder("", given));
    EXPECT_FALSE(ControllerLogin::storeForRobotFolder(robotFolder + "\\x", given));
}

} // namespace
