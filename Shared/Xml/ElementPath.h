#pragma once
// Element paths such as Factory\Station(2)\Name: names separated by backslashes, each with an optional
// zero-based index in parentheses. Text is UTF-8, as pugixml holds it.

#include <string>
#include <string_view>
#include <vector>

namespace kvxml {

class ElementPath {
public:
    struct Name {
        // The name with the characters from its first "(" to the first ")" behind it removed.
        std::string match;
        int index = 0;
    };

    // White space at both ends of the remaining text is removed before each name is taken; two
    // backslashes in a row give an empty name.
    static std::vector<std::string> names(std::string_view path);
    static Name parse(const std::string& name);
    // The first count names joined with single backslashes.
    static std::string join(const std::vector<std::string>& names, std::size_t count);
};

} // namespace kvxml
