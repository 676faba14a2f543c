#pragma once
// Values of a table's configuration line, each held as Key=[value].

#include <string>
#include <vector>

namespace torvobrush {

class BrushConfigKeys {
public:
    // The text between the first prefix and the first suffix at or after it; fallback when either is missing.
    static std::string ValueBetween(const std::string& text, const std::string& prefix, const std::string& suffix,
                                    const std::string& fallback);
    static std::string Key(const char* name, int index);
    // The values of name0, name1, ... (each its first occurrence) up to the first missing key, in one
    // pass over the text, so that a line with thousands of items reads in linear time.
    static std::vector<std::string> NumberedValues(const std::string& text, const std::string& name);
};

} // namespace torvobrush
