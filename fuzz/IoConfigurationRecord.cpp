// Any line of an I/O configuration file: a signal it records, written as a record, reads back as the same
// signal when its fields can be written, and its record written again is the same text, so a second save of the
// file is byte-identical to the first.

#include "fuzz/FuzzCheck.h"

#include "Components/Process/TorvoColorChangeConfig/ConfigFileFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>

using torvocolorchangeconfig::ConfigFileFormat;
using torvocolorchangeconfig::Signal;

namespace {

std::string bytesOf(const std::u16string& text)
{
    std::string bytes;
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit >> 8);
        bytes += static_cast<char>(unit & 0xFF);
    }
    return bytes;
}

bool sameSignal(const Signal& left, const Signal& right)
{
    return left.name == right.name && left.type == right.type && left.alias == right.alias &&
           left.mask == right.mask;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A record is one line; the file server reads lines of any length, a few kilobytes show every record.
    if (size > 64 * 1024)
        return 0;
    std::u16string line;
    for (std::size_t index = 0; index + 1 < size; index += 2)
        line += static_cast<char16_t>(data[index] << 8 | data[index + 1]);
    const auto signal = ConfigFileFormat::readRecord(line);
    if (!signal)
        return 0;
    const std::u16string written = ConfigFileFormat::writeRecord(*signal);
    const auto reread = ConfigFileFormat::readRecord(written);
    kelvanefuzz::require(reread.has_value(), "a written record reads", bytesOf(written));
    kelvanefuzz::require(ConfigFileFormat::writeRecord(*reread) == written, "a record written twice is written alike",
                         bytesOf(line));
    if (ConfigFileFormat::canBeWritten(signal->name) && ConfigFileFormat::canBeWritten(signal->alias))
        kelvanefuzz::require(sameSignal(*reread, *signal), "a written signal reads back as itself", bytesOf(line));
    return 0;
}
