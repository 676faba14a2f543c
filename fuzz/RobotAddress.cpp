// Any Robot.xml that the robot object loads gives the login look-up the address the robot object gives, as
// the transfer connects to the one and looks its login up by the other: a robot whose two readings differ
// would be sent another robot's login or none.

#include "fuzz/FuzzCheck.h"
#include "fuzz/ServedFolder.h"

#include "Components/Factory/TorvoFactory/TorvoFactoryInterfaces.h"
#include "Components/Transfer/TorvoFTP/RobotLogin.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/InstanceCreation.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A few kilobytes hold every shape of robot file.
    if (size > 64 * 1024)
        return 0;
    static const kelvanefuzz::ServedFolder files{"libQorXml.so", "libTorvoFactory.so"};
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path file = files.write("Robot.xml", bytes);
    const BSTR path = BSTR::fromUtf8(file.string());
    com::ComPtr<TORVOFACTORYLib::IRobot> robot;
    kelvanefuzz::require(com::InstanceCreation::create(TORVOFACTORYLib::robotProgId, robot) == S_OK,
                         "a robot object is made");
    if (robot->Load(path) != S_OK)
        return 0;
    BSTR address;
    robot->GetIpAdress(&address);
    const std::string robotAddress = address.toUtf8();
    const std::optional<std::string> loginAddress =
        torvoftp::RobotLogin::ipAddressOfRobot(file.parent_path().string());
    kelvanefuzz::require(loginAddress.has_value() && (*loginAddress == robotAddress ||
                                                      torvoftp::RobotLogin::sameAddress(*loginAddress, robotAddress)),
                         "the login look-up reads the robot's own address",
                         bytes + "\n-- robot object:\n" + robotAddress + "\n-- login look-up:\n" +
                             loginAddress.value_or("<nothing>"));
    return 0;
}
