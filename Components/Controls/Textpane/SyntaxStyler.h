#pragma once
// The syntax colouring of program text: comments, strings, numbers and the words of four word lists, each
// a style of its own numbered as the syntax class that colours it; and the colours of the editor.

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class QsciScintilla;

namespace textpane {

class SyntaxStyler {
public:
    static constexpr int defaultStyle = 0;
    static constexpr int wordClassCount = 4;

    void setLineComment(std::string comment) { m_lineComment = std::move(comment); }
    void setStringDelimiter(std::string delimiter) { m_stringDelimiter = std::move(delimiter); }
    void setIgnoreCase(bool ignoreCase);
    // One word a line; false when the file cannot be read or is too large, the list left as it was.
    bool loadWords(int wordClass, const std::filesystem::path& file);

    // One style byte for each byte of the line.
    std::string stylesOf(std::string_view line) const;

    void setClassColour(int syntaxClass, long colour) { m_classColours[syntaxClass] = colour; }
    void setTextColour(long colour) { m_textColour = colour; }
    void setBackgroundColour(long colour) { m_backgroundColour = colour; }
    void setSelectionForeColour(long colour) { m_selectionForeColour = colour; }
    void setSelectionBackColour(long colour) { m_selectionBackColour = colour; }
    void applyColours(QsciScintilla& editor) const;

private:
    std::string keyOf(std::string_view word) const;
    int wordStyle(std::string_view word) const;
    void rebuildKeys();

    std::string m_lineComment = "!";
    std::string m_stringDelimiter = "\"";
    bool m_ignoreCase = false;
    std::array<std::vector<std::string>, wordClassCount> m_words;
    std::array<std::unordered_set<std::string>, wordClassCount> m_keys;
    std::map<int, long> m_classColours;
    std::optional<long> m_textColour;
    std::optional<long> m_backgroundColour;
    std::optional<long> m_selectionForeColour;
    std::optional<long> m_selectionBackColour;
};

} // namespace textpane
