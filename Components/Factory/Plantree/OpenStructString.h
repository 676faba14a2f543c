#pragma once
// An open-struct string taken apart: station|robot|kind|entry[|option], fields split as the token string
// splits them (no escaping; leading blanks of a field dropped).

#include <optional>
#include <string>

namespace torvoplantree {

struct OpenStructString {
    std::string station;
    std::string robot;
    std::string kind;
    std::string entry;
    std::string option;

    // Nothing when nothing follows the kind.
    static std::optional<OpenStructString> Parse(const std::string& text);
    // The enumPlantree value of the kind, compared in any letter case; fsText for any other kind.
    int Type() const;
};

} // namespace torvoplantree
