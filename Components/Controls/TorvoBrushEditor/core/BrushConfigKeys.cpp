#include "Components/Controls/TorvoBrushEditor/core/BrushConfigKeys.h"

namespace torvobrush {

std::string BrushConfigKeys::ValueBetween(const std::string& text, const std::string& prefix,
                                          const std::string& suffix, const std::string& fallback)
{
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

} // namespace torvobrush
