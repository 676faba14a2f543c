#include "Shared/ColourChangeModel/CLomarParameters.h"

#include "Shared/ColourChangeModel/LineText.h"
#include "Shared/ProgramText/AsciiText.h"

namespace kvcolourchange {

namespace {

// One argument token. Most tokens are one unbroken piece of the line and are taken from it in one copy; only a
// token with blanks inside (dropped) is built unit by unit.
class Token {
public:
    explicit Token(std::u16string_view text) : m_text(text) {}

    bool empty() const { return m_start == LineText::npos; }

    void append(std::size_t position)
    {
        if (empty()) {
            m_start = position;
            m_end = position + 1;
        } else if (!m_broken && position == m_end) {
            ++m_end;
        } else {
            if (!m_broken)
                m_built.assign(m_text.substr(m_start, m_end - m_start));
            m_broken = true;
            m_built.push_back(m_text[position]);
        }
    }

    // The token, empty when nothing was appended; the next one starts afresh.
    std::u16string take()
    {
        if (empty())
            return {};
        std::u16string token = m_broken ? std::move(m_built) : std::u16string(m_text.substr(m_start, m_end - m_start));
        m_start = LineText::npos;
        m_broken = false;
        m_built.clear();
        return token;
    }

private:
    std::u16string_view m_text;
    std::size_t m_start = LineText::npos;
    std::size_t m_end = 0;
    bool m_broken = false;
    std::u16string m_built;
};

} // namespace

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
void CLomarParameters::storeToken(Target target, std::u16string token)
{
    if (token.empty())
        return;
    switch (target) {
    case Target::Positional:
        m_positional.push_back(std::move(token));
        break;
    case Target::OptionalName:
        m_names.push_back(std::move(token));
        m_values.emplace_back();
        break;
    case Target::OptionalValue:
        m_values.push_back(std::move(token));
        break;
    }
}

int CLomarParameters::Parse(std::size_t start, std::u16string_view text)
{
    m_positional.clear();
    m_values.clear();
    m_names.clear();
    // Instructions have a few arguments.
    m_positional.reserve(4);
    Target target = Target::Positional;
    int depth = 0;
    Token token(text);
    for (std::size_t i = start; i < text.size() && text[i] != u';'; ++i) {
        const char16_t unit = text[i];
        if (LineText::isBlank(unit))
            continue;
        if (unit == u',' && depth <= 0) {
            storeToken(target, token.take());
            target = Target::Positional;
        } else if (unit == u'\\') {
            storeToken(target, token.take());
            target = Target::OptionalName;
        } else if (unit == u':') {
            // Stored even when empty, without a value: the names after it pair with the wrong values.
            m_names.push_back(token.take());
            if (i + 1 < text.size() && text[i + 1] == u'=')
                ++i;
            target = Target::OptionalValue;
        } else {
            if (unit == u'[')
                ++depth;
            else if (unit == u']')
                --depth;
            token.append(i);
        }
    }
    if (target == Target::OptionalName && !token.empty()) {
        // A switch that ends the text is its own value.
        m_names.push_back(token.take());
        m_values.push_back(m_names.back());
    } else {
        storeToken(target, token.take());
    }
    return 0;
}

std::u16string CLomarParameters::GetOptionalArgument(std::u16string_view name) const
{
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        const std::u16string_view optionalName = i < m_names.size() ? std::u16string_view(m_names[i]) : u"";
        if (kvtext::AsciiText::EqualNoCase(optionalName, name))
            return m_values[i].empty() ? std::u16string(name) : m_values[i];
    }
    return {};
}

} // namespace kvcolourchange
