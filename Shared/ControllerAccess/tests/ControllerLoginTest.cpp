// The per-robot login setting, read from a temporary store.

#include "Shared/ControllerAccess/ControllerLogin.h"

#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Files/WholeFile.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/ControllerAccess/ControllerPasswordFile.h"
#include "Shared/ControllerAccess/ControllerPasswords.h"
#include "Shared/ControllerAccess/RobotLoginKey.h"
#include "Shared/Registry/CRegistry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using kvshared::ControllerLogin;

// Writes a robot's setting straight into the registry, as a user editing it would. A null text or
// a port of 0 leaves that value out, while "" is written as an empty value, so a test can tell
// missing from empty.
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

// Reads the value directly, because forRobot would itself move the password out of the setting and
// so change what is being checked. The tests take an empty text to mean that no password is left
// there.
std::string passwordInSetting(const std::string& robotKey)
{
    kvshared::CRegistry<std::string> setting;
    setting.OpenForReading(HKEY_CURRENT_USER, std::string(ControllerLogin::controllersKey) + "\\" + robotKey);
    return setting.GetValue("Password");
}

// The first forRobot does two things: it returns the typed password and moves it to the file. The
// checks of the setting, the hive and the file therefore have to come after that call.
TEST(ControllerLogin, APasswordTypedIntoTheSettingMovesToAFileOnlyTheUserReads)
{
    testing_support::TemporaryRegistryStore temporaryStore;
    store("Line 1\\Robot 1", "painter", "s3cret", 0);
    EXPECT_EQ(ControllerLogin::forRobot("Line 1", "Robot 1").password, "s3cret");

    EXPECT_EQ(passwordInSetting("Line 1\\Robot 1"), "");
    // The hive's raw text is searched as well, so that the password cannot linger there under
    // another value's name.
    const std::optional<std::string> hive = platform::readWholeFile(temporaryStore.path() / "HKEY_CURRENT_USER.reg");
    ASSERT_TRUE(hive);
    EXPECT_EQ(hive->find("s3cret"), std::string::npos);
    struct stat status {};
    ASSERT_EQ(::stat(kvshared::ControllerPasswordFile::path().c_str(), &status), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions: read and write
    // for the owner, nothing for group or others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // The moved password is still found when the names differ in case, and a robot without a
    // setting gets the default rather than its neighbour's password.
    EXPECT_EQ(ControllerLogin::forRobot("LINE 1", "robot 1").password, "s3cret");
    EXPECT_EQ(ControllerLogin::forRobot("Line 1", "Robot 2").password, "kzt");

    // A password typed later must win over the one already moved. The first read takes "newer"
    // from the setting and the second shows that it also replaced "s3cret" where passwords are
    // kept.
    store("Line 1\\Robot 1", nullptr, "newer", 0);
    EXPECT_EQ(ControllerLogin::forRobot("Line 1", "Robot 1").password, "newer");
    EXPECT_EQ(ControllerLogin::forRobot("Line 1", "Robot 1").password, "newer");
}

// A password with a line break is refused by the stores, so the move fails. The login must still
// work, and the setting must keep the text, as removing it would lose the only copy.
TEST(ControllerLogin, APasswordNoStoreTakesStaysInTheSetting)
{
    testing_support::TemporaryRegistryStore temporaryStore;
    store("Line 1\\Robot 1", nullptr, "two\nlines", 0);
    EXPECT_EQ(ControllerLogin::forRobot("Line 1", "Robot 1").password, "two\nlines");
    EXPECT_EQ(passwordInSetting("Line 1\\Robot 1"), "two\nlines");
}

// The key as the older version named it, by the folder's path as spelled: what users' hives hold.
void storeForFolder(const std::filesystem::path& robotFolder, const char* user, const char* password, DWORD port)
{
    using platform::CodePage;
    // Unlike store, this writes all three values, so neither text may be null. It goes through
    // UTF-16 because a folder's path can hold letters outside ASCII, as "Ä^2" does in a test
    // below.
    kvshared::CRegistry<std::u16string> setting;
    // weakly_canonical also accepts a path whose last parts do not exist, which several tests rely
    // on as they never create the robot's folder.
    setting.Open(HKEY_CURRENT_USER, CodePage::utf8ToUtf16("Software\\Qor\\Zidarudu\\Yx\\Kelvane\\RobotLogins\\" +
                                                          std::filesystem::weakly_canonical(robotFolder).string()));
    setting.SetValue(u"User", CodePage::utf8ToUtf16(user));
    setting.SetValue(u"Password", CodePage::utf8ToUtf16(password));
    setting.SetDWordValue(u"Port", port);
}

// One text for the whole login lets a single comparison cover it, such as "painter former 2121",
// or "kzt kzt 21" for the defaults. The stored and withheld flags are not part of it and are
// checked on their own.
std::string loginText(const ControllerLogin& login)
{
    return login.user + " " + login.password + " " + std::to_string(login.port);
}

// Sets only what a user would give; the remaining members keep their initial values.
ControllerLogin loginOf(const char* user, const char* password, unsigned port)
{
    ControllerLogin login;
    login.user = user;
    login.password = password;
    login.port = port;
    return login;
}

// Two robots of one name in two stations of one name keep two logins, by their folders; the login kept under
// the names before goes to the robot the names lead to, once: afterwards it is that folder's alone.
TEST(ControllerLogin, EachRobotFolderKeepsItsOwnLoginAndTheFormerKeyMovesToTheRobotItsNamesLeadTo)
{
    testing_support::TemporaryRegistryStore temporaryStore;
    testing_support::TemporaryFolder factory;
    const std::filesystem::path first = factory.path() / "S1" / "R1";
    const std::filesystem::path second = factory.path() / "S4" / "R2";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    // The first robot has only a login under its names, the second only one under its folder. That
    // lets the cases tell which of the two keys an answer came from.
    store("Line 1\\Robot 1", "painter", "former", 2121);
    storeForFolder(second, "welder", "of the second", 2122);
    const ControllerLogin::RobotNames names{"Line 1", "Robot 1"};
    struct Case {
        const char* label;
        std::string folder;
        std::optional<ControllerLogin::RobotNames> formerNames;
        const char* login;
    } const cases[] = {
        {"the second, by its folder", second.string(), std::nullopt, "welder of the second 2122"},
        {"the second, spelled otherwise", (factory.path() / "S4/./R2/").string(), std::nullopt,
         "welder of the second 2122"},
        {"the second, whose names lead elsewhere", second.string(), names, "welder of the second 2122"},
        {"the first, by its names", first.string(), names, "painter former 2121"},
        {"the first, by its folder now", first.string(), std::nullopt, "painter former 2121"},
        {"a third, without a login", (factory.path() / "S4" / "R3").string(), names, "kzt kzt 21"},
        {"no folder", "", names, "kzt kzt 21"},
    };
    // The cases share one store and their order matters. The second robot is asked with the names
    // while the former key still exists, and must keep its own login. The first then claims the
    // former key by those names, and the next case finds the login by folder alone. The third
    // robot offers the same names afterwards and gets the defaults, because the key has been used
    // up.
    for (const Case& c : cases)
        EXPECT_EQ(loginText(ControllerLogin::forRobotFolder(c.folder, "", c.formerNames)), c.login) << c.label;
    // Asked by names alone, the former login must be gone; otherwise another folder with these
    // names could claim it again.
    EXPECT_FALSE(ControllerLogin::forRobot("Line 1", "Robot 1").stored) << "the former key stays";
    const std::optional<std::string> hive = platform::readWholeFile(temporaryStore.path() / "HKEY_CURRENT_USER.reg");
    ASSERT_TRUE(hive);
    EXPECT_EQ(hive->find("of the second"), std::string::npos);
    EXPECT_EQ(hive->find("former"), std::string::npos);

    // Replacing the first robot's login must hold even when the former names are passed again, and
    // must leave the second robot's password as it was.
    ASSERT_TRUE(ControllerLogin::storeForRobotFolder(first.string(), "", loginOf("sprayer", "given", 2123)));
    EXPECT_EQ(loginText(ControllerLogin::forRobotFolder(first.string(), "", names)), "sprayer given 2123");
    EXPECT_EQ(ControllerLogin::forRobotFolder(second.string(), "", std::nullopt).password, "of the second");
}

// The store compares names without regard to case; robot folders on disk do not. A key the older version kept,
// named by one spelling, belongs to that spelling alone.
TEST(ControllerLogin, FoldersThatDifferInCaseAloneKeepTheirOwnLogins)
{
    testing_support::TemporaryRegistryStore temporaryStore;
    testing_support::TemporaryFolder factory;
    const std::filesystem::path upper = factory.path() / "S1" / "R1";
    const std::filesystem::path lower = factory.path() / "s1" / "r1";
    // These two differ in case alone as well, but in a letter outside ASCII too, so a comparison
    // that folds only A to Z would not treat them alike.
    const std::filesystem::path olderUpper = factory.path() / "Ä^2" / "R2";
    const std::filesystem::path olderLower = factory.path() / "ä^2" / "r2";
    storeForFolder(olderUpper, "welder", "older", 2124);
    ASSERT_TRUE(ControllerLogin::storeForRobotFolder(upper.string(), "", loginOf("painter", "of the upper", 2121)));
    ASSERT_TRUE(ControllerLogin::storeForRobotFolder(lower.string(), "", loginOf("sprayer", "of the lower", 2122)));
    struct Case {
        const char* label;
        std::filesystem::path folder;
        const char* login;
    } const cases[] = {
        {"capitals", upper, "painter of the upper 2121"},
        {"small letters", lower, "sprayer of the lower 2122"},
        {"the older key's other spelling", olderLower, "kzt kzt 21"},
        {"the older key's own spelling", olderUpper, "welder older 2124"},
        {"the other spelling, once the older key moved", olderLower, "kzt kzt 21"},
        {"the own spelling, once the older key moved", olderUpper, "welder older 2124"},
    };
    // The older key's other spelling is asked both before and after the right one. Before, it must
    // not claim the key; after, it must not find the login that the right spelling has moved. The
    // own spelling is asked twice as well, once to move the login and once to read it back from
    // its new place.
    for (const Case& c : cases)
        EXPECT_EQ(loginText(ControllerLogin::forRobotFolder(c.folder.string(), "", std::nullopt)), c.login) << c.label;

    // Storing under the other spelling must make a second login, not overwrite the first: both are
    // read back afterwards, 2124 for one and 2125 for the other.
    ASSERT_TRUE(ControllerLogin::storeForRobotFolder(olderLower.string(), "", loginOf("other", "of the other", 2125)));
    EXPECT_EQ(loginText(ControllerLogin::forRobotFolder(olderUpper.string(), "", std::nullopt)), "welder older 2124");
    EXPECT_EQ(loginText(ControllerLogin::forRobotFolder(olderLower.string(), "", std::nullopt)),
              "other of the other 2125");
}

// A folder renamed or moved onto another robot's former place finds a login kept for another controller there.
TEST(ControllerLogin, ALoginKeptForAnotherControllersAddressIsNotUsed)
{
    testing_support::TemporaryRegistryStore temporaryStore;
    testing_support::TemporaryFolder factory;
    const std::string robotFolder = (factory.path() / "S1" / "R1").string();
    ASSERT_TRUE(ControllerLogin::storeForRobotFolder(robotFolder, "10.0.0.1", loginOf("painter", "secret", 2121)));
    struct Case {
        const char* address;
        const char* login;
        bool stored;
    } const cases[] = {
        {"10.0.0.1", "painter secret 2121", true},
        {"", "painter secret 2121", true},
        {"10.0.0.2", "kzt kzt 21", false},
    };
    for (const Case& c : cases) {
        const ControllerLogin login = ControllerLogin::forRobotFolder(robotFolder, c.address, std::nullopt);
        EXPECT_EQ(loginText(login), c.login) << c.address;
        EXPECT_EQ(login.stored, c.stored) << c.address;
    }
}

// An older version kept the folder's login without its controller's address: it goes to an address only once the
// user confirms it for that address, which it then records. Nobody to ask, or a No, withholds it.
TEST(ControllerLogin, ALoginWithoutAnAddressGoesOnlyWhereTheUserConfirmsIt)
{
    testing_support::TemporaryRegistryStore temporaryStore;
    testing_support::TemporaryFolder factory;
    // The question is expected to show the folder as the key spells it, so the test resolves the
    // path first. A temporary folder reached through a link would otherwise give a different text.
    const std::string robotFolder = std::filesystem::weakly_canonical(factory.path() / "S1" / "R1").string();
    storeForFolder(robotFolder, "painter", "older", 2121);
    // No prompt service has been set up at this point, so nobody can confirm. The login must then
    // be withheld, not used without asking.
    EXPECT_TRUE(ControllerLogin::forRobotFolder(robotFolder, "10.0.0.1", std::nullopt).withheld) << "nobody asked";

    platform::ScriptedPromptService prompts;
    // Answers are queued before the call that asks. After a No, the user and password are the
    // defaults but the port stays 2121, which is how a withheld login differs from one that was
    // not found, whose port is 21.
    prompts.answerMessageBox(IDNO);
    const ControllerLogin declined = ControllerLogin::forRobotFolder(robotFolder, "10.0.0.1", std::nullopt);
    EXPECT_TRUE(declined.withheld);
    EXPECT_EQ(loginText(declined), "kzt kzt 2121") << "a login given in its place goes to the port kept";
    ASSERT_EQ(prompts.prompts().size(), 1u);
    const std::string question = prompts.prompts().front().text;
    // The user can only decide with the facts at hand, so the question has to name the login's
    // user, the folder and the address it would go to.
    const std::string namedInQuestion[] = {"'painter'", "'" + robotFolder + "'", "controller at 10.0.0.1 "};
    for (const std::string& named : namedInQuestion)
        EXPECT_NE(question.find(named), std::string::npos) << named << " in: " << question;
    // The second button is No, so pressing Enter without reading withholds the password.
    EXPECT_EQ(prompts.prompts().front().defaultButton, static_cast<UINT>(MB_DEFBUTTON2));

    prompts.answerMessageBox(IDYES);
    EXPECT_EQ(loginText(ControllerLogin::forRobotFolder(robotFolder, "10.0.0.1", std::nullopt)), "painter older 2121");
    EXPECT_EQ(loginText(ControllerLogin::forRobotFolder(robotFolder, "10.0.0.1", std::nullopt)), "painter older 2121");
    // Once an address is recorded, another one is a plain mismatch: defaults, port 21, no question
    // and withheld false.
    const ControllerLogin elsewhere = ControllerLogin::forRobotFolder(robotFolder, "10.0.0.2", std::nullopt);
    EXPECT_EQ(loginText(elsewhere), "kzt kzt 21");
    EXPECT_FALSE(elsewhere.withheld);
    EXPECT_EQ(prompts.prompts().size(), 2u);
}

// A path need not be UTF-8: folders whose paths differ in such bytes alone keep their own logins, and a path that
// holds U+FFFD itself is a third folder.
TEST(ControllerLogin, FoldersWhosePathsAreNotUtf8KeepTheirOwnLogins)
{
    testing_support::TemporaryRegistryStore temporaryStore;
    testing_support::TemporaryFolder factory;
    // The bytes FF and FE never occur in UTF-8, and a lossy conversion would turn both into
    // U+FFFD, whose own bytes are EF BF BD. All three folders would then share one key. Only two
    // logins are stored, so the third folder shows whether that happened.
    const std::string first = (factory.path() / "S1" / "R\xff").string();
    const std::string second = (factory.path() / "S1" / "R\xfe").string();
    const std::string replacement = (factory.path() / "S1" / "R\xef\xbf\xbd").string();
    ASSERT_TRUE(ControllerLogin::storeForRobotFolder(first, "", loginOf("painter", "of the first", 2121)));
    ASSERT_TRUE(ControllerLogin::storeForRobotFolder(second, "", loginOf("sprayer", "of the second", 2122)));
    EXPECT_EQ(loginText(ControllerLogin::forRobotFolder(first, "", std::nullopt)), "painter of the first 2121");
    EXPECT_EQ(loginText(ControllerLogin::forRobotFolder(second, "", std::nullopt)), "sprayer of the second 2122");
    EXPECT_EQ(loginText(ControllerLogin::forRobotFolder(replacement, "", std::nullopt)), "kzt kzt 21");
}

// No name in the store may hold a line break, which a folder's path may: such a folder keeps its login under a
// name of its own all the same, apart from a folder whose name spells that name's escape.
TEST(ControllerLogin, FoldersWhosePathsHoldALineBreakKeepTheirOwnLogins)
{
    testing_support::TemporaryRegistryStore temporaryStore;
    testing_support::TemporaryFolder factory;
    // The names are chosen to collide if a line break is handled carelessly. Dropping breaks would
    // turn the first three into "R1", and writing a carriage return as its hex code without
    // escaping the escape itself would turn "R\r1" into "R^#0d1".
    const char* const robots[] = {"R\r1", "R\n1", "R\r\n1", "R^#0d1", "R#0d1", "R1"};
    const auto folderOf = [&](const char* robot) { return (factory.path() / "S1" / robot).string(); };
    // All logins are stored before any is read: if two folders shared a key, the later store would
    // overwrite the earlier one, and the robot's index in the password would show it.
    for (std::size_t index = 0; index < std::size(robots); ++index) {
        const std::string password = "of robot " + std::to_string(index);
        ASSERT_TRUE(ControllerLogin::storeForRobotFolder(folderOf(robots[index]), "",
                                                         loginOf("painter", password.c_str(), 2121)))
            << index;
    }
    for (std::size_t index = 0; index < std::size(robots); ++index)
        EXPECT_EQ(loginText(ControllerLogin::forRobotFolder(folderOf(robots[index]), "", std::nullopt)),
                  "painter of robot " + std::to_string(index) + " 2121")
            << index;
}

// A login whose key cannot be made is not kept at all: its password stays out of the password store too.
TEST(ControllerLogin, ALoginWithoutAKeyLeavesNoPassword)
{
    testing_support::TemporaryRegistryStore temporaryStore;
    testing_support::TemporaryFolder factory;
    const std::string robotFolder = (factory.path() / "S1" / "R1").string();
    // A hive that is a folder takes no key.
    std::filesystem::create_directory(temporaryStore.path() / "HKEY_CURRENT_USER.reg");
    EXPECT_FALSE(ControllerLogin::storeForRobotFolder(robotFolder, "", loginOf("painter", "never kept", 2121)));
    // The password store is asked directly, under an empty station and the key's storeName. Asking
    // forRobotFolder would prove little, as a password left behind without its key would go
    // unnoticed.
    const std::optional<kvshared::RobotLoginKey> key = kvshared::RobotLoginKey::of(robotFolder);
    ASSERT_TRUE(key);
    EXPECT_FALSE(kvshared::ControllerPasswords::lookup("", key->storeName()));
}

// The login the user gives when a controller refuses one: the user in the setting, the password in the store.
TEST(ControllerLogin, AGivenLoginIsKeptWithItsPasswordOutOfTheSetting)
{
    testing_support::TemporaryRegistryStore temporaryStore;
    testing_support::TemporaryFolder factory;
    const std::string robotFolder = (factory.path() / "S1" / "R1").string();
    EXPECT_FALSE(ControllerLogin::forRobotFolder(robotFolder, "", std::nullopt).stored);
    // An earlier password typed into the setting, with an empty user, is what the given login has
    // to replace.
    storeForFolder(robotFolder, "", "typed earlier", 21);

    ControllerLogin given;
    given.user = "painter";
    given.password = "given";
    ASSERT_TRUE(ControllerLogin::storeForRobotFolder(robotFolder, "", given));
    const ControllerLogin kept = ControllerLogin::forRobotFolder(robotFolder, "", std::nullopt);
    EXPECT_TRUE(kept.stored);
    EXPECT_EQ(kept.user, "painter");
    EXPECT_EQ(kept.password, "given");
    // Neither password may remain in the hive: not the new one, and not the one typed before it.
    const std::optional<std::string> hive = platform::readWholeFile(temporaryStore.path() / "HKEY_CURRENT_USER.reg");
    ASSERT_TRUE(hive);
    EXPECT_EQ(hive->find("given"), std::string::npos);
    EXPECT_EQ(hive->find("typed earlier"), std::string::npos);

    // An empty path names no robot, and a backslash separates keys in a registry path, so a folder
    // with one in its name is refused. Both return false.
    EXPECT_FALSE(ControllerLogin::storeForRobotFolder("", "", given));
    EXPECT_FALSE(ControllerLogin::storeForRobotFolder(robotFolder + "\\x", "", given));
}

} // namespace
