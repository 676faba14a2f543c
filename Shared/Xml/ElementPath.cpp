/*
 * Splits element paths into names, reads the index out of a name and joins names again. Names come
 * out of names() with their index still attached; parse() then separates the two.
 */
#include "Shared/Xml/ElementPath.h"

#include "Platform/Text/NumberText.h"

namespace kvxml {

namespace {

constexpr std::string_view whiteSpace = " \t\r\n\v\f";

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(whiteSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

} // namespace

std::vector<std::string> ElementPath::names(std::string_view path)
{
    std::vector<std::string> result;
    std::string_view remaining = trimmed(path);
    while (!remaining.empty()) {
        const std::size_t separator = remaining.find('\\');
        result.emplace_back(remaining.substr(0, separator));
        // A backslash at the end adds no name, because nothing remains after it: "a\b\" gives a
        // and b.
        remaining = separator == std::string_view::npos ? std::string_view() : trimmed(remaining.substr(separator + 1));
    }
    return result;
}

ElementPath::Name ElementPath::parse(const std::string& name)
{
    const std::size_t open = name.find('(');
    const std::size_t close = open == std::string::npos ? std::string::npos : name.find(')', open);
    if (close == std::string::npos)
        return {name, 0};
    // "Station(2)" gives match "Station" and index 2. When the text between the parentheses is no
    // number, the index is 0 but the parentheses are still removed.
    int index = 0;
    if (!platform::NumberText::parseInt(std::string_view(name).substr(open + 1, close - open - 1), index))
        index = 0;
    return {name.substr(0, open) + name.substr(close + 1), index};
}

std::string ElementPath::join(const std::vector<std::string>& names, std::size_t count)
{
    std::string path;
    // A count beyond the number of names joins them all.
    for (std::size_t index = 0; index < count && index < names.size(); ++index)
        path += (index > 0 ? "\\" : "") + names[index];
    return path;
}

} // namespace kvxml
