#pragma once
// The login of the controller at an address: the first robot folder of the factory (the machine-wide factory
// root, its station folders in the order they list) whose Robot.xml gives that "Robot\IpAddress", compared part
// by part as decimal numbers, and the login setting kept for that robot folder. No such robot, or no factory,
// gives the defaults.

#include "Shared/ControllerAccess/ControllerLogin.h"

#include <optional>
#include <string>
#include <string_view>

namespace torvoftp {

class RobotLogin {
public:
    static kvshared::ControllerLogin forAddress(std::string_view address);
    // "127.0.0.1" and "127.000.0.01" name one address; host names name none.
    static bool sameAddress(std::string_view left, std::string_view right);
    // The "Robot\IpAddress" of the folder's Robot.xml; nothing when the file is missing or does not read.
    static std::optional<std::string> ipAddressOfRobot(const std::string& robotFolder);
};

} // namespace torvoftp
