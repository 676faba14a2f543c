/*
 * Reads and builds the Key=[value] items of a configuration line by plain text search. A single
 * value is cut out between a prefix and a suffix, while numbered items are first indexed in one
 * pass and then collected in number order. Nothing is escaped, so a value ends at the first
 * closing bracket.
 */
#include "Components/Controls/TorvoBrushEditor/core/BrushConfigKeys.h"

#include <unordered_map>

namespace torvobrush {

std::string BrushConfigKeys::ValueBetween(const std::string& text, const std::string& prefix,
                                          const std::string& suffix, const std::string& fallback)
{
    // For "Alias=[T1]" with prefix "Alias=[" and suffix "]", start is 0, end is 9 and valueStart
    // is 7, which gives the two characters "T1".
    const std::size_t start = text.find(prefix);
    if (start == std::string::npos)
        return fallback;
    const std::size_t end = text.find(suffix, start);
    if (end == std::string::npos)
        return fallback;
    const std::size_t valueStart = start + prefix.size();
    // A suffix inside the prefix ("]" of a key ending in "[") gives an empty value, not a negative length.
    return end < valueStart ? std::string() : text.substr(valueStart, end - valueStart);
}

std::string BrushConfigKeys::Key(const char* name, int index)
{
    return std::string(name) + std::to_string(index) + "=[";
}

std::vector<std::string> BrushConfigKeys::NumberedValues(const std::string& text, const std::string& name)
{
    std::unordered_map<std::string, std::size_t> firstKeyStart;
    for (std::size_t start = text.find(name); start != std::string::npos; start = text.find(name, start + 1)) {
        const std::size_t digits = start + name.size();
        const std::size_t digitsEnd = text.find_first_not_of("0123456789", digits);
        if (digitsEnd == digits || digitsEnd == std::string::npos || text.compare(digitsEnd, 2, "=[") != 0)
            continue;
        // emplace leaves an existing entry alone, so the first occurrence of a repeated key wins.
        firstKeyStart.emplace(text.substr(digits, digitsEnd - digits), start);
    }
    std::vector<std::string> values;
    // The size of the result is the next number looked for: with keys 0, 1 and 3 present, the
    // search for 2 ends the list after two values.
    for (;;) {
        const std::string index = std::to_string(values.size());
        const auto found = firstKeyStart.find(index);
        if (found == firstKeyStart.end())
            return values;
        // The 2 steps over the "=[" checked in the first pass.
        const std::size_t valueStart = found->second + name.size() + index.size() + 2;
        const std::size_t end = text.find(']', found->second);
        if (end == std::string::npos)
            return values;
        values.push_back(text.substr(valueStart, end - valueStart));
    }
}

} // namespace torvobrush
