#pragma once
// The FTP login of one robot's controller, a per-user setting:
// HKEY_CURRENT_USER\Software\Qor\Zidarudu\Yx\Kelvane\Controllers\<station>\<robot>, values "User", "Password"
// (REG_SZ) and "Port" (REG_DWORD). Names and texts are UTF-8. The password is a secret: it is never traced or
// shown; one written into the setting is moved into the password store (ControllerPasswords) when it is read.

#include <string>
#include <string_view>

namespace kvshared {

struct ControllerLogin {
    static constexpr const char* controllersKey = "Software\\Qor\\Zidarudu\\Yx\\Kelvane\\Controllers";
    static constexpr const char* defaultUser = "kzt";
    static constexpr const char* defaultPassword = "kzt";
    static constexpr unsigned defaultPort = 21;

    std::string user = defaultUser;
    std::string password = defaultPassword;
    unsigned port = defaultPort;
    // A user or a password is kept for the robot; the defaults alone are none.
    bool stored = false;

    // The robot's setting; a value that is missing or empty (a port outside 1..65535) keeps its default. Names
    // that would reach another key (a backslash, or none at all) give the defaults.
    static ControllerLogin forRobot(std::string_view station, std::string_view robot);
    // Keeps the user in the robot's setting and the password in the password store, never in the setting; false,
    // with nothing kept, when the names reach another key or no password store takes the password.
    static bool storeForRobot(std::string_view station, std::string_view robot, const std::string& user,
                              const std::string& password);
};

} // namespace kvshared
