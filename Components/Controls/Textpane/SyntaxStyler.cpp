/*
 * Gives each byte of a line of program text a style number and passes the colours of those styles
 * to an editor. Word lists are kept as read, and the lookup keys are derived from them again
 * whenever a list or the case setting changes. A line is scanned from left to right, token by
 * token, with nothing carried over from the line before, so a string or comment ends with its
 * line.
 */
#include "Components/Controls/Textpane/SyntaxStyler.h"

#include "Components/Controls/Textpane/TextSearch.h"
#include "Components/Controls/Textpane/TextpaneInterfaces.h"
#include "Platform/Files/WholeFile.h"
#include "Shared/ProgramText/AsciiText.h"

#include <Qsci/qsciscintilla.h>

#include <system_error>

namespace textpane {

namespace {

// A word list is a short text file: anything larger is not one.
constexpr std::uintmax_t maxWordListBytes = 4 * 1024 * 1024;
// Longer lines are no words of the language.
constexpr std::size_t maxWordLength = 128;

using namespace TextpaneLib;

bool isDigit(char character)
{
    return character >= '0' && character <= '9';
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

void SyntaxStyler::setIgnoreCase(bool ignoreCase)
{
    m_ignoreCase = ignoreCase;
    // The keys were made under the old setting and might no longer equal what keyOf makes of a
    // looked-up word.
    rebuildKeys();
}

bool SyntaxStyler::loadWords(int wordClass, const std::filesystem::path& file)
{
    // Takes the list index 0 to 3, not the syntax class 10 to 13.
    if (wordClass < 0 || wordClass >= wordClassCount)
        return false;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > maxWordListBytes)
        return false;
    const std::optional<std::string> content = platform::readWholeFile(file);
    if (!content)
        return false;
    std::vector<std::string> words;
    std::string_view rest = *content;
    while (!rest.empty()) {
        // CR LF needs no case of its own: the split at CR leaves an empty line before the LF,
        // which is skipped as blank.
        const std::size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
        const std::string_view word = trimmed(rest.substr(0, end));
        if (!word.empty() && word.size() <= maxWordLength)
            words.emplace_back(word);
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    m_words[wordClass] = std::move(words);
    rebuildKeys();
    return true;
}

std::string SyntaxStyler::keyOf(std::string_view word) const
{
    return m_ignoreCase ? kvtext::AsciiText::Upper(word) : std::string(word);
}

void SyntaxStyler::rebuildKeys()
{
    for (int wordClass = 0; wordClass < wordClassCount; ++wordClass) {
        m_keys[wordClass].clear();
        for (const std::string& word : m_words[wordClass])
            m_keys[wordClass].insert(keyOf(word));
    }
}

int SyntaxStyler::wordStyle(std::string_view word) const
{
    const std::string key = keyOf(word);
    // A word in several lists takes the lowest class: one in lists 1 and 2 gets style 10 + 1 = 11.
    for (int wordClass = 0; wordClass < wordClassCount; ++wordClass) {
        if (m_keys[wordClass].contains(key))
            return syntax::firstWordClass + wordClass;
    }
    return defaultStyle;
}

std::string SyntaxStyler::stylesOf(std::string_view line) const
{
    std::string styles(line.size(), static_cast<char>(defaultStyle));
    std::size_t at = 0;
    while (at < line.size()) {
        const auto character = static_cast<unsigned char>(line[at]);
        std::size_t end = at + 1;
        int style = defaultStyle;
        // Marks count only where a token starts, so a comment mark inside a string is passed over
        // with the string: with the default marks, a "!" !b gets the styles 0 0 7 7 7 0 6 6 if a
        // is in no list.
        if (!m_lineComment.empty() && line.substr(at).starts_with(m_lineComment)) {
            end = line.size();
            style = syntax::comments;
        } else if (!m_stringDelimiter.empty() && line.substr(at).starts_with(m_stringDelimiter)) {
            const std::size_t close = line.find(m_stringDelimiter, at + m_stringDelimiter.size());
            end = close == std::string_view::npos ? line.size() : close + m_stringDelimiter.size();
            style = syntax::strings;
        } else if (TextSearch::isWordCharacter(character)) {
            while (end < line.size() && TextSearch::isWordCharacter(static_cast<unsigned char>(line[end])))
                ++end;
            const std::string_view word = line.substr(at, end - at);
            // The first character decides for the whole run: 12ab is one number, while 1.5 is two
            // numbers around a point in the default style.
            style = isDigit(word.front()) ? syntax::numbers : wordStyle(word);
        }
        styles.replace(at, end - at, end - at, static_cast<char>(style));
        at = end;
    }
    return styles;
}

void SyntaxStyler::applyColours(QsciScintilla& editor) const
{
    if (m_textColour)
        editor.SendScintilla(QsciScintilla::SCI_STYLESETFORE, QsciScintilla::STYLE_DEFAULT, *m_textColour);
    if (m_backgroundColour)
        editor.SendScintilla(QsciScintilla::SCI_STYLESETBACK, QsciScintilla::STYLE_DEFAULT, *m_backgroundColour);
    // Copies the default style to all others, so the default colours must be set before this call
    // and the class colours after it, or the copy would overwrite them.
    editor.SendScintilla(QsciScintilla::SCI_STYLECLEARALL);
    for (const auto& [syntaxClass, colour] : m_classColours)
        editor.SendScintilla(QsciScintilla::SCI_STYLESETFORE, syntaxClass, colour);
    if (m_selectionForeColour)
        editor.SendScintilla(QsciScintilla::SCI_SETSELFORE, 1, *m_selectionForeColour);
    if (m_selectionBackColour)
        editor.SendScintilla(QsciScintilla::SCI_SETSELBACK, 1, *m_selectionBackColour);
}

} // namespace textpane
