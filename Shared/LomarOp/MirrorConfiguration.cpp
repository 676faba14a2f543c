/*
 * Turns an ini-style text into three arrays of integer flags and back. LoadMirrorConfiguration
 * reads the whole file and passes it to ReadFlags once per key; ReadFlags cuts out the key's line
 * with GetValue and overwrites only the flags for which it finds a number. The values set by
 * construction therefore act as defaults, both for gaps in the file and for the text FileText
 * supplies when there is no file.
 */
#include "Shared/LomarOp/MirrorConfiguration.h"

#include "Platform/Files/SafeSave.h"
#include "Platform/Text/NumberText.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

namespace lomarop {

namespace {

constexpr const char* kJointTargetKey = "MirrorJointTargets=";
constexpr const char* kExternalAxisKey = "MirrorExtJoints=";
constexpr const char* kConfigurationKey = "MirrorRobConf=";

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view whiteSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(whiteSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

std::string FlagLine(const char* key, const int* flags, int count)
{
    std::string line = key;
    for (int index = 0; index < count; ++index)
        line += (index > 0 ? ", " : "") + platform::NumberText::format("%i", flags[index]);
    return line;
}

} // namespace

MirrorConfiguration::MirrorConfiguration(const std::array<int, kConfigurationCount>& configurationDefaults)
{
    std::copy(configurationDefaults.begin(), configurationDefaults.end(), m_configuration);
}

std::string MirrorConfiguration::GetValue(const std::string& text, const std::string& startKey,
                                          const std::string& endKey, const std::string& defaultValue)
{
    const std::size_t keyAt = text.find(startKey);
    if (keyAt == std::string::npos)
        return defaultValue;
    const std::size_t valueStart = keyAt + startKey.size();
    // The search starts at the key, not after it, so an end key inside the start key is found
    // first and gives the default: in a text beginning with "A=", start key "A=" and end key "="
    // put valueEnd at 1, before valueStart at 2.
    const std::size_t valueEnd = text.find(endKey, keyAt);
    if (valueEnd == std::string::npos || valueEnd < valueStart)
        return defaultValue;
    return text.substr(valueStart, valueEnd - valueStart);
}

std::string MirrorConfiguration::FileText() const
{
    // GetValue takes the first match anywhere in the text, so the heading lines must not contain a
    // key.
    const std::string lines[] = {
        "! LomarOp Mirror Configuration 0 = NO MIRROR, 1 = MIRROR",
        "",
        "! JointTargets 1,2,3,4,5,6",
        FlagLine(kJointTargetKey, m_jointTargets, kAxisCount),
        "",
        "! ExtJoints 1,2,3,4,5,6",
        FlagLine(kExternalAxisKey, m_externalAxes, kAxisCount),
        "",
        "! RobConf 1,4,6,x",
        FlagLine(kConfigurationKey, m_configuration, kConfigurationCount),
    };
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

void MirrorConfiguration::ReadFlags(const std::string& fileText, const char* key, int* flags, int count)
{
    const std::string valueText = GetValue(fileText, key, "\n", "");
    // The view points into valueText, which must outlive the loop.
    std::string_view values = valueText;
    // Fields count by position: "1, 0,," read over 1, 1, 1, 1 gives 1, 0, 1, 1, as the empty third
    // field and the absent fourth change nothing.
    for (int index = 0; index < count && !values.empty(); ++index) {
        const std::size_t comma = values.find(',');
        const std::string_view field = Trimmed(values.substr(0, comma));
        values = comma == std::string_view::npos ? std::string_view() : values.substr(comma + 1);
        int flag = 0;
        // A field that holds no number keeps the flag's value, as an empty one does.
        if (!field.empty() && platform::NumberText::parseInt(field, flag))
            flags[index] = flag;
    }
}

void MirrorConfiguration::LoadMirrorConfiguration(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // Only a missing file is written: one that exists but cannot be read is the user's and stays.
        std::error_code error;
        // An error from exists leaves it unknown whether the file is there, so nothing is written
        // then.
        if (!std::filesystem::exists(path, error) && !error)
            platform::SafeSave::write(path, FileText());
        return;
    }
    std::string text(std::istreambuf_iterator<char>(file), {});
    // GetValue needs a line feed after the value; this supplies one when the last line has none.
    text += '\n';
    ReadFlags(text, kJointTargetKey, m_jointTargets, kAxisCount);
    ReadFlags(text, kExternalAxisKey, m_externalAxes, kAxisCount);
    ReadFlags(text, kConfigurationKey, m_configuration, kConfigurationCount);
}

} // namespace lomarop
