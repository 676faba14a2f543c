#pragma once
// The FTP login of one robot's controller, a per-user setting kept for the robot's folder (RobotLoginKey) with
// values "User", "Password" (REG_SZ), "Port" (REG_DWORD) and "Address", the address of the controller it was kept
// for: a login kept for another address is another robot's, whose folder was renamed or moved onto this one's
// place, and is not used. A login that records no address, as every login of the older versions, goes to a
// controller only once the user has confirmed it for that address (KeptLoginQuestion), which it then records;
// declined, nothing is sent. A login kept by an older version under station and robot names
// (...\Kelvane\Controllers\<station>\<robot>) is offered the same way to a robot that bears those names, and moves to
// it once confirmed, its port with it; where several robots bear them the question says so. Names and texts are
// UTF-8. The password is a secret: it is never traced or shown; one written into a setting is moved into the
// password store (ControllerPasswords) when it is read.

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
    // The user did not let the kept login go to the controller asked for, or nobody could be asked: nothing, not
    // even the defaults, is to be sent to it; only its port is kept here, for a login the user gives in its place.
    bool withheld = false;

    // Station and robot names that lead to a robot's folder.
    using RobotNames = std::pair<std::string, std::string>;

    // The login to send to the controller at address (empty: not known, no question is asked) of the robot in
    // robotFolder: its own setting; without one, the setting kept under formerNames, which no other robot bears;
    // else the defaults. A value that is missing or empty (a port outside 1..65535) keeps its default.
    static ControllerLogin forRobotFolder(const std::string& robotFolder, const std::string& address,
                                          const std::optional<RobotNames>& formerNames);
    // The same for a robot folder of the factory the structure server is set to, whose names are asked for only
    // while older settings remain; they count as the robot's alone where they lead back to that folder and no
    // other robot bears them.
    static ControllerLogin forRobotFolder(TORVOPLANTREELib::IPlantree& factory, const std::string& robotFolder,
                                          const std::string& address);
    // The same, asked of a structure server of its own set to factoryRoot; without one, the folder's setting.
    static ControllerLogin forRobotFolderIn(const std::string& factoryRoot, const std::string& robotFolder,
                                            const std::string& address);
    // The login kept for the robot folder, to be shown: nothing is asked or recorded; one kept for another
    // address than the robot's gives the defaults.
    static ControllerLogin shownForRobotFolder(const std::string& robotFolder, const std::string& address);
    // The setting kept under the robot's names; names that would reach another key (a backslash, or none at
    // all) give the defaults.
    static ControllerLogin forRobot(std::string_view station, std::string_view robot);
    // Keeps the user, port and address in the robot folder's setting and the password in the password store,
    // never in the setting; false, with nothing kept, when the folder has no path, the store takes no key for it
    // or no password store takes the password.
    static bool storeForRobotFolder(const std::string& robotFolder, const std::string& address,
                                    const ControllerLogin& login);
};

} // namespace kvshared
