/*
 * Keeps the names and number formats of the twenty columns, works out which columns are shown and
 * turns a value into a cell's text. The constructor fills in the defaults, and later lists are
 * laid over what is there token by token, so a short list changes only its first columns. Formats
 * are stored as given and checked each time Format uses them.
 */
#include "Components/Controls/TorvoRobtargetEditor/RobtargetColumns.h"

#include "Components/Controls/TorvoRobtargetEditor/RobtargetValueText.h"
#include "Platform/Text/NumberText.h"
#include "Shared/TokenString/CTokenString.h"

#include <cctype>
#include <cmath>

namespace robtargeteditor {

namespace {

const char* const defaultNames = "Tx|Ty|Tz|Rx|Ry|Rz|Q1|Q2|Q3|Q4|RC1|RC2|RC3|RC4|Ext1|Ext2|Ext3|Ext4|Ext5|Ext6";
const char* const defaultFormats = ".3f|.3f|.3f|.2f|.2f|.2f|lg|lg|lg|lg|li|li|li|li|lg|lg|lg|lg|lg|lg";
// Columns 0 to 5, column 14 (bit 17) and column 19 (bit 12).
constexpr std::uint32_t defaultVisibleMask = 0xFC021000;

// The tokens of the text; a missing or empty token keeps the one before.
void assignTokens(std::vector<std::string>& tokens, const std::string& text)
{
    kvshared::CTokenString<char> list(text, '|');
    for (std::string& token : tokens) {
        const std::string next = list.NextToken();
        if (!next.empty())
            token = next;
    }
}

// Skips at most two digits: a width or precision beyond 99 is no column's.
bool skipDigits(const std::string& format, std::size_t& position)
{
    const std::size_t start = position;
    while (position < format.size() && std::isdigit(static_cast<unsigned char>(format[position])))
        ++position;
    return position - start <= 2;
}

// Flags, width, precision, an optional length and one number conversion: nothing else.
bool isNumberFormat(const std::string& format)
{
    // Nothing found means the format is empty or holds flags only, so it has no conversion.
    std::size_t position = format.find_first_not_of("-+ #0");
    if (position == std::string::npos || !skipDigits(format, position))
        return false;
    // The step past the point comes before the digits are counted, so ".3f" counts one digit and
    // ".999f" three.
    if (position < format.size() && format[position] == '.' && !skipDigits(format, ++position))
        return false;
    if (position < format.size() && (format[position] == 'l' || format[position] == 'h'))
        ++position;
    // Exactly one character may be left: "lg x" fails here because more text follows the g.
    return position + 1 == format.size() && std::string("diufFeEgG").find(format[position]) != std::string::npos;
}

bool isIntegerConversion(char conversion)
{
    return conversion == 'd' || conversion == 'i' || conversion == 'u';
}

} // namespace

RobtargetColumns::RobtargetColumns()
    : m_names(columnCount), m_formats(columnCount), m_visibleMask(defaultVisibleMask)
{
    // The vectors start with empty strings; both default lists have twenty tokens, so none stays
    // empty.
    assignTokens(m_names, defaultNames);
    assignTokens(m_formats, defaultFormats);
}

void RobtargetColumns::SetNames(const std::string& names)
{
    assignTokens(m_names, names);
}

void RobtargetColumns::SetFormats(const std::string& formats)
{
    assignTokens(m_formats, formats);
}

std::vector<int> RobtargetColumns::Shown() const
{
    std::vector<int> shown;
    // The machine mask wins: a column set in both masks is not shown.
    const std::uint32_t mask = m_visibleMask & ~m_machineMask;
    for (int column = 0; column < columnCount; ++column)
        if (mask & (std::uint32_t{1} << (31 - column)))
            shown.push_back(column);
    return shown;
}

std::string RobtargetColumns::Format(int column, double value) const
{
    std::string format = m_formats.at(static_cast<std::size_t>(column));
    if (!isNumberFormat(format))
        format = "lg";
    const char conversion = format.back();
    // The length letter goes: the value is passed as long or double, whatever the text says.
    format.pop_back();
    if (!format.empty() && (format.back() == 'l' || format.back() == 'h'))
        format.pop_back();
    // "li" becomes "%li" and gets the rounded long; ".3f" becomes "%.3f" and gets the double.
    if (isIntegerConversion(conversion))
        return platform::NumberText::format(("%" + format + "l" + conversion).c_str(), std::lround(value));
    return platform::NumberText::format(("%" + format + conversion).c_str(), value);
}

} // namespace robtargeteditor
