/*
 * Splits a line of name=value words into a map and reads the values back as text, numbers, truth
 * values or table names. parse has to run first; the readers then look a name up and take the
 * caller's fallback when it is absent. unknown lists the names that a caller does not expect.
 */
#include "SyntaxChecker/tools/TerminalArguments.h"

#include "Platform/Text/NumberText.h"

#include <algorithm>
#include <cctype>

namespace vq7::terminal {

namespace {

void skip_blanks(const std::string& words, size_t* at)
{
    // The cast matters because isspace is undefined for negative char values.
    while (*at < words.size() && std::isspace(static_cast<unsigned char>(words[*at])) != 0)
        ++*at;
}

bool read_value(const std::string& words, size_t* at, std::string* value, std::string* error)
{
    // Quotes let a value contain blanks. There is no escape, so the next quote ends the value.
    if (*at < words.size() && words[*at] == '"') {
        const size_t close = words.find('"', *at + 1);
        if (close == std::string::npos) {
            *error = "closing quote missing";
            return false;
        }
        *value = words.substr(*at + 1, close - *at - 1);
        *at = close + 1;
        return true;
    }
    // An unquoted value ends at white space and may be empty: in "a= b=1" a gets an empty text.
    const size_t start = *at;
    while (*at < words.size() && std::isspace(static_cast<unsigned char>(words[*at])) == 0)
        ++*at;
    *value = words.substr(start, *at - start);
    return true;
}

bool read_number(const std::string& text, int32_t* number)
{
    int value = 0;
    if (!platform::NumberText::parseInt(text, value))
        return false;
    *number = value;
    return true;
}

} // namespace

bool TerminalArguments::parse(const std::string& words, std::string* error)
{
    size_t at = 0;
    for (skip_blanks(words, &at); at < words.size(); skip_blanks(words, &at)) {
        const size_t equals = words.find('=', at);
        const size_t blank = words.find_first_of(" \t", at);
        // A blank before the "=" means that the word itself has none: in "abc d=1" the "=" belongs
        // to d, so column 1 is reported.
        if (equals == std::string::npos || (blank != std::string::npos && blank < equals) || equals == at) {
            *error = "argument without name=value at column " + std::to_string(at + 1);
            return false;
        }
        const std::string name = words.substr(at, equals - at);
        at = equals + 1;
        std::string value;
        if (!read_value(words, &at, &value, error))
            return false;
        // A repeated name keeps its last value. Arguments stored before an error stay stored.
        m_values[name] = value;
    }
    return true;
}

std::string TerminalArguments::text(const char* name, const char* fallback) const
{
    const auto found = m_values.find(name);
    return found != m_values.end() ? found->second : std::string(fallback);
}

int32_t TerminalArguments::integer(const char* name, int32_t fallback) const
{
    const auto found = m_values.find(name);
    int32_t number = fallback;
    // A value that is not a number counts like a missing one.
    if (found != m_values.end() && !read_number(found->second, &number))
        return fallback;
    return number;
}

bool TerminalArguments::truth(const char* name, bool fallback) const
{
    const auto found = m_values.find(name);
    if (found == m_values.end())
        return fallback;
    // A value that is present but none of these, such as "true", gives false and not the fallback.
    return found->second == "TRUE" || found->second == "T" || found->second == "1";
}

int32_t TerminalArguments::named(const char* name, const NameTable& table, int32_t fallback) const
{
    const auto found = m_values.find(name);
    if (found == m_values.end())
        return fallback;
    // Names are tried before numbers. A number is taken as it is, without a check that the table
    // contains it.
    for (const NamedValue& entry : table) {
        if (found->second == entry.first)
            return entry.second;
    }
    int32_t number = fallback;
    return read_number(found->second, &number) ? number : fallback;
}

std::vector<std::string> TerminalArguments::unknown(const std::vector<std::string>& known) const
{
    std::vector<std::string> names;
    for (const auto& [name, value] : m_values) {
        if (std::find(known.begin(), known.end(), name) == known.end())
            names.push_back(name);
    }
    return names;
}

} // namespace vq7::terminal
