/*
 * Splits an argument list into positional and optional parameters and lets callers look them up or
 * change them. Optional ones live in three parallel lists, for names, values and slots, in which
 * one index means the same parameter; whatever adds or removes an entry must do so in all three.
 * Parse discards the earlier content and goes through the text once, with a mode that decides
 * where the finished token is stored.
 */
#include "Applications/Kelvane/model/CLomarParameters.h"

#include "Applications/Kelvane/model/LomarCase.h"

namespace kelvane {

namespace {

enum class TokenMode { Positional, OptionalName, OptionalValue };

std::string EntryAt(const std::vector<std::string>& list, int index)
{
    // An index out of range gives empty text, the same as an entry that is empty.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : std::string();
}

bool BeginsWithBracket(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && text[first] == '[';
}

} // namespace

void CLomarParameters::AddOptionalName(const std::string& name)
{
    m_optionalNames.push_back(name);
    m_optionalValues.emplace_back();
    // The slot is the number of positional parameters read so far, which records where the
    // optional one stood: in "a,b\V:=3,c" V gets slot 2.
    m_optionalSlots.push_back(GetPositionalCount());
}

int CLomarParameters::Parse(const std::string& text, std::size_t start)
{
    RemoveAll();
    std::string token;
    TokenMode mode = TokenMode::Positional;
    int depth = 0;
    // Stores the token according to the mode in force while it was read, so it has to run before
    // the mode changes. Empty tokens are dropped: "a,,b" gives two positional parameters.
    const auto flush = [&] {
        if (token.empty())
            return;
        if (mode == TokenMode::Positional)
            m_positional.push_back(token);
        else if (mode == TokenMode::OptionalName)
            AddOptionalName(token);
        else
            m_optionalValues.back() = token;
        token.clear();
    };
    for (std::size_t index = start; index < text.size() && text[index] != ';'; ++index) {
        const char character = text[index];
        // Blanks go inside tokens as well, so "[1, 2]" is stored as "[1,2]".
        if (LomarCase::IsBlankOrTab(character))
            continue;
        // A comma inside brackets belongs to the record: "[0,0,5],v" gives two parameters, not
        // four. An unmatched "]" makes the depth negative, and commas still split.
        if (character == ',' && depth <= 0) {
            flush();
            mode = TokenMode::Positional;
        } else if (character == '\\') {
            // A backslash ends the token before it without a comma, so "p\A\B" gives one
            // positional parameter and two names with empty values.
            flush();
            mode = TokenMode::OptionalName;
        } else if (character == ':') {
            if (index + 1 < text.size() && text[index + 1] == '=')
                ++index;
            // The value slot is added with the name, so that ":=" without a value before the next
            // comma still leaves names and values entry by entry.
            AddOptionalName(token);
            token.clear();
            mode = TokenMode::OptionalValue;
        } else {
            if (character == '[')
                ++depth;
            else if (character == ']')
                --depth;
            token += character;
        }
    }
    // The last token has no separator after it to store it.
    flush();
    return 0;
}

void CLomarParameters::RemoveAll()
{
    m_positional.clear();
    m_optionalValues.clear();
    m_optionalNames.clear();
    m_optionalSlots.clear();
}

std::string CLomarParameters::GetPositional(int index) const
{
    return EntryAt(m_positional, index);
}

int CLomarParameters::SetPositional(int index, const std::string& text)
{
    // Replaces existing entries only; the list can't be extended here.
    if (index < 0 || index >= GetPositionalCount())
        return -1;
    m_positional[static_cast<std::size_t>(index)] = text;
    return 0;
}

int CLomarParameters::IsPositionalRecord(int index) const
{
    return BeginsWithBracket(GetPositional(index)) ? 1 : 0;
}

std::string CLomarParameters::GetOptionalName(int index) const
{
    return EntryAt(m_optionalNames, index);
}

std::string CLomarParameters::GetOptionalValue(int index) const
{
    return EntryAt(m_optionalValues, index);
}

int CLomarParameters::GetOptionalSlot(int index) const
{
    return index >= 0 && index < GetOptionalCount() ? m_optionalSlots[static_cast<std::size_t>(index)] : -1;
}

int CLomarParameters::FindOptional(const std::string& name) const
{
    for (int index = 0; index < GetOptionalCount(); ++index)
        if (LomarCase::EqualNoCase(m_optionalNames[static_cast<std::size_t>(index)], name))
            return index;
    return -1;
}

std::string CLomarParameters::GetOptional(const std::string& name) const
{
    const int index = FindOptional(name);
    if (index < 0)
        return {};
    const std::string value = GetOptionalValue(index);
    // A parameter given without a value answers with its name, as the caller spelled it, so that
    // empty text is left to mean that it is absent.
    return value.empty() ? name : value;
}

int CLomarParameters::IsOptionalRecord(const std::string& name) const
{
    const int index = FindOptional(name);
    return index >= 0 && BeginsWithBracket(GetOptionalValue(index)) ? 1 : 0;
}

int CLomarParameters::SetOptional(const std::string& name, const std::string& value)
{
    const int index = FindOptional(name);
    // An empty value removes the parameter. The same index is erased from the three lists to keep
    // them in step; the remaining slots stay valid because they count positional parameters only.
    if (value.empty()) {
        if (index >= 0) {
            m_optionalNames.erase(m_optionalNames.begin() + index);
            m_optionalValues.erase(m_optionalValues.begin() + index);
            m_optionalSlots.erase(m_optionalSlots.begin() + index);
        }
        return 0;
    }
    if (index >= 0) {
        m_optionalValues[static_cast<std::size_t>(index)] = value;
        return 0;
    }
    // A new parameter gets its slot behind the positional ones present now, and its value goes
    // into the entry just appended.
    AddOptionalName(name);
    m_optionalValues.back() = value;
    return 0;
}

} // namespace kelvane
