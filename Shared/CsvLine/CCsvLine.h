#pragma once
// One record of a comma-separated table, split into fields on demand. Built with 16-bit characters
// (char16_t) and with 8-bit characters (char, bytes of the ANSI code page); the rules are the same.
//
// A quote switches the quoted state on wherever it stands in a field; inside it, two quotes in a row are
// one escaped quote and any other quote switches the state off. Only separators outside the quoted state
// count. A line with k counted separators has k + 1 fields.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace csvline {

template <typename Char>
class CCsvLine {
public:
    using String = std::basic_string<Char>;

    CCsvLine() = default;
    virtual ~CCsvLine() = default;

    void SetLine(const String& text) { m_line = text; }
    const String& GetLine() const { return m_line; }

    std::int32_t CountFields() const;
    // The unquoted text of field n; empty when the line has fewer than n + 1 fields.
    String GetField(std::int32_t n) const;
    // Replaces the raw text of field n, quotes included, by the Quote of text; false and no change when the
    // line has fewer than n + 1 fields.
    bool ReplaceField(std::int32_t n, const String& text);

    // Removes one pair of enclosing quotes, then turns every pair of adjacent quotes into one.
    String Unquote(const String& text) const;
    // Doubles the quotes and encloses the text in quotes when it holds a quote or a separator.
    String Quote(const String& text) const;

private:
    // Where each field starts and ends (end exclusive).
    std::vector<std::pair<std::size_t, std::size_t>> fieldBounds() const;

    String m_line;
    Char m_quote = Char('"');
    Char m_separator = Char(',');
};

extern template class CCsvLine<char16_t>;
extern template class CCsvLine<char>;

} // namespace csvline
