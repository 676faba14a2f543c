#pragma once
// The arguments of one instruction line: positional arguments, and optional arguments written as a
// backslash and a name, optionally followed by ":=" and a value.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kvcolourchange {

class CLomarParameters {
public:
    // Fills the three lists from text[start...] up to the first ';'. Never fails.
    int Parse(std::size_t start, std::u16string_view text);

    // The i-th element, or an empty string when there is none.
    std::u16string GetPositional(int i) const { return elementAt(m_positional, i); }
    std::u16string GetValue(int i) const { return elementAt(m_values, i); }
    std::u16string GetOptionalName(int i) const { return elementAt(m_names, i); }
    int GetPositionalCount() const { return static_cast<int>(m_positional.size()); }
    // As GetPositional, without a copy; valid until the next Parse.
    std::u16string_view PositionalView(int i) const;

    // A switch without a value answers its own name; an absent one an empty string.
    std::u16string GetOptionalArgument(std::u16string_view name) const;

private:
    enum class Target { Positional, OptionalName, OptionalValue };

    static std::u16string elementAt(const std::vector<std::u16string>& list, int i);
    void storeToken(Target target, std::u16string token);

    std::vector<std::u16string> m_positional;
    std::vector<std::u16string> m_values;
    std::vector<std::u16string> m_names;
};

} // namespace kvcolourchange
