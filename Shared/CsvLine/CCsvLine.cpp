/*
 * Finds the fields of one line by a single scan that tracks whether it stands inside quotes.
 * Counting, reading and replacing all start from the bounds of that scan, which is run afresh on
 * each call, so a replaced field can't leave stale positions behind. Reading removes the quoting
 * from the raw piece, and replacing adds it where the new text needs it.
 */
#include "Shared/CsvLine/CCsvLine.h"

namespace csvline {

template <typename Char>
std::vector<std::pair<std::size_t, std::size_t>> CCsvLine<Char>::fieldBounds() const
{
    std::vector<std::pair<std::size_t, std::size_t>> bounds;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t index = 0; index < m_line.size(); ++index) {
        const Char character = m_line[index];
        if (!quoted) {
            if (character == m_quote)
                quoted = true;
            else if (character == m_separator) {
                bounds.emplace_back(start, index);
                start = index + 1;
            }
        } else if (character == m_quote) {
            // Skipping the second quote keeps the state on. In "a"",b",c the pair is passed over,
            // so the comma after it is text and the bounds are 0 to 7 and 8 to 9.
            if (index + 1 < m_line.size() && m_line[index + 1] == m_quote)
                ++index;
            else
                quoted = false;
        }
    }
    // The last field has no separator behind it, so it is added here. An empty line therefore has
    // one empty field.
    bounds.emplace_back(start, m_line.size());
    return bounds;
}

template <typename Char>
std::int32_t CCsvLine<Char>::CountFields() const
{
    return static_cast<std::int32_t>(fieldBounds().size());
}

template <typename Char>
typename CCsvLine<Char>::String CCsvLine<Char>::GetField(std::int32_t n) const
{
    const auto bounds = fieldBounds();
    if (n < 0 || static_cast<std::size_t>(n) >= bounds.size())
        return {};
    return Unquote(m_line.substr(bounds[n].first, bounds[n].second - bounds[n].first));
}

template <typename Char>
bool CCsvLine<Char>::ReplaceField(std::int32_t n, const String& text)
{
    const auto bounds = fieldBounds();
    if (n < 0 || static_cast<std::size_t>(n) >= bounds.size())
        return false;
    m_line.replace(bounds[n].first, bounds[n].second - bounds[n].first, Quote(text));
    return true;
}

template <typename Char>
typename CCsvLine<Char>::String CCsvLine<Char>::Unquote(const String& text) const
{
    // A lone quote is both first and last character and would otherwise be taken for an enclosing
    // pair and lost.
    if (text.size() < 2)
        return text;
    String inner = text.front() == m_quote && text.back() == m_quote ? text.substr(1, text.size() - 2) : text;
    String result;
    for (std::size_t index = 0; index < inner.size(); ++index) {
        result.push_back(inner[index]);
        if (inner[index] == m_quote && index + 1 < inner.size() && inner[index + 1] == m_quote)
            ++index;
    }
    return result;
}

template <typename Char>
typename CCsvLine<Char>::String CCsvLine<Char>::Quote(const String& text) const
{
    if (text.find(m_quote) == String::npos && text.find(m_separator) == String::npos)
        return text;
    String result(1, m_quote);
    for (const Char character : text) {
        result.push_back(character);
        if (character == m_quote)
            result.push_back(m_quote);
    }
    result.push_back(m_quote);
    return result;
}

// The header declares these two instantiations extern, so their code must be generated here, where
// the definitions are.
template class CCsvLine<char16_t>;
template class CCsvLine<char>;

} // namespace csvline
