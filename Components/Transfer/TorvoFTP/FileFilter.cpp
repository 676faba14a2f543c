/*
 * Decides which entries of a folder a filter lets through. PassesFilter and AcceptEntry both drop
 * unlistable entries first and let folders pass before any pattern is tried; they differ in how
 * they split the filter. Both compare the text from a name's last dot with each pattern, and one
 * match is enough.
 */
#include "Components/Transfer/TorvoFTP/FileFilter.h"

#include "Platform/Files/NameCase.h"

#include <string>

namespace torvoftp {

namespace {

std::string_view extensionOf(std::string_view name)
{
    // "a.b.prg" gives ".prg", and "readme" gives "readme", so a pattern without a dot can match a
    // whole name.
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? name : name.substr(dot);
}

bool isFilterWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isFilterWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isFilterWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

bool FileFilter::isListable(const TransferEntry& entry)
{
    return !entry.hidden && !entry.isSystem() && entry.name != "." && entry.name != "..";
}

bool FileFilter::matchesPattern(std::string_view pattern, std::string_view extension)
{
    // Stars are dropped, not expanded: "*.prg" becomes ".prg" and has to equal the extension, so
    // "*.p*" matches only ".p".
    std::string withoutStars;
    for (const char c : pattern)
        if (c != '*')
            withoutStars += c;
    return platform::NameCase::equal(withoutStars, extension);
}

bool FileFilter::PassesFilter(std::string_view filter, const TransferEntry& entry)
{
    return isListable(entry) && (entry.isFolder() || PassesNameFilter(filter, entry.name));
}

bool FileFilter::PassesNameFilter(std::string_view filter, std::string_view name)
{
    // Needs its own case: without its stars it would be "." and match only names that end in a
    // dot.
    if (filter == "*.*")
        return true;
    const std::string_view extension = extensionOf(name);
    while (true) {
        const std::size_t separator = filter.find(';');
        if (matchesPattern(filter.substr(0, separator), extension))
            return true;
        // Tested after the match, so that the last pattern, which has no ";" behind it, is tried
        // too.
        if (separator == std::string_view::npos)
            return false;
        filter.remove_prefix(separator + 1);
    }
}

bool FileFilter::AcceptEntry(std::string_view filter, const TransferEntry& entry)
{
    if (!isListable(entry))
        return false;
    if (entry.isFolder() || filter == "*.*")
        return true;
    const std::string_view extension = extensionOf(entry.name);
    std::string_view rest = trimmed(filter);
    // An empty or blank filter takes no file, and a ";" at the end adds no empty pattern.
    while (!rest.empty()) {
        const std::size_t separator = rest.find(';');
        if (matchesPattern(rest.substr(0, separator), extension))
            return true;
        rest = separator == std::string_view::npos ? std::string_view() : trimmed(rest.substr(separator + 1));
    }
    return false;
}

} // namespace torvoftp
