#include "Shared/ColourChangeModel/CLomarParameters.h"

#include "Shared/ColourChangeModel/LineText.h"

namespace kvcolourchange {

std::u16string CLomarParameters::elementAt(const std::vector<std::u16string>& list, int i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= list.size())
        return {};
    return list[static_cast<std::size_t>(i)];
}

std::u16string_view CLomarParameters::PositionalView(int i) const
{
    if (i < 0 || static_cast<std::size_t>(i) >= m_positional.size())
        return {};
    return m_positional[static_cast<std::size_t>(i)];
}

// A name ended by ',' or '\' is a switch and gets an empty value.
void CLomarParameters::storeToken(Target target, std::u16string& token)
{
    if (!token.empty()) {
        // Copies, not moves: the buffer keeps its capacity for the next token.
        switch (target) {
        case Target::Positional:
            m_positional.push_back(token);
            break;
        case Target::OptionalName:
            m_names.push_back(token);
            m_values.emplace_back();
            break;
        case Target::OptionalValue:
            m_values.push_back(token);
            break;
        }
    }
    token.clear();
}

int CLomarParameters::Parse(std::size_t start, std::u16string_view text)
{
    m_positional.clear();
    m_values.clear();
    m_names.clear();
    Target target = Target::Positional;
    int depth = 0;
    // Instructions have a few arguments; the token is built in one buffer of the line's size.
    m_positional.reserve(4);
    std::u16string token;
    token.reserve(text.size() > start ? text.size() - start : 0);
    for (std::size_t i = start; i < text.size() && text[i] != u';'; ++i) {
        const char16_t unit = text[i];
        if (LineText::isBlank(unit))
            continue;
        if (unit == u',' && depth <= 0) {
            storeToken(target, token);
            target = Target::Positional;
        } else if (unit == u'\\') {
            storeToken(target, token);
            target = Target::OptionalName;
        } else if (unit == u':') {
            // Stored even when empty, without a value: the names after it pair with the wrong values.
            m_names.push_back(token);
            token.clear();
            if (i + 1 < text.size() && text[i + 1] == u'=')
                ++i;
            target = Target::OptionalValue;
        } else {
            if (unit == u'[')
                ++depth;
            else if (unit == u']')
                --depth;
            token.push_back(unit);
        }
    }
    if (target == Target::OptionalName && !token.empty()) {
        // A switch that ends the text is its own value.
        m_names.push_back(token);
        m_values.push_back(token);
    } else {
        storeToken(target, token);
    }
    return 0;
}

std::u16string CLomarParameters::GetOptionalArgument(std::u16string_view name) const
{
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        const std::u16string_view optionalName = i < m_names.size() ? std::u16string_view(m_names[i]) : u"";
        if (LineText::equalNoCase(optionalName, name))
            return m_values[i].empty() ? std::u16string(name) : m_values[i];
    }
    return {};
}

} // namespace kvcolourchange
