#pragma once
// A registry store of the target's own, in a temporary folder, with the given servers of the program folder
// registered in it, so that the objects a reader creates by name are found.

#include "Platform/Testing/BuildFolders.h"
#include "fuzz/FuzzCheck.h"

#include "Platform/Com/kvregsvr/RegistrationTool.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <initializer_list>
#include <sstream>
#include <string>

namespace kelvanefuzz {

class RegisteredServers {
public:
    explicit RegisteredServers(std::initializer_list<const char*> libraries)
    {
        for (const char* library : libraries) {
            std::ostringstream out;
            std::ostringstream err;
            const int status = kvregsvr::RegistrationTool::run({std::string(testing_support::BuildFolders::programFolder() + "/") + library},
                                                               out, err);
            require(status == 0, "a server registers", library + std::string("\n") + err.str());
        }
    }

private:
    testing_support::TemporaryRegistryStore m_store;
};

} // namespace kelvanefuzz
