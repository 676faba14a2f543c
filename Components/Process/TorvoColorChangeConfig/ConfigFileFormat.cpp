#include "Components/Process/TorvoColorChangeConfig/ConfigFileFormat.h"

#include "Shared/TokenString/CTokenString.h"

#include <algorithm>
#include <limits>

namespace torvocolorchangeconfig {

namespace {

constexpr std::u16string_view recordStart = u"IO=[";

std::u16string withoutEnclosingQuotes(const std::u16string& alias)
{
    if (alias.size() > 1 && alias.front() == u'"' && alias.back() == u'"')
        return alias.substr(1, alias.size() - 2);
    return alias;
}

} // namespace

bool ConfigFileFormat::holdsHeader(std::u16string_view line)
{
    return line.find(header) != std::u16string_view::npos;
}

std::optional<Signal> ConfigFileFormat::readRecord(std::u16string_view line)
{
    const std::size_t start = line.find(recordStart);
    if (start == std::u16string_view::npos)
        return std::nullopt;
    const std::size_t end = line.find(u']', start);
    if (end == std::u16string_view::npos)
        return std::nullopt;
    // The rest loses the white space at both ends before each field is cut, so a field keeps only the blanks
    // before its own comma.
    kvshared::CTokenString<char16_t> fields(line.substr(start + recordStart.size(), end - start - recordStart.size()),
                                            u',');
    Signal signal;
    signal.name = fields.NextToken();
    signal.type = fields.NextToken();
    signal.alias = withoutEnclosingQuotes(fields.NextToken());
    signal.mask = fields.NextToken();
    // The mask is written last, where reading loses the blanks after it: they go now, or each save would change
    // the file once more.
    signal.mask.erase(signal.mask.find_last_not_of(u" \t\r\n\v\f") + 1); // npos + 1 is 0: all blanks go
    if (signal.name.empty())
        return std::nullopt;
    if (signal.type.empty())
        signal.type = u"DO";
    if (signal.alias.empty())
        signal.alias = signal.name;
    if (signal.mask.empty())
        signal.mask = u"0";
    return signal;
}

std::u16string ConfigFileFormat::writeRecord(const Signal& signal)
{
    return std::u16string(recordStart) + signal.name + u"," + signal.type + u",\"" + signal.alias + u"\"," +
           signal.mask + u"]";
}

bool ConfigFileFormat::canBeWritten(std::u16string_view field)
{
    return field.find_first_of(u",]\r\n") == std::u16string_view::npos;
}

std::int32_t ConfigFileFormat::maskValue(std::u16string_view mask)
{
    std::size_t position = 0;
    while (position < mask.size() && (mask[position] == u' ' || mask[position] == u'\t'))
        ++position;
    bool negative = false;
    if (position < mask.size() && (mask[position] == u'+' || mask[position] == u'-'))
        negative = mask[position++] == u'-';
    constexpr long long limit = static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1;
    long long magnitude = 0;
    for (; position < mask.size() && mask[position] >= u'0' && mask[position] <= u'9'; ++position)
        magnitude = std::min(limit, magnitude * 10 + (mask[position] - u'0'));
    if (negative)
        return static_cast<std::int32_t>(-magnitude);
    return static_cast<std::int32_t>(std::min(magnitude, limit - 1));
}

} // namespace torvocolorchangeconfig
