#include "Shared/ControllerAccess/ControllerPasswords.h"

#include "Platform/Files/NameCase.h"
#include "Platform/Text/CodePage.h"
#include "Shared/ControllerAccess/ControllerPasswordFile.h"
#include "Shared/ControllerAccess/SecretServicePasswords.h"

#include <cstdlib>

namespace kvshared {

namespace {

// Robots are found without regard to case, so their passwords are kept under one case.
std::string comparedCase(std::string_view name)
{
    return platform::CodePage::utf16ToUtf8(platform::NameCase::folded(name));
}

bool usesDesktopSecretStore()
{
    const char* ownStore = std::getenv("KELVANE_REGISTRY");
    return !(ownStore && *ownStore) && SecretServicePasswords::reachable();
}

} // namespace

std::optional<std::string> ControllerPasswords::lookup(std::string_view station, std::string_view robot)
{
    const std::string stationKey = comparedCase(station);
    const std::string robotKey = comparedCase(robot);
    if (usesDesktopSecretStore()) {
        if (SecretServicePasswords::Answer answer = SecretServicePasswords::lookup(stationKey, robotKey); answer.password)
            return answer.password;
    }
    // A password kept while no Secret Service answered is still found once one does.
    return ControllerPasswordFile::lookup(stationKey, robotKey);
}

bool ControllerPasswords::store(std::string_view station, std::string_view robot, const std::string& password)
{
    const std::string stationKey = comparedCase(station);
    const std::string robotKey = comparedCase(robot);
    if (usesDesktopSecretStore() && SecretServicePasswords::store(stationKey, robotKey, password))
        return true;
    return ControllerPasswordFile::store(stationKey, robotKey, password);
}

} // namespace kvshared
