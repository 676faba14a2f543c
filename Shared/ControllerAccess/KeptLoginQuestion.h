#pragma once
// Asks the user before a kept login that records no controller address, as every login an older version kept,
// goes to a controller: a robot folder renamed or made anew, or names that another robot bears too, may lead to
// another robot's controller. The question names the robot's folder, the login's user and the address the
// login would go to; No is its default. Nobody to ask is a No.

#include "Shared/ControllerAccess/ControllerLogin.h"

#include <string>

namespace kvshared {

class KeptLoginQuestion {
public:
    static constexpr const char* caption = "Controller Login";

    // A login kept for the robot folder without its controller's address.
    static bool confirmForFolder(const std::string& robotFolder, const std::string& user, const std::string& address);
    // A login kept under station and robot names; shared when other robots bear them too.
    static bool confirmForNames(const ControllerLogin::RobotNames& names, bool shared, const std::string& robotFolder,
                                const std::string& user, const std::string& address);
};

} // namespace kvshared
