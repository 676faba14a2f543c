#pragma once
// The FTP login of one robot's controller, a per-user setting kept for the robot's folder (RobotLoginKey) with
// values "User", "Password" (REG_SZ), "Port" (REG_DWORD) and "Address", the address of the controller it was kept
// for: a login kept for another address is another robot's, whose folder was renamed or moved onto this one's
// place, and is not used. A login kept by an older version under station and robot names
// (...\Kelvane\Controllers\<station>\<robot>) is moved to the robot those names lead to, once, and only when no
// other robot bears them: of two robots of one name it is not known which it was kept for, so neither gets it and
// the user is asked for a login. Names and texts are UTF-8. The password is a secret: it is never traced or shown;
// one written into a setting is moved into the password store (ControllerPasswords) when it is read.

#include "Components/Factory/Plantree/PlantreeInterfaces.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kvshared {

struct ControllerLogin {
    static constexpr const char* controllersKey = "Software\\Qor\\Zidarudu\\Yx\\Kelvane\\Controllers";
    static constexpr const char* robotLoginsKey = "Software\\Qor\\Zidarudu\\Yx\\Kelvane\\RobotLogins";
    static constexpr const char* defaultUser = "kzt";
    static constexpr const char* defaultPassword = "kzt";
    static constexpr unsigned defaultPort = 21;

    std::string user = defaultUser;
    std::string password = defaultPassword;
    unsigned port = defaultPort;
    // A user or a password is kept for the robot; the defaults alone are none.
    bool stored = false;

    // Station and robot names that lead to a robot's folder.
    using RobotNames = std::pair<std::string, std::string>;

    // The setting of the robot in robotFolder whose controller is at address (empty: not known); without one, the
    // setting kept under formerNames, which no other robot bears, moved to the folder; else the defaults. A value
    // that is missing or empty (a port outside 1..65535) keeps its default.
    static ControllerLogin forRobotFolder(const std::string& robotFolder, const std::string& address,
                                          const std::optional<RobotNames>& formerNames);
    // The same for a robot folder of the factory the structure server is set to, whose names count only where
    // they lead back to that folder and to no other; they are asked for only while older settings remain.
    static ControllerLogin forRobotFolder(TORVOPLANTREELib::IPlantree& factory, const std::string& robotFolder,
                                          const std::string& address);
    // The same, asked of a structure server of its own set to factoryRoot; without one, the folder's setting.
    static ControllerLogin forRobotFolderIn(const std::string& factoryRoot, const std::string& robotFolder,
                                            const std::string& address);
    // The setting kept under the robot's names; names that would reach another key (a backslash, or none at
    // all) give the defaults.
    static ControllerLogin forRobot(std::string_view station, std::string_view robot);
    // Keeps the user, port and address in the robot folder's setting and the password in the password store,
    // never in the setting; false, with nothing kept, when the folder has no path or no password store takes the
    // password.
    static bool storeForRobotFolder(const std::string& robotFolder, const std::string& address,
                                    const ControllerLogin& login);
};

} // namespace kvshared
