/*
 * Finds a pattern in 8-bit text by testing it at one offset after another, upwards or downwards,
 * without wrapping. Both directions return the offset where the match starts, and an empty pattern
 * is never found. The pattern is held as a view, so its bytes must outlive the search object.
 */
#include "Components/Controls/Textpane/TextSearch.h"

#include "Platform/Text/CodePage.h"

#include <QChar>

namespace textpane {

namespace {

char16_t folded(unsigned char byte)
{
    return QChar(platform::CodePage::byteToUtf16(byte)).toCaseFolded().unicode();
}

} // namespace

bool TextSearch::isWordCharacter(unsigned char character)
{
    return character == '_' || QChar(platform::CodePage::byteToUtf16(character)).isLetterOrNumber();
}

bool TextSearch::matchesAt(std::string_view text, std::size_t at) const
{
    if (at + m_pattern.size() > text.size())
        return false;
    for (std::size_t i = 0; i < m_pattern.size(); ++i) {
        const auto wanted = static_cast<unsigned char>(m_pattern[i]);
        const auto seen = static_cast<unsigned char>(text[at + i]);
        if (wanted != seen && (m_matchCase || folded(wanted) != folded(seen)))
            return false;
    }
    if (!m_wholeWord)
        return true;
    const std::size_t end = at + m_pattern.size();
    // The ends of the text bound a word too; cat is no whole word in cat_1, because "_" belongs to
    // the word.
    const bool startsWord = at == 0 || !isWordCharacter(static_cast<unsigned char>(text[at - 1]));
    const bool endsWord = end == text.size() || !isWordCharacter(static_cast<unsigned char>(text[end]));
    return startsWord && endsWord;
}

std::optional<std::size_t> TextSearch::forward(std::string_view text, std::size_t from) const
{
    if (m_pattern.empty() || m_pattern.size() > text.size())
        return std::nullopt;
    for (std::size_t at = from; at + m_pattern.size() <= text.size(); ++at) {
        if (matchesAt(text, at))
            return at;
    }
    return std::nullopt;
}

std::optional<std::size_t> TextSearch::backward(std::string_view text, std::size_t from) const
{
    if (m_pattern.empty() || m_pattern.size() > text.size())
        return std::nullopt;
    if (from < m_pattern.size())
        return std::nullopt;
    // Starts one too high because the condition decrements before the body runs: from 5 with a
    // pattern of 2 bytes gives 4, so offset 3 is tried first and 0 last.
    for (std::size_t at = std::min(from, text.size()) - m_pattern.size() + 1; at-- > 0;) {
        if (matchesAt(text, at))
            return at;
    }
    return std::nullopt;
}

} // namespace textpane
