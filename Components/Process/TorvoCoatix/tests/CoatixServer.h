#pragma once
// The program object model, the editor and libTorvoCoatix.so registered in a temporary store of their own,
// and the ways the tests read and write paint instruction lines.

#include "Components/Process/TorvoCoatix/TorvoCoatixInterfaces.h"
#include "Components/Process/tests/ProcessServers.h"

#include <string>

namespace torvocoatixtest {

inline const std::string coatixPath = processservertest::libraryPath("TorvoCoatix");

class CoatixServer : public processservertest::ProcessServers {
protected:
    CoatixServer() : ProcessServers({"TorvoCoatix"}) {}
};

} // namespace torvocoatixtest
