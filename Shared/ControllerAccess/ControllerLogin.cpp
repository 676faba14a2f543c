#include "Shared/ControllerAccess/ControllerLogin.h"

#include "Platform/Com/Bstr.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/NameCase.h"
#include "Platform/Registry/RegistryStore.h"
#include "Platform/Text/CodePage.h"
#include "Shared/ControllerAccess/ControllerAddress.h"
#include "Shared/ControllerAccess/ControllerPasswords.h"
#include "Shared/ControllerAccess/KeptLoginQuestion.h"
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

// Station and robot names under which an older version kept a login; shared when another robot may be the one
// it was kept for.
struct FormerNames {
    ControllerLogin::RobotNames names;
    bool shared = false;
};

// The names the structure gives the robot of the folder, when a setting is kept under them. They are the robot's
// alone when they lead back to the folder and to no other robot. The names of a robot of a station whose name
// another station bears count as borne twice: which station the names lead to first changes when a station folder
// is renamed.
std::optional<FormerNames> formerNamesOf(TORVOPLANTREELib::IPlantree& factory, const std::string& robotFolder)
{
    BSTR stationName;
    BSTR robotName;
    BSTR folder;
    const BSTR path = BSTR::fromUtf8(robotFolder);
    const std::string station = answer(factory.GetStationNameFor(path, &stationName), stationName);
    const std::string robot = answer(factory.GetRobotNameFor(path, &robotName), robotName);
    const std::optional<LoginPlace> former = namesPlace(station, robot);
    CRegistry<std::u16string> setting;
    if (!former || !setting.OpenForReading(HKEY_CURRENT_USER, platform::CodePage::utf8ToUtf16(former->key)))
        return std::nullopt;
    const std::string named = answer(
        factory.GetPathToRobotInStation(BSTR::fromUtf8(station), BSTR::fromUtf8(robot), &folder), folder);
    const std::optional<RobotLoginKey> namedKey = RobotLoginKey::of(named);
    const std::optional<RobotLoginKey> key = RobotLoginKey::of(robotFolder);
    const bool leadsBack = namedKey && key && namedKey->folder() == key->folder();
    return FormerNames{{station, robot}, !leadsBack || !borneOnce(factory, {station, robot})};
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

std::string recordedAddress(const LoginPlace& place)
{
    CRegistry<std::u16string> setting;
    return setting.OpenForReading(HKEY_CURRENT_USER, platform::CodePage::utf8ToUtf16(place.key))
               ? platform::CodePage::utf16ToUtf8(setting.GetValue(u"Address"))
               : std::string();
}

// A folder renamed or moved onto another robot's former place finds a login kept for another controller there.
bool keptForAnotherController(const std::string& recorded, const std::string& address)
{
    return !address.empty() && !recorded.empty() && recorded != address && !ControllerAddress::same(recorded, address);
}

void recordAddress(const LoginPlace& place, const std::string& address)
{
    CRegistry<std::u16string> setting;
    if (setting.Open(HKEY_CURRENT_USER, platform::CodePage::utf8ToUtf16(place.key)))
        setting.SetValue(u"Address", platform::CodePage::utf8ToUtf16(address));
}

// The port is no secret: a login the user gives in its place goes to the port kept.
ControllerLogin withheldLogin(unsigned port)
{
    ControllerLogin login;
    login.port = port;
    login.withheld = true;
    return login;
}

bool keep(const RobotLoginKey& key, const std::string& address, const ControllerLogin& login)
{
    using platform::CodePage;
    // The key first: a password the store took for a key that cannot be made would be kept for no robot. A key
    // made for a password no store takes goes again, so that it hides no login kept under the robot's names.
    const bool keptBefore = key.isKept();
    if (!key.create())
        return false;
    if (!ControllerPasswords::store("", key.storeName(), login.password)) {
        if (!keptBefore)
            platform::registry::RegistryStore::instance().deleteTree(HKEY_CURRENT_USER, key.key());
        return false;
    }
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

// The folder's own login; one that records no address goes to address only once the user confirms it for it.
ControllerLogin keptForFolder(const RobotLoginKey& key, const std::string& address)
{
    const LoginPlace place = folderPlace(key);
    const std::string recorded = recordedAddress(place);
    if (keptForAnotherController(recorded, address))
        return {};
    const ControllerLogin login = keptAt(place).value_or(ControllerLogin());
    if (address.empty() || !recorded.empty() || !login.stored)
        return login;
    if (!KeptLoginQuestion::confirmForFolder(key.folder(), login.user, address))
        return withheldLogin(login.port);
    recordAddress(place, address);
    return login;
}

// The login kept under the names, moved to the folder's setting once the user confirms it for the robot's address,
// or without a question where no address is known and no other robot bears the names; it stays where it was when
// it cannot be kept there. Read, its password has left the setting for the password store.
ControllerLogin formerLoginFor(const FormerNames& former, const RobotLoginKey& key, const std::string& address)
{
    const std::optional<LoginPlace> place = namesPlace(former.names.first, former.names.second);
    const std::optional<ControllerLogin> login = place ? keptAt(*place) : std::nullopt;
    // A port alone is no secret: it moves where no other robot bears the names.
    if (!login || (former.shared && (address.empty() || !login->stored)))
        return {};
    if (!address.empty() && login->stored &&
        !KeptLoginQuestion::confirmForNames(former.names, former.shared, key.folder(), login->user, address))
        return withheldLogin(login->port);
    if (keep(key, address, *login))
        platform::registry::RegistryStore::instance().deleteTree(HKEY_CURRENT_USER, place->key);
    return *login;
}

ControllerLogin loginOf(const std::string& robotFolder, const std::string& address,
                        const std::function<std::optional<FormerNames>()>& formerNames)
{
    const std::optional<RobotLoginKey> key = RobotLoginKey::of(robotFolder);
    if (!key)
        return {};
    if (key->isKept())
        return keptForFolder(*key, address);
    const std::optional<FormerNames> former = formerNames();
    return former ? formerLoginFor(*former, *key, address) : ControllerLogin();
}

} // namespace

ControllerLogin ControllerLogin::forRobotFolder(const std::string& robotFolder, const std::string& address,
                                                const std::optional<RobotNames>& formerNames)
{
    return loginOf(robotFolder, address, [&]() -> std::optional<FormerNames> {
        return formerNames ? std::optional<FormerNames>(FormerNames{*formerNames, false}) : std::nullopt;
    });
}

ControllerLogin ControllerLogin::forRobotFolder(TORVOPLANTREELib::IPlantree& factory, const std::string& robotFolder,
                                                const std::string& address)
{
    return loginOf(robotFolder, address, [&]() -> std::optional<FormerNames> {
        return formerSettingsRemain() ? formerNamesOf(factory, robotFolder) : std::nullopt;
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

ControllerLogin ControllerLogin::shownForRobotFolder(const std::string& robotFolder, const std::string& address)
{
    const std::optional<RobotLoginKey> key = RobotLoginKey::of(robotFolder);
    if (!key || !key->isKept())
        return {};
    const LoginPlace place = folderPlace(*key);
    return keptForAnotherController(recordedAddress(place), address) ? ControllerLogin()
                                                                     : keptAt(place).value_or(ControllerLogin());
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
