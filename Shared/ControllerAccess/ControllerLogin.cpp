#include "Shared/ControllerAccess/ControllerLogin.h"

#include "Platform/Com/Bstr.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Text/CodePage.h"
#include "Shared/ControllerAccess/ControllerPasswords.h"
#include "Shared/Registry/CRegistry.h"

#include <filesystem>

namespace kvshared {

namespace {

// Where a login is kept: the key of its setting and the names of its entry in the password store.
struct LoginPlace {
    std::string key;
    std::string storeStation;
    std::string storeRobot;
};

bool namesOneKey(std::string_view name)
{
    return !name.empty() && name.find('\\') == std::string_view::npos;
}

std::optional<LoginPlace> namesPlace(std::string_view station, std::string_view robot)
{
    if (!namesOneKey(station) || !namesOneKey(robot))
        return std::nullopt;
    return LoginPlace{std::string(ControllerLogin::controllersKey) + "\\" + std::string(station) + "\\" +
                          std::string(robot),
                      std::string(station), std::string(robot)};
}

// The folder in one spelling, so that the transfer, the factory's dialogs and a link to the folder all find one
// login; nothing for a folder without a path, or whose path would reach another key.
std::optional<std::string> keptFolderOf(const std::string& robotFolder)
{
    std::error_code error;
    std::string folder =
        robotFolder.empty() ? std::string() : std::filesystem::weakly_canonical(robotFolder, error).string();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (error || folder.empty() || folder.find('\\') != std::string::npos)
        return std::nullopt;
    return folder;
}

// No station name is empty, so the password store's entry of a robot folder never meets one kept by names.
std::optional<LoginPlace> folderPlace(const std::string& robotFolder)
{
    std::optional<std::string> folder = keptFolderOf(robotFolder);
    if (!folder)
        return std::nullopt;
    return LoginPlace{std::string(ControllerLogin::robotLoginsKey) + "\\" + *folder, std::string(), *folder};
}

// A password typed into the setting is moved into the password store, so that it does not stay readable in the
// hive; it stays where it was when no store takes it.
void movePasswordOutOfHive(const LoginPlace& place, const std::string& password)
{
    if (!ControllerPasswords::store(place.storeStation, place.storeRobot, password))
        return;
    CRegistry<std::u16string> setting;
    if (setting.Open(HKEY_CURRENT_USER, platform::CodePage::utf8ToUtf16(place.key)))
        setting.DeleteValue(u"Password");
}

// Nothing when no setting is kept there.
std::optional<ControllerLogin> keptAt(const LoginPlace& place)
{
    using platform::CodePage;
    CRegistry<std::u16string> setting;
    if (!setting.OpenForReading(HKEY_CURRENT_USER, CodePage::utf8ToUtf16(place.key)))
        return std::nullopt;
    ControllerLogin login;
    if (const std::u16string user = setting.GetValue(u"User"); !user.empty()) {
        login.user = CodePage::utf16ToUtf8(user);
        login.stored = true;
    }
    if (const std::u16string password = setting.GetValue(u"Password"); !password.empty()) {
        login.password = CodePage::utf16ToUtf8(password);
        login.stored = true;
        movePasswordOutOfHive(place, login.password);
    } else if (std::optional<std::string> stored = ControllerPasswords::lookup(place.storeStation, place.storeRobot);
               stored && !stored->empty()) {
        login.password = std::move(*stored);
        login.stored = true;
    }
    if (const DWORD port = setting.GetDWordValue(u"Port", ControllerLogin::defaultPort); port >= 1 && port <= 65535)
        login.port = port;
    return login;
}

std::string answer(HRESULT hr, const BSTR& value)
{
    return hr == S_OK ? value.toUtf8() : std::string();
}

// The names the structure gives the robot of the folder, when they lead back to it: for the second robot of two
// of one name they lead to the first.
std::optional<ControllerLogin::RobotNames> namesLeadingTo(TORVOPLANTREELib::IPlantree& factory,
                                                          const std::string& robotFolder)
{
    BSTR stationName;
    BSTR robotName;
    BSTR folder;
    const BSTR path = BSTR::fromUtf8(robotFolder);
    const std::string station = answer(factory.GetStationNameFor(path, &stationName), stationName);
    const std::string robot = answer(factory.GetRobotNameFor(path, &robotName), robotName);
    if (station.empty() || robot.empty())
        return std::nullopt;
    const std::string named = answer(
        factory.GetPathToRobotInStation(BSTR::fromUtf8(station), BSTR::fromUtf8(robot), &folder), folder);
    const std::optional<std::string> namedFolder = keptFolderOf(named);
    if (!namedFolder || namedFolder != keptFolderOf(robotFolder))
        return std::nullopt;
    return ControllerLogin::RobotNames{station, robot};
}

} // namespace

ControllerLogin ControllerLogin::forRobotFolder(const std::string& robotFolder,
                                                const std::optional<RobotNames>& formerNames)
{
    const std::optional<LoginPlace> place = folderPlace(robotFolder);
    if (!place)
        return {};
    if (std::optional<ControllerLogin> kept = keptAt(*place))
        return *kept;
    return formerNames ? forRobot(formerNames->first, formerNames->second) : ControllerLogin();
}

ControllerLogin ControllerLogin::forRobotFolder(TORVOPLANTREELib::IPlantree& factory, const std::string& robotFolder)
{
    return forRobotFolder(robotFolder, namesLeadingTo(factory, robotFolder));
}

ControllerLogin ControllerLogin::forRobotFolderIn(const std::string& factoryRoot, const std::string& robotFolder)
{
    com::ComPtr<TORVOPLANTREELib::IPlantree> factory;
    if (FAILED(com::InstanceCreation::create(TORVOPLANTREELib::progId, factory)) || !factory ||
        factory->SetFactoryRoot(BSTR::fromUtf8(factoryRoot)) != S_OK)
        return forRobotFolder(robotFolder, std::nullopt);
    return forRobotFolder(*factory, robotFolder);
}

ControllerLogin ControllerLogin::forRobot(std::string_view station, std::string_view robot)
{
    const std::optional<LoginPlace> place = namesPlace(station, robot);
    return place ? keptAt(*place).value_or(ControllerLogin()) : ControllerLogin();
}

bool ControllerLogin::storeForRobotFolder(const std::string& robotFolder, const ControllerLogin& login)
{
    const std::optional<LoginPlace> place = folderPlace(robotFolder);
    if (!place || !ControllerPasswords::store(place->storeStation, place->storeRobot, login.password))
        return false;
    CRegistry<std::u16string> setting;
    if (!setting.Open(HKEY_CURRENT_USER, platform::CodePage::utf8ToUtf16(place->key)))
        return false;
    setting.SetValue(u"User", platform::CodePage::utf8ToUtf16(login.user));
    setting.SetDWordValue(u"Port", login.port);
    // A password typed into the setting earlier would be read before the stored one.
    setting.DeleteValue(u"Password");
    return true;
}

} // namespace kvshared
