#include "Shared/ControllerAccess/ControllerLogin.h"

#include "Platform/Text/CodePage.h"
#include "Shared/ControllerAccess/ControllerPasswords.h"
#include "Shared/Registry/CRegistry.h"

namespace kvshared {

namespace {

bool namesOneKey(std::string_view name)
{
    return !name.empty() && name.find('\\') == std::string_view::npos;
}

// A password typed into the setting is moved into the password store, so that it does not stay readable in the
// hive; it stays where it was when no store takes it.
void movePasswordOutOfHive(const std::string& key, std::string_view station, std::string_view robot,
                           const std::string& password)
{
    if (!ControllerPasswords::store(station, robot, password))
        return;
    CRegistry<std::u16string> setting;
    if (setting.Open(HKEY_CURRENT_USER, platform::CodePage::utf8ToUtf16(key)))
        setting.DeleteValue(u"Password");
}

std::string robotKey(std::string_view station, std::string_view robot)
{
    return std::string(ControllerLogin::controllersKey) + "\\" + std::string(station) + "\\" + std::string(robot);
}

} // namespace

ControllerLogin ControllerLogin::forRobot(std::string_view station, std::string_view robot)
{
    using platform::CodePage;
    ControllerLogin login;
    if (!namesOneKey(station) || !namesOneKey(robot))
        return login;
    CRegistry<std::u16string> setting;
    const std::string key = robotKey(station, robot);
    if (!setting.OpenForReading(HKEY_CURRENT_USER, CodePage::utf8ToUtf16(key)))
        return login;
    if (const std::u16string user = setting.GetValue(u"User"); !user.empty()) {
        login.user = CodePage::utf16ToUtf8(user);
        login.stored = true;
    }
    if (const std::u16string password = setting.GetValue(u"Password"); !password.empty()) {
        login.password = CodePage::utf16ToUtf8(password);
        login.stored = true;
        movePasswordOutOfHive(key, station, robot, login.password);
    } else if (std::optional<std::string> stored = ControllerPasswords::lookup(station, robot); stored && !stored->empty()) {
        login.password = std::move(*stored);
        login.stored = true;
    }
    if (const DWORD port = setting.GetDWordValue(u"Port", defaultPort); port >= 1 && port <= 65535)
        login.port = port;
    return login;
}

bool ControllerLogin::storeForRobot(std::string_view station, std::string_view robot, const std::string& user,
                                    const std::string& password)
{
    if (!namesOneKey(station) || !namesOneKey(robot) || !ControllerPasswords::store(station, robot, password))
        return false;
    CRegistry<std::u16string> setting;
    if (!setting.Open(HKEY_CURRENT_USER, platform::CodePage::utf8ToUtf16(robotKey(station, robot))))
        return false;
    setting.SetValue(u"User", platform::CodePage::utf8ToUtf16(user));
    // A password typed into the setting earlier would be read before the stored one.
    setting.DeleteValue(u"Password");
    return true;
}

} // namespace kvshared
