/*
 * Turns Windows file dialog filters, written as description and pattern list in turn with '|'
 * between them, into Qt filter strings and a default suffix. Both results are built on entries,
 * which splits the text, cleans each description and drops pairs without a usable pattern. The
 * split pieces are views into the caller's text and are copied into strings before entries
 * returns.
 */
#include "Platform/Ui/FileDialogFilter.h"

namespace platform {

namespace {

constexpr std::string_view blanks = " \t";

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    // Both ends are inclusive, hence the + 1: "  ab " has first 2 and last 3, so two characters
    // remain.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string_view::npos; start = end + 1)
        pieces.push_back(text.substr(start, end - start));
    // The rest after the last separator is added even when empty, so the result always has at
    // least one piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string joined(const std::vector<std::string>& pieces, char separator)
{
    std::string text;
    for (const std::string& piece : pieces) {
        if (!text.empty())
            text += separator;
        text += piece;
    }
    return text;
}

} // namespace

std::vector<std::string> FileDialogFilter::toQtFilters(std::string_view windowsFilter)
{
    std::vector<std::string> filters;
    for (const Entry& entry : entries(windowsFilter)) {
        // "Programs (*.prg; *.mod)|*.prg;*.mod" becomes "Programs (*.prg *.mod)"; without a
        // description the parenthesised patterns stand alone.
        const std::string patternText = '(' + joined(entry.patterns, ' ') + ')';
        filters.push_back(entry.description.empty() ? patternText : entry.description + ' ' + patternText);
    }
    return filters;
}

std::string FileDialogFilter::defaultSuffix(std::string_view defaultExtension)
{
    // Without a '|' the text is a bare extension, and its leading points are removed: ".prg" gives
    // "prg".
    if (defaultExtension.find('|') == std::string_view::npos) {
        const std::size_t start = defaultExtension.find_first_not_of('.');
        return start == std::string_view::npos ? std::string() : std::string(defaultExtension.substr(start));
    }
    const std::vector<Entry> filterEntries = entries(defaultExtension);
    if (filterEntries.empty())
        return {};
    // The front pattern exists because entries keeps no entry with an empty pattern list.
    const std::string& firstPattern = filterEntries.front().patterns.front();
    // Only "*." followed by literal text names a suffix: "*.prg" gives "prg", while "*" and
    // "*.p?g" give none.
    if (firstPattern.rfind("*.", 0) != 0 || firstPattern.find_first_of("*?", 2) != std::string::npos)
        return {};
    return firstPattern.substr(2);
}

std::vector<FileDialogFilter::Entry> FileDialogFilter::entries(std::string_view windowsFilter)
{
    const std::vector<std::string_view> pieces = split(windowsFilter, '|');
    std::vector<Entry> result;
    // Steps by pairs and needs both halves, so a last piece without a partner is ignored, such as
    // the empty one after a closing '|'.
    for (std::size_t index = 0; index + 1 < pieces.size(); index += 2) {
        Entry entry{descriptionWithoutPatterns(pieces[index]), patterns(pieces[index + 1])};
        if (!entry.patterns.empty())
            result.push_back(std::move(entry));
    }
    return result;
}

std::vector<std::string> FileDialogFilter::patterns(std::string_view patternList)
{
    std::vector<std::string> result;
    for (std::string_view pattern : split(patternList, ';')) {
        pattern = trimmed(pattern);
        // On Windows "*.*" also matches names without a point, which as a plain wildcard it would
        // not; "*" covers them all.
        if (pattern == "*.*")
            result.emplace_back("*");
        else if (!pattern.empty())
            result.emplace_back(pattern);
    }
    return result;
}

// Windows shows the description as it stands, so descriptions usually carry their patterns in parentheses already,
// in a form Qt cannot read ("(*.prg; *.mod)"); that part is dropped and the patterns are added back in Qt's form.
std::string FileDialogFilter::descriptionWithoutPatterns(std::string_view description)
{
    description = trimmed(description);
    // Takes the last parenthesis, so "Files (old) (*.prg)" loses only its final group.
    const std::size_t open = description.rfind('(');
    if (!description.ends_with(')') || open == std::string_view::npos)
        return std::string(description);
    const std::string_view group = description.substr(open);
    // A group without a wildcard is part of the wording, as in "Programs (old)", and stays.
    if (group.find_first_of("*?") == std::string_view::npos)
        return std::string(description);
    return std::string(trimmed(description.substr(0, open)));
}

} // namespace platform
