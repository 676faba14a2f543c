#pragma once
// Values of a table's configuration line, each held as Key=[value].

#include <string>

namespace torvobrush {

class BrushConfigKeys {
public:
    // The text between the first prefix and the first suffix at or after it; fallback when either is missing.
    static std::string ValueBetween(const std::string& text, const std::string& prefix, const std::string& suffix,
                                    const std::string& fallback);
    static std::string Key(const char* name, int index);
};

} // namespace torvobrush
