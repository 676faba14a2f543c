#pragma once
// Searching 8-bit text for a string: case folded as the code page folds letters, words bounded by characters
// that are neither letters, digits nor "_". Positions are byte offsets.

#include <cstddef>
#include <optional>
#include <string_view>

namespace textpane {

class TextSearch {
public:
    TextSearch(std::string_view pattern, bool matchCase, bool wholeWord)
        : m_pattern(pattern), m_matchCase(matchCase), m_wholeWord(wholeWord)
    {
    }

    // The first match starting at or after from.
    std::optional<std::size_t> forward(std::string_view text, std::size_t from) const;
    // The last match that ends at or before from.
    std::optional<std::size_t> backward(std::string_view text, std::size_t from) const;

    static bool isWordCharacter(unsigned char character);

private:
    bool matchesAt(std::string_view text, std::size_t at) const;

    std::string_view m_pattern;
    bool m_matchCase;
    bool m_wholeWord;
};

} // namespace textpane
