#pragma once
// The controllers' passwords where no desktop secret store answers: a file of their own beside the registry
// store, readable by the user alone, one line per robot: station, robot (both in their compared case) and the
// password, separated by tabs.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kvshared {

class ControllerPasswordFile {
public:
    static std::filesystem::path path();
    static std::optional<std::string> lookup(std::string_view station, std::string_view robot);
    // False when the password or a name cannot be kept in a line, or the file cannot be written.
    static bool store(std::string_view station, std::string_view robot, std::string_view password);
};

} // namespace kvshared
