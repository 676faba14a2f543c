#pragma once
// Where the controllers' FTP passwords are kept, out of the plain settings hive: in the desktop's secret store
// where a Secret Service answers, else in a file of their own that only the user can read. A registry store of
// its own (KELVANE_REGISTRY) keeps its passwords in that file beside it, so a second store never reads or
// changes the user's keyring.

#include <optional>
#include <string>
#include <string_view>

namespace kvshared {

class ControllerPasswords {
public:
    static std::optional<std::string> lookup(std::string_view station, std::string_view robot);
    // False when neither store took it.
    static bool store(std::string_view station, std::string_view robot, const std::string& password);
};

} // namespace kvshared
