#pragma once
// kvregsvr [-u] LIBRARY...: registers the in-process servers named (or with -u unregisters them) by
// calling their DllRegisterServer (DllUnregisterServer). Every library is checked before any is called,
// so that a file that is no component library is reported and nothing changes.

#include <ostream>
#include <string>
#include <vector>

namespace kvregsvr {

class RegistrationTool {
public:
    // Returns the exit status: 0 when every library was (un)registered.
    static int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
};

} // namespace kvregsvr
