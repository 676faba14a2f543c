#pragma once
// A text holding a list of tokens between one separator character: a vertical bar for the point editor's
// column lists, a comma for the speed and zone lists and by default. One template for the 8-bit and the
// 16-bit strings of the suite.

#include "Platform/Text/NumberText.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <string_view>

namespace kvshared {

template <typename Char>
class CTokenString {
public:
    using String = std::basic_string<Char>;
    using View = std::basic_string_view<Char>;

    explicit CTokenString(Char separator = Char(',')) : m_separator(separator) {}
    CTokenString(View text, Char separator) : m_text(text), m_separator(separator) {}

    void Assign(View text) { m_text = text; }
    const String& GetText() const { return m_text; }
    Char GetSeparator() const { return m_separator; }

    // Trims the whole text, then takes the part before the first separator together with the separator, or the
    // whole text when there is none. The token keeps its own trailing blanks; an empty text gives an empty token.
    const String& GetNextToken()
    {
        m_token.clear();
        if (m_text.empty())
            return m_token;
        m_text = String(trimmed(m_text));
        const std::size_t separator = m_text.find(m_separator);
        if (separator == String::npos) {
            m_token.swap(m_text);
            m_text.clear();
        } else {
            m_token = m_text.substr(0, separator);
            m_text.erase(0, separator + 1);
        }
        return m_token;
    }

    String NextToken() { return GetNextToken(); }

    // The next token read as "%i" reads it; the default for an empty token or one that holds no number.
    int GetNextInt(int defaultValue)
    {
        const View token = trimmed(GetNextToken());
        int value = defaultValue;
        if (token.empty() || !platform::NumberText::parseInt(narrowed(token), value))
            return defaultValue;
        return value;
    }

    // Token index (from 0) read as "%i"; the default when it is missing, empty or holds no number.
    int GetIntAt(std::size_t index, int defaultValue) const
    {
        const std::optional<std::pair<std::size_t, std::size_t>> place = tokenPlace(index);
        if (!place)
            return defaultValue;
        const View token = trimmed(View(m_text).substr(place->first, place->second));
        int value = defaultValue;
        if (token.empty() || !platform::NumberText::parseInt(narrowed(token), value))
            return defaultValue;
        return value;
    }

    // Replaces token index (from 0) by the number written with "%d"; a missing token changes nothing.
    void SetIntAt(std::size_t index, int value)
    {
        const std::optional<std::pair<std::size_t, std::size_t>> place = tokenPlace(index);
        if (!place)
            return;
        const std::string digits = std::to_string(value);
        m_text.replace(place->first, place->second, String(digits.begin(), digits.end()));
    }

    void AddToken(View token)
    {
        if (!m_text.empty())
            m_text.push_back(m_separator);
        m_text.append(token);
    }

private:
    // Where token index starts in the text and how long it is.
    std::optional<std::pair<std::size_t, std::size_t>> tokenPlace(std::size_t index) const
    {
        if (m_text.empty())
            return std::nullopt;
        std::size_t start = 0;
        for (std::size_t skipped = 0; skipped < index; ++skipped) {
            const std::size_t separator = m_text.find(m_separator, start);
            if (separator == String::npos)
                return std::nullopt;
            start = separator + 1;
        }
        const std::size_t end = std::min(m_text.find(m_separator, start), m_text.size());
        return std::pair{start, end - start};
    }

    static bool isSpace(Char unit)
    {
        return unit == Char(' ') || unit == Char('\t') || unit == Char('\r') || unit == Char('\n') ||
               unit == Char('\v') || unit == Char('\f');
    }

    static View trimmed(View text)
    {
        while (!text.empty() && isSpace(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && isSpace(text.back()))
            text.remove_suffix(1);
        return text;
    }

    // Numbers are ASCII; any other unit ends the number where it stands.
    static std::string narrowed(View text)
    {
        std::string result;
        result.reserve(text.size());
        for (Char unit : text) {
            const auto code = static_cast<unsigned long>(static_cast<std::make_unsigned_t<Char>>(unit));
            result.push_back(code < 0x80 && code != 0 ? static_cast<char>(code) : '?');
        }
        return result;
    }

    String m_text;
    String m_token;
    Char m_separator;
};

} // namespace kvshared
