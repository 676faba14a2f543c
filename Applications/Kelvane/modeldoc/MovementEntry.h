#pragma once
// The entries of the Movements In lists: "MODULE  " or "ROUTINE " and the name. Both prefixes are eight
// characters long, so the name always starts at the same place.

#include <string>
#include <string_view>

namespace kelvane {

struct MovementEntry {
    static constexpr std::string_view modulePrefix = "MODULE  ";
    static constexpr std::string_view routinePrefix = "ROUTINE ";
    static_assert(modulePrefix.size() == routinePrefix.size());

    static std::string Module(const std::string& name) { return std::string(modulePrefix) + name; }
    static std::string Routine(const std::string& name) { return std::string(routinePrefix) + name; }
    static bool IsModule(std::string_view entry) { return entry.substr(0, modulePrefix.size()) == modulePrefix; }
    static bool IsRoutine(std::string_view entry) { return entry.substr(0, routinePrefix.size()) == routinePrefix; }
    // The name after the prefix; empty for an entry no longer than the prefix.
    static std::string NameOf(const std::string& entry)
    {
        return entry.size() > modulePrefix.size() ? entry.substr(modulePrefix.size()) : std::string();
    }
};

} // namespace kelvane
