#pragma once
// The text of an I/O configuration file: a header line, then one "IO=[name,type,"alias",mask]" record per
// signal. Reading is loose: the header may stand anywhere in the first line, any line may hold a record, and
// text around the record is ignored.

#include "Components/Process/TorvoColorChangeConfig/SignalList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace torvocolorchangeconfig {

class ConfigFileFormat {
public:
    static constexpr std::u16string_view header = u"ColorChange Config File";
    static constexpr const char* forbiddenCharactersText = "A signal name or alias cannot contain a comma or \"]\".";

    static bool holdsHeader(std::u16string_view line);
    // The signal a line records, with the defaults of missing fields; nothing for a line without a record
    // or with an empty name.
    static std::optional<Signal> readRecord(std::u16string_view line);
    static std::u16string writeRecord(const Signal& signal);

    // The writer does not escape and the reader splits at commas and ends at "]": a name or alias holding
    // one of them, or a line break, would come back as another signal.
    static bool canBeWritten(std::u16string_view field);

    // The mask's decimal value; 0 when the text does not start with a number, the nearest 32-bit value for
    // one beyond that range.
    static std::int32_t maskValue(std::u16string_view mask);
};

} // namespace torvocolorchangeconfig
