#include "Shared/ControllerAccess/ControllerLogin.h"

#include "Platform/Com/Bstr.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/NameCase.h"
#include "Platform/Registry/RegistryStore.h"
#include "Platform/Text/CodePage.h"
#include "Shared/ControllerAccess/ControllerPasswords.h"
#include "Shared/ControllerAccess/RobotLoginKey.h"
#include "Shared/Registry/CRegistry.h"

#include <functional>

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

// No station name is empty, so the password store's entry of a robot folder never meets one kept by names.
LoginPlace folderPlace(const RobotLoginKey& key)
{
    return LoginPlace{key.key(), std::string(), key.storeName()};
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

int countNamed(const std::string& name, int count, const std::function<HRESULT(int, BSTR*)>& nameAt)
{
    int named = 0;
    for (int index = 0; index < count; ++index) {
        BSTR text;
        named += nameAt(index, &text) == S_OK && platform::NameCase::equal(text.toUtf8(), name) ? 1 : 0;
    }
    return named;
}

// Whether no other station bears the station's name and no other robot of that station the robot's.
bool borneOnce(TORVOPLANTREELib::IPlantree& factory, const ControllerLogin::RobotNames& names)
{
    const BSTR station = BSTR::fromUtf8(names.first);
    int stations = 0;
    int robots = 0;
    return factory.GetNumberOfStations(&stations) == S_OK &&
           countNamed(names.first, stations, [&](int index, BSTR* name) { return factory.GetStationName(index, name); }) ==
               1 &&
           factory.GetNumberOfRobotsInStation(station, &robots) == S_OK &&
           countNamed(names.second, robots, [&](int index, BSTR* name) {
               return factory.GetRobotNameInStation(station, index, name);
           }) == 1;
}

// The names the structure gives the robot of the folder, when a setting is kept under them and they lead back to the
// folder and to no other robot. The names of a robot of a station whose name another station bears count as borne
// twice: which station the names lead to first changes when a station folder is renamed.
std::optional<ControllerLogin::RobotNames> namesOfOnly(TORVOPLANTREELib::IPlantree& factory,
                                                       const std::string& robotFolder)
{
    BSTR stationName;
    BSTR robotName;
    BSTR folder;
    const BSTR path = BSTR::fromUtf8(robotFolder);
    const std::string station = answer(factory.GetStationNameFor(path, &stationName), stationName);
    const std::string robot = answer(factory.GetRobotNameFor(path, &robotName), robotName);
    const std::optional<LoginPlace> former = namesPlace(station, robot);
    CRegistry<std::u16string> setting;
    if (!former || !setting.OpenForReading(HKEY_CURRENT_USER, platform::CodePage::utf8ToUtf16(former->key)) ||
        !borneOnce(factory, {station, robot}))
        return std::nullopt;
    const std::string named = answer(
        factory.GetPathToRobotInStation(BSTR::fromUtf8(station), BSTR::fromUtf8(robot), &folder), folder);
    const std::optional<RobotLoginKey> namedKey = RobotLoginKey::of(named);
    const std::optional<RobotLoginKey> key = RobotLoginKey::of(robotFolder);
    if (!namedKey || !key || namedKey->folder() != key->folder())
        return std::nullopt;
    return ControllerLogin::RobotNames{station, robot};
}

// Whether a setting of an older version, kept under station and robot names, is left.
bool formerSettingsRemain()
{
    using platform::registry::RegistryStore;
    RegistryStore& store = RegistryStore::instance();
    HKEY controllers = nullptr;
    if (store.openKey(HKEY_CURRENT_USER, ControllerLogin::controllersKey, &controllers) != ERROR_SUCCESS)
        return false;
    std::string station;
    const bool remain = store.enumKey(controllers, 0, &station) == ERROR_SUCCESS;
    store.closeKey(controllers);
    return remain;
}

bool keptForAnotherController(const LoginPlace& place, const std::string& address)
{
    CRegistry<std::u16string> setting;
    if (address.empty() || !setting.OpenForReading(HKEY_CURRENT_USER, platform::CodePage::utf8ToUtf16(place.key)))
        return false;
    const std::string kept = platform::CodePage::utf16ToUtf8(setting.GetValue(u"Address"));
    return !kept.empty() && kept != address;
}

bool keep(const RobotLoginKey& key, const std::string& address, const ControllerLogin& login)
{
    using platform::CodePage;
    if (!ControllerPasswords::store("", key.storeName(), login.password) || !key.create())
        return false;
    CRegistry<std::u16string> setting;
    if (!setting.Open(HKEY_CURRENT_USER, CodePage::utf8ToUtf16(key.key())))
        return false;
    setting.SetValue(u"User", CodePage::utf8ToUtf16(login.user));
    setting.SetDWordValue(u"Port", login.port);
    if (address.empty())
        setting.DeleteValue(u"Address");
    else
        setting.SetValue(u"Address", CodePage::utf8ToUtf16(address));
    // A password typed into the setting earlier would be read before the stored one.
    setting.DeleteValue(u"Password");
    return true;
}

// The login kept under the names, moved to the folder's setting; it stays where it was when it cannot be kept
// there.
std::optional<ControllerLogin> moveFormerLogin(const ControllerLogin::RobotNames& names, const RobotLoginKey& key,
                                               const std::string& address)
{
    const std::optional<LoginPlace> former = namesPlace(names.first, names.second);
    std::optional<ControllerLogin> login = former ? keptAt(*former) : std::nullopt;
    if (login && keep(key, address, *login))
        platform::registry::RegistryStore::instance().deleteTree(HKEY_CURRENT_USER, former->key);
    return login;
}

ControllerLogin loginOf(const std::string& robotFolder, const std::string& address,
                        const std::function<std::optional<ControllerLogin::RobotNames>()>& formerNames)
{
    const std::optional<RobotLoginKey> key = RobotLoginKey::of(robotFolder);
    if (!key)
        return {};
    if (key->isKept()) {
        const LoginPlace place = folderPlace(*key);
        return keptForAnotherController(place, address) ? ControllerLogin() : keptAt(place).value_or(ControllerLogin());
    }
    const std::optional<ControllerLogin::RobotNames> names = formerNames();
    return names ? moveFormerLogin(*names, *key, address).value_or(ControllerLogin()) : ControllerLogin();
}

} // namespace

ControllerLogin ControllerLogin::forRobotFolder(const std::string& robotFolder, const std::string& address,
                                                const std::optional<RobotNames>& formerNames)
{
    return loginOf(robotFolder, address, [&] { return formerNames; });
}

ControllerLogin ControllerLogin::forRobotFolder(TORVOPLANTREELib::IPlantree& factory, const std::string& robotFolder,
                                                const std::string& address)
{
    return loginOf(robotFolder, address, [&]() -> std::optional<RobotNames> {
        return formerSettingsRemain() ? namesOfOnly(factory, robotFolder) : std::nullopt;
    });
}

ControllerLogin ControllerLogin::forRobotFolderIn(const std::string& factoryRoot, const std::string& robotFolder,
                                                  const std::string& address)
{
    com::ComPtr<TORVOPLANTREELib::IPlantree> factory;
    if (FAILED(com::InstanceCreation::create(TORVOPLANTREELib::progId, factory)) || !factory ||
        factory->SetFactoryRoot(BSTR::fromUtf8(factoryRoot)) != S_OK)
        return forRobotFolder(robotFolder, address, std::nullopt);
    return forRobotFolder(*factory, robotFolder, address);
}

ControllerLogin ControllerLogin::forRobot(std::string_view station, std::string_view robot)
{
    const std::optional<LoginPlace> place = namesPlace(station, robot);
    return place ? keptAt(*place).value_or(ControllerLogin()) : ControllerLogin();
}

bool ControllerLogin::storeForRobotFolder(const std::string& robotFolder, const std::string& address,
                                          const ControllerLogin& login)
{
    const std::optional<RobotLoginKey> key = RobotLoginKey::of(robotFolder);
    return key && keep(*key, address, login);
}

} // namespace kvshared
