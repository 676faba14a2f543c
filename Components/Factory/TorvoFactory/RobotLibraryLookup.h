#pragma once
// The robot dialog's own look at the robot library: the robots' library names for its list, and the
// conversions between a robot type and a library name. Unlike the robot library server, names and types
// compare with case, and a setting that names no existing folder finds nothing instead of the fallback.

#include <optional>
#include <string>
#include <vector>

namespace torvofactory {

class RobotLibraryLookup {
public:
    // The library folder, ending with "/"; empty when there is none.
    static std::string Folder();
    // The non-empty library names of the definition files that load; nothing when there is no folder or no
    // definition file at all.
    static std::optional<std::vector<std::string>> RobotNames();
    // The library name of the first definition file of that type; empty when none has it.
    static std::string GetRobotNameFromType(const std::string& type);
    // The type of the first definition file of that library name; empty when none has it.
    static std::string GetRobotTypeFromName(const std::string& name);

private:
    static std::string ElementOfFirstMatch(const char* matchedElement, const std::string& wanted,
                                           const char* resultElement);
};

} // namespace torvofactory
