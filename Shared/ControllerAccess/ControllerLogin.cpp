#include "Shared/ControllerAccess/ControllerLogin.h"

#include "Platform/Text/CodePage.h"
#include "Shared/Registry/CRegistry.h"

namespace kvshared {

namespace {

bool namesOneKey(std::string_view name)
{
    return !name.empty() && name.find('\\') == std::string_view::npos;
}

} // namespace

ControllerLogin ControllerLogin::forRobot(std::string_view station, std::string_view robot)
{
    using platform::CodePage;
    ControllerLogin login;
    if (!namesOneKey(station) || !namesOneKey(robot))
        return login;
    CRegistry<std::u16string> setting;
    const std::string key = std::string(controllersKey) + "\\" + std::string(station) + "\\" + std::string(robot);
    if (!setting.OpenForReading(HKEY_CURRENT_USER, CodePage::utf8ToUtf16(key)))
        return login;
    if (const std::u16string user = setting.GetValue(u"User"); !user.empty())
        login.user = CodePage::utf16ToUtf8(user);
    if (const std::u16string password = setting.GetValue(u"Password"); !password.empty())
        login.password = CodePage::utf16ToUtf8(password);
    if (const DWORD port = setting.GetDWordValue(u"Port", defaultPort); port >= 1 && port <= 65535)
        login.port = port;
    return login;
}

} // namespace kvshared
